#include "search/tile_lists.hpp"

namespace AStar {

namespace {

std::size_t cells(int N, int M)
{
    return static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
}

} // namespace

OpenList::OpenList(int N, int M, const Tile* tiles)
    : M_(static_cast<std::size_t>(M)), tiles_(tiles), slot_(cells(N, M))
{
}

// F only falls when a tile is placed again (a cheaper G, the same H), so
// the tile only moves up.
void OpenList::update(const Position& pos)
{
    const std::size_t place = slot_[index(pos)] - 1;
    heap_[place].key = tiles_[heap_[place].cell].F;
    sift_up(place);
}

void OpenList::clear()
{
    for (const Place& entry : heap_)
        slot_[entry.cell] = 0;
    heap_.clear();
}

ClosedList::ClosedList(int N, int M) : M_(static_cast<std::size_t>(M)), member_(cells(N, M)) {}

void ClosedList::emplace(const Position& pos, const Tile* tile)
{
    member_[index(pos)] = 1;
    entries_.push_back({pos, tile});
}

void ClosedList::clear()
{
    for (const ListEntry& entry : entries_)
        member_[index(entry.pos)] = 0;
    entries_.clear();
}

} // namespace AStar
