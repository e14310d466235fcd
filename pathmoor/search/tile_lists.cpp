#include "search/tile_lists.hpp"

namespace AStar {

namespace {

std::size_t cells(int N, int M)
{
    return static_cast<std::size_t>(N) * static_cast<std::size_t>(M);
}

} // namespace

OpenList::OpenList(int N, int M) : M_(static_cast<std::size_t>(M)), slot_(cells(N, M)) {}

namespace {

std::uint32_t slot_of(std::size_t place)
{
    return static_cast<std::uint32_t>(place + 1);
}

} // namespace

namespace {

// Whether entry a comes out of the heap before entry b: the smaller F,
// between equal F the smaller column, then row.
bool ahead(const OpenEntry& a, const OpenEntry& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    return a.first < b.first;
}

} // namespace

void OpenList::put(std::size_t place, const OpenEntry& entry)
{
    heap_[place] = entry;
    slot_[index(entry.first)] = slot_of(place);
}

// Both sifts carry the entry along and write it once where it stops,
// moving each entry they pass by one place.
void OpenList::sift_up(std::size_t place)
{
    const OpenEntry entry = heap_[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!ahead(entry, heap_[parent]))
            break;
        put(place, heap_[parent]);
        place = parent;
    }
    put(place, entry);
}

void OpenList::sift_down(std::size_t place)
{
    const OpenEntry entry = heap_[place];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t left = 2 * place + 1;
        if (left >= size)
            break;
        const std::size_t right = left + 1;
        const std::size_t smaller = right < size && ahead(heap_[right], heap_[left]) ? right : left;
        if (!ahead(heap_[smaller], entry))
            break;
        put(place, heap_[smaller]);
        place = smaller;
    }
    put(place, entry);
}

void OpenList::emplace(const Position& pos, Tile* tile)
{
    heap_.push_back({pos, tile, tile->F});
    sift_up(heap_.size() - 1);
}

// The hole the top leaves goes down by the smaller child all the way, and
// the last entry goes up from where it stops: about half the comparisons of
// sifting the last entry down from the top, as it mostly belongs low.
void OpenList::pop()
{
    slot_[index(heap_.front().first)] = 0;
    const OpenEntry last = heap_.back();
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

void OpenList::update(const Position& pos)
{
    const std::size_t place = slot_[index(pos)] - 1;
    heap_[place].key = heap_[place].second->F;
    sift_up(place);
    sift_down(slot_[index(pos)] - 1);
}

void OpenList::clear()
{
    for (const OpenEntry& entry : heap_)
        slot_[index(entry.first)] = 0;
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
