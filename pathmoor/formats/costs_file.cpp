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
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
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
    // A number too large for a double reads as infinite, yet it is a number:
    // its fault is its size.
    const double value = *parsed;
    if (value < MIN_CELL_COST)
        return fault("is below 1");
    if (value > MAX_CELL_COST)
        return fault("is above 1000000");
    return {value, {}};
}

// Where `word` holds a byte that a message would not show as itself (a
// control byte, a byte of a character beyond ASCII), or npos. Such a byte
// is shown by its value, never echoed to the terminal that reads the
// message.
std::size_t unprintable_at(std::string_view word)
{
    for (std::size_t at = 0; at < word.size(); ++at) {
        const auto byte = static_cast<unsigned char>(word[at]);
        if (byte < 0x21 || byte > 0x7e)
            return at;
    }
    return std::string_view::npos;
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

namespace {

// Costs read a row at a time into one grid, column first as a search reads
// them. On a map each column is as tall as the map from the start, so that
// a row's cells go straight to their places and the grid is never copied
// while a full map's costs are read; other costs' columns grow as their
// rows come.
class CostGridReader {
public:
    CostGridReader(std::string_view file, const CostBounds& bounds)
        : file_(file),
          bounds_(bounds),
          rows_(bounds.of_map ? static_cast<std::size_t>(bounds.height) : 0)
    {
    }

    // Row y, line `line` of the file; false after keeping its fault.
    bool add_row(std::string_view row, std::size_t line, int y);
    bool failed() const { return !fault_.empty(); }
    // The costs read, or the first fault.
    Read<CellCosts> finish();

private:
    // The cells of columns up to `column`, each costing 1 until read.
    void widen(std::size_t column);
    // Columns at least `y` + 1 tall: twice as tall as they were, or more.
    void deepen(std::size_t y);

    std::string_view file_;
    CostBounds bounds_;
    std::size_t rows_;
    std::vector<double> cells_;
    std::size_t dear_rows_ = 0; // up to the last row with a cost above 1
    std::string fault_;
};

void CostGridReader::widen(std::size_t column)
{
    // A map's grid has the map's size: taken at once, it never moves while
    // it fills. Other costs grow as their rows do.
    if (cells_.capacity() == 0 && bounds_.of_map)
        cells_.reserve(static_cast<std::size_t>(bounds_.width) * rows_);
    cells_.resize(std::max(cells_.size(), (column + 1) * rows_), MIN_CELL_COST);
}

void CostGridReader::deepen(std::size_t y)
{
    if (y < rows_)
        return;
    const std::size_t rows = std::min(static_cast<std::size_t>(bounds_.height),
                                      std::max({2 * rows_, y + 1, std::size_t{16}}));
    const std::size_t columns = rows_ == 0 ? 0 : cells_.size() / rows_;
    std::vector<double> deeper(columns * rows, MIN_CELL_COST);
    for (std::size_t x = 0; x < columns; ++x) {
        const auto column = cells_.begin() + static_cast<std::ptrdiff_t>(x * rows_);
        std::copy(column, column + static_cast<std::ptrdiff_t>(rows_),
                  deeper.begin() + static_cast<std::ptrdiff_t>(x * rows));
    }
    cells_ = std::move(deeper);
    rows_ = rows;
}

bool CostGridReader::add_row(std::string_view row, std::size_t line, int y)
{
    if (row.empty())
        return true;
    if (y >= bounds_.height) {
        fault_ = located(file_, line, 1, beyond(bounds_, "rows", bounds_.height));
        return false;
    }
    std::size_t at = 0;
    for (int x = 0;; ++x) {
        const std::size_t space = row.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? row.size() : space;
        if (x >= bounds_.width) {
            fault_ = located(file_, line, at + 1, beyond(bounds_, "columns", bounds_.width));
            return false;
        }
        const std::string_view word = row.substr(at, end - at);
        if (const std::size_t odd = unprintable_at(word); odd != std::string_view::npos) {
            fault_ =
                located(file_, line, at + odd + 1,
                        "unexpected " + files::shown_byte(word[odd]) + " (a cost is a number)");
            return false;
        }
        const auto cost = cost_value(word);
        if (!cost.value) {
            fault_ = located(file_, line, at + 1, cost.error);
            return false;
        }
        const auto column = static_cast<std::size_t>(x);
        if (*cost.value > MIN_CELL_COST) {
            deepen(static_cast<std::size_t>(y));
            widen(column);
            dear_rows_ = std::max(dear_rows_, static_cast<std::size_t>(y) + 1);
            cells_[column * rows_ + static_cast<std::size_t>(y)] = *cost.value;
        }
        if (space == std::string_view::npos)
            return true;
        at = space + 1;
    }
}

Read<CellCosts> CostGridReader::finish()
{
    if (!fault_.empty())
        return Read<CellCosts>::failure(fault_);
    if (cells_.empty())
        return {CellCosts{}, {}};
    // A map's costs are the map's grid, which its search reads in place.
    // Other costs keep only the rows up to the last that costs more: a few
    // rows of a drawn scenario hold no numbers for the files' other rows.
    if (bounds_.of_map) {
        widen(static_cast<std::size_t>(bounds_.width) - 1);
        return {CellCosts(bounds_.width, bounds_.height, std::move(cells_)), {}};
    }
    const std::size_t columns = cells_.size() / rows_;
    std::vector<double> kept;
    if (dear_rows_ == rows_) {
        kept = std::move(cells_);
    } else {
        kept.reserve(columns * dear_rows_);
        for (std::size_t x = 0; x < columns; ++x) {
            const auto column = cells_.begin() + static_cast<std::ptrdiff_t>(x * rows_);
            kept.insert(kept.end(), column, column + static_cast<std::ptrdiff_t>(dear_rows_));
        }
    }
    return {CellCosts(static_cast<int>(columns), static_cast<int>(dear_rows_), std::move(kept)),
            {}};
}

} // namespace

Read<CellCosts> parse_cost_rows(const files::TextLines& text, std::size_t first,
                                std::string_view file, const CostBounds& bounds)
{
    CostGridReader reader(file, bounds);
    for (std::size_t index = first; index < text.lines.size(); ++index) {
        if (!reader.add_row(text.lines[index], index + 1, static_cast<int>(index - first)))
            break;
    }
    return reader.finish();
}

Read<CellCosts> parse_costs(const files::TextLines& text, std::string_view file,
                            const CostBounds& bounds)
{
    if (text.lines.empty() || text.lines[0] != COSTS_HEADER)
        return Read<CellCosts>::failure(not_costs_file(file));
    return parse_cost_rows(text, 1, file, bounds);
}

Read<CellCosts> load_costs(const std::string& path, const CostBounds& bounds)
{
    CostGridReader reader(path, bounds);
    bool began = false, header = false;
    const std::string read_fault = files::read_text_lines_into(
        path, COSTS_LIMITS, [&](std::string_view line, std::size_t number) {
            if (number == 1) {
                began = true;
                header = line == COSTS_HEADER;
            } else if (header && !reader.failed()) {
                reader.add_row(line, number, static_cast<int>(number) - 2);
            }
        });
    // The first fault is the one at the earliest line: a line the text
    // reader refused comes after every line it handed on.
    if (began && !header)
        return Read<CellCosts>::failure(not_costs_file(path));
    if (!read_fault.empty() && !reader.failed())
        return Read<CellCosts>::failure(read_fault);
    if (!began)
        return Read<CellCosts>::failure(not_costs_file(path));
    return reader.finish();
}

std::string write_cost_rows(const CellCosts& costs)
{
    const auto box = costs.bounds();
    if (!box)
        return {};
    std::string text;
    char number[files::NUMBER_TEXT_SIZE];
    for (int y = 0; y <= box->last.y; ++y) {
        int last = box->last.x;
        while (last >= 0 && costs.at(Position(last, y)) <= MIN_CELL_COST)
            --last;
        for (int x = 0; x <= last; ++x) {
            if (x > 0)
                text += ' ';
            const double cost = costs.at(Position(x, y));
            if (cost <= MIN_CELL_COST)
                text += '1';
            else
                text.append(number, files::write_exact_number(number, cost));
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
