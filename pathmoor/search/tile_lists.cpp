#include "search/tile_lists.hpp"

namespace AStar {

namespace {

std::size_t cells(int N, int M)
{
    return static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
}

} // namespace

namespace {

int g_first(TieRule ties)
{
    switch (ties) {
    case TieRule::HighG:
        return 1;
    case TieRule::LowG:
        return -1;
    default:
        return 0;
    }
}

} // namespace

OpenList::OpenList(int N, int M, const Tile* tiles, TieRule ties)
    : M_(static_cast<std::size_t>(M)),
      tiles_(tiles),
      ties_(ties),
      g_first_(g_first(ties)),
      slot_(cells(N, M))
{
}

// F only falls when a tile is placed again (a cheaper G, the same H), so
// the tile mostly moves up. When the sum rounds to the same F, the smaller
// G or the new placing may put it behind its children instead.
void OpenList::update(const Position& pos)
{
    const std::size_t place = slot_[index(pos)] - 1;
    heap_[place].key = tiles_[heap_[place].cell].F;
    heap_[place].order = next_order();
    // Under the position rule an equal F leaves it where it was.
    if (!sift_up(place) && ties_ != TieRule::Position)
        sift_down(place);
}

bool OpenList::sift_down(std::size_t place)
{
    const std::size_t from = place;
    const Place entry = heap_[place];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t left = 2 * place + 1;
        if (left >= size)
            break;
        const std::size_t right = left + 1;
        const std::size_t first = right < size && ahead(heap_[right], heap_[left]) ? right : left;
        if (!ahead(heap_[first], entry))
            break;
        put(place, heap_[first]);
        place = first;
    }
    put(place, entry);
    return place != from;
}

void OpenList::clear()
{
    for (const Place& entry : heap_)
        slot_[entry.cell] = 0;
    heap_.clear();
    placings_ = 0;
}

void OpenList::clear(TieRule ties)
{
    clear();
    ties_ = ties;
    g_first_ = g_first(ties);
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
