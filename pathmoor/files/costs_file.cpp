/*
 * Turns costs text into a CellCosts and back. Loading reads the lines within COSTS_LIMITS, checks
 * the header, then splits each row at its spaces and checks every number against the cost range
 * and the grid bounds. The first fault stops the parse and travels up as a located message, which
 * apply_costs_file prints, leaving the scenario as it was. Writing gives the rows alone, without
 * the header, and leaves out what parsing takes as cost 1.
 */
#include "files/costs_file.hpp"

#include "files/number_field.hpp"
#include "files/number_text.hpp"
#include "files/scenario_file.hpp"

#include <cctype>
#include <cmath>
#include <vector>

namespace pathmoor {

using AStar::Position;
using files::located;
using files::Read;

namespace {

// What %g writes for a value that is not finite.
bool not_finite_word(std::string_view text)
{
    // One minus sign is dropped, so "-inf" is reported as not finite.
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

// The cost that `text` spells, or why it is none.
Read<double> cost_value(std::string_view text)
{
    // At most 32 characters are quoted, which keeps a message short when a field is huge.
    const std::string shown = "'" + std::string(text.substr(0, 32)) + "'";
    if (not_finite_word(text))
        return Read<double>::failure("the cost " + shown + " is not finite");
    const auto parsed = files::parse_decimal(text);
    if (!parsed)
        return Read<double>::failure("expected a cost (a number), found " + shown);
    const double value = *parsed;
    // Tested before the range because NaN compares false with both bounds and would pass them.
    if (!std::isfinite(value))
        return Read<double>::failure("the cost " + shown + " is not finite");
    if (value < MIN_CELL_COST)
        return Read<double>::failure("the cost " + shown + " is below 1");
    if (value > MAX_CELL_COST)
        return Read<double>::failure("the cost " + shown + " is above 1000000");
    return {value, {}};
}

std::string beyond(const CostBounds& bounds, const char* what, int count)
{
    if (bounds.of_map)
        return "a cost beyond the map's " + std::to_string(count) + " " + what;
    return "more than " + std::to_string(count) + " " + what;
}

} // namespace

// A map scenario is held to the map's own size, and the flag makes beyond() name the map in its
// message.
CostBounds bounds_of(const Scenario& scenario)
{
    if (scenario.map_extent)
        return {scenario.map_extent->width, scenario.map_extent->height, true};
    return {MAX_GRID_SIDE, MAX_GRID_SIDE, false};
}

Read<CellCosts> parse_cost_rows(const files::TextLines& text, std::size_t first,
                                std::string_view file, const CostBounds& bounds)
{
    using Result = Read<CellCosts>;
    CellCosts costs;
    for (std::size_t index = first; index < text.lines.size(); ++index) {
        const std::string_view row = text.lines[index];
        if (row.empty())
            continue;
        const int y = static_cast<int>(index - first);
        if (y >= bounds.height)
            return Result::failure(
                located(file, index + 1, 1, beyond(bounds, "rows", bounds.height)));
        std::size_t at = 0;
        for (int x = 0;; ++x) {
            const std::size_t space = row.find(' ', at);
            const std::size_t end = space == std::string_view::npos ? row.size() : space;
            // Checked before the number is read: at width 3, "1 1 1 5" fails at x 3, column 7,
            // whatever the fourth field holds.
            if (x >= bounds.width)
                return Result::failure(
                    located(file, index + 1, at + 1, beyond(bounds, "columns", bounds.width)));
            const auto cost = cost_value(row.substr(at, end - at));
            if (!cost.value)
                return Result::failure(located(file, index + 1, at + 1, cost.error));
            // Cost 1 is not stored, since a cell without an entry costs 1.
            if (*cost.value > MIN_CELL_COST)
                costs.emplace_hint(costs.end(), Position(x, y), *cost.value);
            if (space == std::string_view::npos)
                break;
            // Exactly one space separates fields, so a doubled or trailing space hands an empty
            // field to cost_value().
            at = space + 1;
        }
    }
    return {std::move(costs), {}};
}

Read<CellCosts> parse_costs(const files::TextLines& text, std::string_view file,
                            const CostBounds& bounds)
{
    if (text.lines.empty() || text.lines[0] != COSTS_HEADER)
        return Read<CellCosts>::failure(located(file, 1, 1,
                                                "not a pathmoor costs file (the first line must "
                                                "read \"" +
                                                    std::string(COSTS_HEADER) + "\")"));
    return parse_cost_rows(text, 1, file, bounds);
}

Read<CellCosts> load_costs(const std::string& path, const CostBounds& bounds)
{
    const auto text = files::read_text_lines(path, COSTS_LIMITS);
    if (!text.value)
        return Read<CellCosts>::failure(text.error);
    return parse_costs(*text.value, path, bounds);
}

// Cells must have non-negative coordinates, as y becomes an index. Visiting them column by column
// leaves x ascending in each row, which the gap filling below relies on.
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
            // Fills the gap before the cell with ones: cost 4 at x 1 and 2.5 at x 3 give "1 4 1
            // 2.5". Cells after the last entry are not written.
            for (; next < x; ++next)
                text += next == 0 ? "1" : " 1";
            if (next > 0)
                text += ' ';
            text.append(number, files::write_number(number, cost));
            next = x + 1;
        }
        // A row without entries becomes an empty line, which keeps later rows at their y.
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
    // Replaces the whole layer, so no earlier cost survives.
    scenario.costs = std::move(*costs.value);
    return true;
}

} // namespace pathmoor
