#pragma once

// The open and closed lists of a search on an N x M grid. Both answer "is
// this cell in the list" in constant time through a table with one slot per
// cell, which starts empty without being written and is emptied again in
// time proportional to the list's length; the open list keeps its tiles in a binary heap so that
// the tile to expand next is always at hand.
//
// Both read out their tiles as entries, each a position and its tile (read
// only: the search alone changes tiles), though not in position order: the
// closed list in the order its tiles were closed, the open list in heap
// order.

#include "search/astar_records.hpp"
#include "search/search_list.hpp"
#include "search/zeroed_cells.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace AStar {

// A tile of a list as the list reads out: its position and the tile.
struct ListEntry {
    Position pos;
    const Tile* tile;
};

class OpenList {
public:
    // `tiles` are the search's tiles, column first (x * M + y): an open
    // entry names its tile by that number.
    OpenList(int N, int M, const Tile* tiles, TieRule ties = TieRule::Position);

    bool contains(const Position& pos) const { return slot_[index(pos)] != 0; }
    // The same, for the cell at `cell` (x * M + y).
    bool contains_cell(std::size_t cell) const { return slot_[cell] != 0; }

    // Adds `tile`, one of the tiles given, under `pos`, placed by its F as
    // it is now. Precondition: pos is not in the list.
    void emplace(const Position& pos, const Tile* tile);

    // The tile with the smallest F; between equal F, the one the tie rule
    // puts first. Precondition: !empty().
    ListEntry top() const { return entry(heap_.front()); }
    void pop();

    // Places the open tile at `pos` again after it was given a new parent:
    // its G and F have fallen, its H is the same.
    void update(const Position& pos);

    void clear();
    // Empties the list; `ties` rules from then on.
    void clear(TieRule ties);
    TieRule ties() const { return ties_; }
    std::size_t size() const { return heap_.size(); }
    bool empty() const { return heap_.empty(); }

private:
    // A place of the heap: the F the tile was placed by, beside its cell
    // number and its order of placing, so that a comparison mostly reads
    // one place. Cell numbers run in position order (column, then row), so
    // they break the last ties on F alike. `order` is 0 but under lifo and
    // fifo, where it counts placings (from the top down under lifo, so that
    // the smaller always goes first); it fills what would be padding.
    struct Place {
        double key;
        std::uint32_t cell; // a search area holds at most 2048 x 2048 cells
        std::uint32_t order;
    };
    bool ahead(const Place& a, const Place& b) const
    {
        if (a.key != b.key)
            return a.key < b.key;
        if (ties_ == TieRule::Position)
            return a.cell < b.cell;
        if (g_first_ != 0) {
            const double a_g = tiles_[a.cell].G;
            const double b_g = tiles_[b.cell].G;
            if (a_g != b_g)
                return g_first_ > 0 ? a_g > b_g : a_g < b_g;
        }
        if (a.order != b.order)
            return a.order < b.order;
        return a.cell < b.cell;
    }
    // The order of the next placing under the tie rule.
    std::uint32_t next_order()
    {
        switch (ties_) {
        case TieRule::Lifo:
            return UINT32_MAX - ++placings_;
        case TieRule::Fifo:
            return ++placings_;
        default:
            return 0;
        }
    }

public:
    // Reads the heap's places as entries, in heap order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ListEntry;
        using difference_type = std::ptrdiff_t;
        // `it->pos` reads the entry that `*it` makes.
        struct Arrow {
            ListEntry entry;
            const ListEntry* operator->() const { return &entry; }
        };
        using pointer = Arrow;
        using reference = ListEntry;

        const_iterator(const OpenList* list, const Place* at) : list_(list), at_(at) {}
        ListEntry operator*() const { return list_->entry(*at_); }
        Arrow operator->() const { return {list_->entry(*at_)}; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const OpenList* list_;
        const Place* at_;
    };
    const_iterator begin() const { return {this, heap_.data()}; }
    const_iterator end() const { return {this, heap_.data() + heap_.size()}; }

private:
    std::size_t index(const Position& pos) const
    {
        return static_cast<std::size_t>(pos.x) * M_ + static_cast<std::size_t>(pos.y);
    }
    ListEntry entry(const Place& place) const
    {
        const Tile* tile = tiles_ + place.cell;
        return {tile->pos, tile};
    }
    // Writes `entry` at heap place `place`, and that place in its slot.
    void put(std::size_t place, const Place& entry);
    // Both return whether the entry moved.
    bool sift_up(std::size_t place);
    bool sift_down(std::size_t place);

    std::size_t M_;
    const Tile* tiles_;
    TieRule ties_;
    // Between equal F: 1 the larger G first, -1 the smaller, 0 G not asked.
    int g_first_;
    // How many placings lifo and fifo have counted since the list was
    // emptied: fewer than 2^32, as a search places each cell at most nine
    // times.
    std::uint32_t placings_ = 0;
    std::vector<Place> heap_;
    ZeroedCells<std::uint32_t> slot_; // per cell: its place in heap_ plus 1, or 0
};

// The heap's moves are inline: every expansion takes several.

inline void OpenList::put(std::size_t place, const Place& entry)
{
    heap_[place] = entry;
    slot_[entry.cell] = static_cast<std::uint32_t>(place + 1);
}

// Both moves carry the entry along and write it once where it stops,
// moving each entry they pass by one place.
inline bool OpenList::sift_up(std::size_t place)
{
    const std::size_t from = place;
    const Place entry = heap_[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!ahead(entry, heap_[parent]))
            break;
        put(place, heap_[parent]);
        place = parent;
    }
    put(place, entry);
    return place != from;
}

inline void OpenList::emplace(const Position& pos, const Tile* tile)
{
    heap_.push_back({tile->F, static_cast<std::uint32_t>(index(pos)), next_order()});
    sift_up(heap_.size() - 1);
}

// The hole the top leaves goes down by the smaller child all the way, and
// the last entry goes up from where it stops: about half the comparisons of
// sifting the last entry down from the top, as it mostly belongs low.
inline void OpenList::pop()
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

class ClosedList {
public:
    ClosedList(int N, int M);

    bool contains(const Position& pos) const { return member_[index(pos)] != 0; }
    // The same, for the cell at `cell` (x * M + y).
    bool contains_cell(std::size_t cell) const { return member_[cell] != 0; }

    // Precondition: pos is not in the list.
    void emplace(const Position& pos, const Tile* tile);

    void clear();
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<ListEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<ListEntry>::const_iterator end() const { return entries_.end(); }

private:
    std::size_t index(const Position& pos) const
    {
        return static_cast<std::size_t>(pos.x) * M_ + static_cast<std::size_t>(pos.y);
    }

    std::size_t M_;
    std::vector<ListEntry> entries_;
    ZeroedCells<unsigned char> member_;
};

} // namespace AStar
