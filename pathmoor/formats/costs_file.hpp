#pragma once

// Costs files: what entering each cell costs, as plain text.
//
//   pathmoor costs 1
//   1 1 4
//   1 2.5
//
// one line per row after the first, top row first, one number per cell from
// column 0, separated by single spaces. Cells left out (a short row, rows
// missing at the end) cost 1. A cost is a finite number from 1 to
// 1,000,000, written as %g writes it or as a plain decimal.

#include "editor/scenario.hpp"
#include "files/costs_header.hpp"
#include "files/octile_map.hpp"
#include "files/text_file.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pathmoor {

using files::COSTS_HEADER;

// The lines of a costs file: a header and a row per line, each row at most
// a full map's width of long numbers: the longest cost a row holds,
// "1.23457e+06" and its space, with room for plain decimals of more digits;
// after the last row a few empty lines, as a map may have. A constant
// expression, so that other limits built on it never read it before it is
// set.
inline constexpr files::TextLimits COSTS_LIMITS{static_cast<std::size_t>(files::MAX_MAP_SIDE) * 24,
                                                static_cast<std::size_t>(files::MAX_MAP_SIDE) + 8};

// The cells beyond which a cost may not lie: a map's, or any cell the file
// formats hold.
struct CostBounds {
    int width = 0;
    int height = 0;
    bool of_map = false; // errors name the map
};
CostBounds bounds_of(const Scenario& scenario);

// The rows of costs from lines[first] on (line numbers in errors count
// from 1 for lines[0]).
files::Read<CellCosts> parse_cost_rows(const files::TextLines& text, std::size_t first,
                                       std::string_view file, const CostBounds& bounds);
// A whole costs file, its header first.
files::Read<CellCosts> parse_costs(const files::TextLines& text, std::string_view file,
                                   const CostBounds& bounds);
// The same read from `path` a line at a time, never held as text: the
// costs are held once, as one number per cell of the rows read (with a
// map, of the map's cells, the grid a search of the map reads in place).
files::Read<CellCosts> load_costs(const std::string& path, const CostBounds& bounds);

// The rows of costs as parse_cost_rows reads them, each line ending with
// a line end; nothing for no costs. Every row ends at its last cell that
// costs more than 1; every cost is written so that it reads back the same.
std::string write_cost_rows(const CellCosts& costs);

// Puts the costs of `path` on the scenario in place of its own; false after
// writing the error to `err`.
bool apply_costs_file(Scenario& scenario, const std::string& path, std::ostream& err);

} // namespace pathmoor
