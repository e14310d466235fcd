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

// Whether an entry placed by key ka at pa comes out before one by kb at pb.
bool ahead(double ka, const Position& pa, double kb, const Position& pb)
{
    if (ka != kb)
        return ka < kb;
    return pa < pb;
}

} // namespace

void OpenList::put(std::size_t place, const ListEntry& entry, double key)
{
    heap_[place] = entry;
    keys_[place] = key;
    slot_[index(entry.first)] = slot_of(place);
}

// Both sifts carry the entry along and write it once where it stops,
// moving each entry they pass by one place.
void OpenList::sift_up(std::size_t place)
{
    const ListEntry entry = heap_[place];
    const double key = keys_[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!ahead(key, entry.first, keys_[parent], heap_[parent].first))
            break;
        put(place, heap_[parent], keys_[parent]);
        place = parent;
    }
    put(place, entry, key);
}

void OpenList::sift_down(std::size_t place)
{
    const ListEntry entry = heap_[place];
    const double key = keys_[place];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t left = 2 * place + 1;
        if (left >= size)
            break;
        const std::size_t right = left + 1;
        const std::size_t smaller =
            right < size && ahead(keys_[right], heap_[right].first, keys_[left], heap_[left].first)
                ? right
                : left;
        if (!ahead(keys_[smaller], heap_[smaller].first, key, entry.first))
            break;
        put(place, heap_[smaller], keys_[smaller]);
        place = smaller;
    }
    put(place, entry, key);
}

void OpenList::emplace(const Position& pos, Tile* tile)
{
    heap_.emplace_back(pos, tile);
    keys_.push_back(tile->F);
    sift_up(heap_.size() - 1);
}

void OpenList::pop()
{
    slot_[index(heap_.front().first)] = 0;
    heap_.front() = heap_.back();
    keys_.front() = keys_.back();
    heap_.pop_back();
    keys_.pop_back();
    if (!heap_.empty())
        sift_down(0);
}

void OpenList::update(const Position& pos)
{
    const std::size_t place = slot_[index(pos)] - 1;
    keys_[place] = heap_[place].second->F;
    sift_up(place);
    sift_down(slot_[index(pos)] - 1);
}

void OpenList::clear()
{
    for (const ListEntry& entry : heap_)
        slot_[index(entry.first)] = 0;
    heap_.clear();
    keys_.clear();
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
