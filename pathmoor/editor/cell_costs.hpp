#pragma once

// The cells that cost more than 1 to enter, with their costs: one number
// per cell of a grid over the cells a file can hold (0 to
// files::MAX_MAP_SIDE - 1 each way), made over the rectangle of the costs
// given and grown when a cost is set beyond it, and an ordered map for any
// cell beyond the files' cells. Read in position order: column by column,
// each column from the top. A costs file read whole is taken over as one
// grid in the search's own layout, which a search over exactly its cells
// reads in place (a full map's costs are millions of numbers, held once).

#include "editor/blocked_cells.hpp"
#include "search/astar_records.hpp"
#include "search/cost_grid.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pathmoor {

class CellCosts {
public:
    using value_type = std::pair<AStar::Position, double>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CellCosts::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = value_type;

        const_iterator(const CellCosts* costs,
                       std::map<AStar::Position, double>::const_iterator beyond, std::size_t at);
        value_type operator*() const;
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const
        {
            return at_ == other.at_ && beyond_ == other.beyond_;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        // Whether the next cell in order comes from the map.
        bool from_beyond() const;
        // Moves past grid cells that cost 1.
        void skip_cheap();

        const CellCosts* costs_;
        std::map<AStar::Position, double>::const_iterator beyond_;
        std::size_t at_; // in the grid, column by column
    };
    using iterator = const_iterator;

    CellCosts() = default;
    CellCosts(std::initializer_list<value_type> cells);
    // Costs read as a grid of `columns` x `rows` cells from (0, 0), column
    // first, each from 1 up, all inside the files' cells.
    CellCosts(int columns, int rows, std::vector<double> column_first);

    // Whether every cell costs 1.
    bool empty() const { return dear_ == 0; }
    // How many cells cost more than 1.
    std::size_t size() const { return dear_; }
    void clear() { *this = CellCosts(); }

    // What entering the cell costs: 1 unless it was set higher.
    double at(const AStar::Position& cell) const;
    // Sets the cell's cost (1 or less forgets it); whether it changed.
    bool set(const AStar::Position& cell, double cost);

    const_iterator begin() const;
    const_iterator end() const;

    // The smallest and the largest column and row of the cells that cost
    // more than 1; nothing when none does.
    std::optional<BlockedCells::Bounds> bounds() const;

    // What entering each cell of the `columns` x `rows` area from `origin`
    // costs, column first as a search reads it; empty when none of its cells
    // costs more than 1 anywhere. Shares the numbers when the area is
    // exactly the grid they are held in.
    AStar::CostGrid area(const AStar::Position& origin, int columns, int rows) const;

    friend bool operator==(const CellCosts& a, const CellCosts& b);
    friend bool operator!=(const CellCosts& a, const CellCosts& b) { return !(a == b); }

private:
    std::size_t grid_cells() const { return grid_ != nullptr ? grid_->size() : 0; }
    AStar::Position grid_position(std::size_t at) const;
    bool in_grid(const AStar::Position& cell) const;
    std::size_t grid_index(const AStar::Position& cell) const;
    // Makes the grid hold `cell` too, and the grid this object's own.
    void reach(const AStar::Position& cell);

    // columns_ x rows_ cells from (left_, top_), column first; shared with
    // the searches that read it until a cost is set (then copied).
    std::shared_ptr<std::vector<double>> grid_;
    int left_ = 0;
    int top_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::map<AStar::Position, double> beyond_;
    std::size_t dear_ = 0;
};

} // namespace pathmoor
