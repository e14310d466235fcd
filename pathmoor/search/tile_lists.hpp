#pragma once

// The open and closed lists of a search on an N x M grid. Both answer "is
// this cell in the list" in constant time through a table with one slot per
// cell, which starts empty without being written and is emptied again in
// time proportional to the list's length; the open list keeps its tiles in a binary heap so that
// the tile to expand next is always at hand.
//
// Both iterate as a map of positions to tiles does (`entry.first` the
// position, `entry.second` the tile), though not in position order: the
// closed list in the order its tiles were closed, the open list in heap
// order.

#include "search/astar_records.hpp"
#include "search/zeroed_cells.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace AStar {

using ListEntry = std::pair<Position, Tile*>;

// An open tile in the heap: read as a list entry (`first` the position,
// `second` the tile), with the F it was placed by beside them so that a
// comparison reads one place of the heap.
struct OpenEntry {
    Position first;
    Tile* second;
    double key;
};

class OpenList {
public:
    OpenList(int N, int M);

    bool contains(const Position& pos) const { return slot_[index(pos)] != 0; }
    // The same, for the cell at `cell` (x * M + y).
    bool contains_cell(std::size_t cell) const { return slot_[cell] != 0; }
    std::size_t count(const Position& pos) const { return contains(pos) ? 1 : 0; }

    // Adds `tile` under `pos`, placed by its F as it is now.
    // Precondition: pos is not in the list.
    void emplace(const Position& pos, Tile* tile);

    // The tile with the smallest F; between equal F, the one with the
    // smallest column, then row. Precondition: !empty().
    const OpenEntry& top() const { return heap_.front(); }
    void pop();

    // Places the open tile at `pos` again after its F has changed.
    void update(const Position& pos);

    void clear();
    std::size_t size() const { return heap_.size(); }
    bool empty() const { return heap_.empty(); }
    std::vector<OpenEntry>::const_iterator begin() const { return heap_.begin(); }
    std::vector<OpenEntry>::const_iterator end() const { return heap_.end(); }

private:
    std::size_t index(const Position& pos) const
    {
        return static_cast<std::size_t>(pos.x) * M_ + static_cast<std::size_t>(pos.y);
    }
    // Writes the entry at heap place `place`, and its place in its slot.
    void put(std::size_t place, const OpenEntry& entry);
    void sift_up(std::size_t place);
    void sift_down(std::size_t place);

    std::size_t M_;
    std::vector<OpenEntry> heap_;
    ZeroedCells<std::uint32_t> slot_; // per cell: its place in heap_ plus 1, or 0
};

class ClosedList {
public:
    ClosedList(int N, int M);

    bool contains(const Position& pos) const { return member_[index(pos)] != 0; }
    // The same, for the cell at `cell` (x * M + y).
    bool contains_cell(std::size_t cell) const { return member_[cell] != 0; }
    std::size_t count(const Position& pos) const { return contains(pos) ? 1 : 0; }

    // Precondition: pos is not in the list.
    void emplace(const Position& pos, Tile* tile);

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
