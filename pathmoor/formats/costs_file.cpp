#include "formats/costs_file.hpp"

#include "files/number_field.hpp"
#include "files/number_text.hpp"
#include "formats/scenario_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace pathmoor {

using AStar::Position;
using files::located;
using files::Read;

namespace {

// What %g writes for a value that is not finite, in any case.
bool not_finite_word(std::string_view text)
{
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    const auto spells = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    return spells("inf") || spells("infinity") || spells("nan");
}

// The cost that `text` spells, or why it is none. A file holds millions
// of costs: nothing is allocated for one that is read.
Read<double> cost_value(std::string_view text)
{
    const auto fault = [text](const char* what) {
        const std::string shown = "'" + std::string(text.substr(0, 32)) + "'";
        return Read<double>::failure(what == nullptr ? "expected a cost (a number), found " + shown
                                                     : "the cost " + shown + " " + what);
    };
    if (not_finite_word(text))
        return fault("is not finite");
    const auto parsed = files::parse_decimal(text);
    if (!parsed)
        return fault(nullptr);
    const double value = *parsed;
    if (!std::isfinite(value))
        return fault("is not finite");
    if (value < MIN_CELL_COST)
        return fault("is below 1");
    if (value > MAX_CELL_COST)
        return fault("is above 1000000");
    return {value, {}};
}

std::string not_costs_file(std::string_view file)
{
    return located(file, 1, 1,
                   "not a pathmoor costs file (the first line must read \"" +
                       std::string(COSTS_HEADER) + "\")");
}

std::string beyond(const CostBounds& bounds, const char* what, int count)
{
    if (bounds.of_map)
        return "a cost beyond the map's " + std::to_string(count) + " " + what;
    return "more than " + std::to_string(count) + " " + what;
}

} // namespace

CostBounds bounds_of(const Scenario& scenario)
{
    if (scenario.map_extent)
        return {scenario.map_extent->columns, scenario.map_extent->rows, true};
    return {MAX_GRID_SIDE, MAX_GRID_SIDE, false};
}

CellCosts dear_cells(const CostRows& costs)
{
    std::size_t columns = 0;
    for (const auto& row : costs.rows)
        columns = std::max(columns, row.size());
    // Column by column, the costs' own order: each cell goes in at the end.
    CellCosts dear;
    for (std::size_t x = 0; x < columns; ++x) {
        for (std::size_t y = 0; y < costs.rows.size(); ++y) {
            const auto& row = costs.rows[y];
            if (x < row.size() && row[x] > MIN_CELL_COST)
                dear.emplace_hint(dear.end(), Position(static_cast<int>(x), static_cast<int>(y)),
                                  row[x]);
        }
    }
    return dear;
}

Read<CostRows> parse_cost_grid(const files::TextLines& text, std::size_t first,
                               std::string_view file, const CostBounds& bounds)
{
    using Result = Read<CostRows>;
    CostRows costs;
    for (std::size_t index = first; index < text.lines.size(); ++index) {
        const std::string_view row = text.lines[index];
        if (row.empty())
            continue;
        const int y = static_cast<int>(index - first);
        if (y >= bounds.height)
            return Result::failure(
                located(file, index + 1, 1, beyond(bounds, "rows", bounds.height)));
        costs.rows.resize(static_cast<std::size_t>(y) + 1);
        std::vector<double>& cells = costs.rows.back();
        std::size_t at = 0;
        for (int x = 0;; ++x) {
            const std::size_t space = row.find(' ', at);
            const std::size_t end = space == std::string_view::npos ? row.size() : space;
            if (x >= bounds.width)
                return Result::failure(
                    located(file, index + 1, at + 1, beyond(bounds, "columns", bounds.width)));
            const auto cost = cost_value(row.substr(at, end - at));
            if (!cost.value)
                return Result::failure(located(file, index + 1, at + 1, cost.error));
            cells.push_back(*cost.value);
            if (space == std::string_view::npos)
                break;
            at = space + 1;
        }
    }
    return {std::move(costs), {}};
}

namespace {

// The rows of a whole costs file, its header first.
Read<CostRows> parse_cost_file(const files::TextLines& text, std::string_view file,
                               const CostBounds& bounds)
{
    if (text.lines.empty() || text.lines[0] != COSTS_HEADER)
        return Read<CostRows>::failure(not_costs_file(file));
    return parse_cost_grid(text, 1, file, bounds);
}

// Rows read, as a scenario keeps them.
Read<CellCosts> dear_cells_of(const Read<CostRows>& rows)
{
    if (!rows.value)
        return Read<CellCosts>::failure(rows.error);
    return {dear_cells(*rows.value), {}};
}

} // namespace

Read<CellCosts> parse_cost_rows(const files::TextLines& text, std::size_t first,
                                std::string_view file, const CostBounds& bounds)
{
    return dear_cells_of(parse_cost_grid(text, first, file, bounds));
}

Read<CellCosts> parse_costs(const files::TextLines& text, std::string_view file,
                            const CostBounds& bounds)
{
    return dear_cells_of(parse_cost_file(text, file, bounds));
}

Read<CostRows> load_cost_rows(const std::string& path, const CostBounds& bounds)
{
    const auto text = files::read_text_lines(path, COSTS_LIMITS);
    if (!text.value)
        return Read<CostRows>::failure(text.error);
    return parse_cost_file(*text.value, path, bounds);
}

Read<CellCosts> load_costs(const std::string& path, const CostBounds& bounds)
{
    return dear_cells_of(load_cost_rows(path, bounds));
}

std::string write_cost_rows(const CellCosts& costs)
{
    // Costs are kept column by column; rows are written one at a time.
    std::vector<std::vector<std::pair<int, double>>> rows;
    for (const auto& [cell, cost] : costs) {
        const auto y = static_cast<std::size_t>(cell.y);
        if (rows.size() <= y)
            rows.resize(y + 1);
        rows[y].emplace_back(cell.x, cost);
    }
    std::string text;
    char number[files::NUMBER_TEXT_SIZE];
    for (const auto& row : rows) {
        int next = 0;
        for (const auto& [x, cost] : row) {
            for (; next < x; ++next)
                text += next == 0 ? "1" : " 1";
            if (next > 0)
                text += ' ';
            text.append(number, files::write_number(number, cost));
            next = x + 1;
        }
        text += '\n';
    }
    return text;
}

bool apply_costs_file(Scenario& scenario, const std::string& path, std::ostream& err)
{
    auto costs = load_costs(path, bounds_of(scenario));
    if (!costs.value) {
        err << "pathmoor: " << costs.error << std::endl;
        return false;
    }
    scenario.costs = std::move(*costs.value);
    return true;
}

} // namespace pathmoor
