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

bool OpenList::before(std::size_t a, std::size_t b) const
{
    if (keys_[a] != keys_[b])
        return keys_[a] < keys_[b];
    return heap_[a].first < heap_[b].first;
}

void OpenList::swap_places(std::size_t a, std::size_t b)
{
    std::swap(heap_[a], heap_[b]);
    std::swap(keys_[a], keys_[b]);
    slot_[index(heap_[a].first)] = slot_of(a);
    slot_[index(heap_[b].first)] = slot_of(b);
}

void OpenList::sift_up(std::size_t place)
{
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!before(place, parent))
            return;
        swap_places(place, parent);
        place = parent;
    }
}

void OpenList::sift_down(std::size_t place)
{
    for (;;) {
        const std::size_t left = 2 * place + 1;
        if (left >= heap_.size())
            return;
        const std::size_t right = left + 1;
        const std::size_t smaller = right < heap_.size() && before(right, left) ? right : left;
        if (!before(smaller, place))
            return;
        swap_places(place, smaller);
        place = smaller;
    }
}

void OpenList::emplace(const Position& pos, Tile* tile)
{
    slot_[index(pos)] = slot_of(heap_.size());
    heap_.emplace_back(pos, tile);
    keys_.push_back(tile->F);
    sift_up(heap_.size() - 1);
}

void OpenList::pop()
{
    const std::size_t last = heap_.size() - 1;
    swap_places(0, last);
    slot_[index(heap_.back().first)] = 0;
    heap_.pop_back();
    keys_.pop_back();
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
