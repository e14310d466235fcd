#include "search/tile_lists.hpp"

namespace AStar {

namespace {

std::size_t cells(int N, int M)
{
    return static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
}

} // namespace

OpenList::OpenList(int N, int M, Tile* tiles)
    : M_(static_cast<std::size_t>(M)), tiles_(tiles), slot_(cells(N, M))
{
}

namespace {

std::uint32_t slot_of(std::size_t place)
{
    return static_cast<std::uint32_t>(place + 1);
}

} // namespace

void OpenList::put(std::size_t place, const Place& entry)
{
    heap_[place] = entry;
    slot_[entry.cell] = slot_of(place);
}

// Both moves carry the entry along and write it once where it stops,
// moving each entry they pass by one place.
void OpenList::sift_up(std::size_t place)
{
    const Place entry = heap_[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!ahead(entry, heap_[parent]))
            break;
        put(place, heap_[parent]);
        place = parent;
    }
    put(place, entry);
}

void OpenList::emplace(const Position& pos, Tile* tile)
{
    heap_.push_back({tile->F, static_cast<std::uint32_t>(index(pos))});
    sift_up(heap_.size() - 1);
}

// The hole the top leaves goes down by the smaller child all the way, and
// the last entry goes up from where it stops: about half the comparisons of
// sifting the last entry down from the top, as it mostly belongs low.
void OpenList::pop()
{
    slot_[heap_.front().cell] = 0;
    const Place last = heap_.back();
    heap_.pop_back();
    const std::size_t size = heap_.size();
    if (size == 0)
        return;
    std::size_t place = 0;
    for (;;) {
        const std::size_t left = 2 * place + 1;
        if (left >= size)
            break;
        const std::size_t right = left + 1;
        const std::size_t smaller = right < size && ahead(heap_[right], heap_[left]) ? right : left;
        put(place, heap_[smaller]);
        place = smaller;
    }
    heap_[place] = last;
    sift_up(place);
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

void ClosedList::emplace(const Position& pos, Tile* tile)
{
    member_[index(pos)] = 1;
    entries_.emplace_back(pos, tile);
}

void ClosedList::clear()
{
    for (const ListEntry& entry : entries_)
        member_[index(entry.first)] = 0;
    entries_.clear();
}

} // namespace AStar
