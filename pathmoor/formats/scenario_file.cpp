/*
 * Reads scenarios from three kinds of file and writes them back in the program's own format.
 * load_scenario takes one of two paths: a source that names a line goes through parse_scen_line,
 * the map beside the list and place_problem; any other file is read once, and its content decides
 * between a map and parse_scenario. write_scenario produces what parse_scenario reads, and both
 * rest on the same headers and keywords, so they have to change together. Readers stop at their
 * first fault and return it as a message located in the file.
 */
#include "formats/scenario_file.hpp"

#include "files/cell_text.hpp"
#include "files/number_field.hpp"
#include "formats/costs_file.hpp"

#include <algorithm>
#include <vector>

namespace pathmoor {

using AStar::Position;
using files::located;
using files::Read;
using files::TextLines;

namespace {

// Lines of a grid file: the header lines and one per row, each at most one
// character per column.
const files::TextLimits GRID_LIMITS{static_cast<std::size_t>(MAX_GRID_SIDE),
                                    static_cast<std::size_t>(MAX_GRID_SIDE) + 8};

// Only a scenario with costs holds rows of numbers; every other file a
// scenario is read from (one without costs, a map) holds rows of one
// character per cell, and is refused at a line longer than a row.
files::TextLimits scenario_limits_after(const std::string& first_line)
{
    return first_line == SCENARIO_COSTS_HEADER ? SCENARIO_LIMITS : GRID_LIMITS;
}

// The farthest .scen line a command line may name.
constexpr std::size_t MAX_SCEN_LINE_NUMBER = 1000000;

bool inside_format(const Position& pos)
{
    return pos.x >= 0 && pos.y >= 0 && pos.x < MAX_GRID_SIDE && pos.y < MAX_GRID_SIDE;
}

// Where a start or a target was read, to name it when a second one comes.
struct Mark {
    std::size_t line = 0;
    std::size_t column = 0;
};

} // namespace

std::string_view scenario_header(const Scenario& scenario)
{
    // Costs win over the extent: a map with costs gets the costs header, and only its second line,
    // the extent, still tells the reader that it is on a map.
    if (!scenario.costs.empty())
        return SCENARIO_COSTS_HEADER;
    return scenario.map_extent ? SCENARIO_MAP_HEADER : SCENARIO_HEADER;
}

namespace {

// "extent W H", the second line of a scenario on a map.
Read<files::GridSize> parse_extent_line(const TextLines& text, std::string_view file)
{
    using Result = Read<files::GridSize>;
    const std::string expected = std::string(EXTENT_KEYWORD) + " WIDTH HEIGHT";
    if (text.lines.size() < 2)
        return Result::failure(located(file, 2, 0, "missing \"" + expected + "\""));
    const std::string& line = text.lines[1];
    const std::string prefix = std::string(EXTENT_KEYWORD) + " ";
    // The search starts after the keyword's own space: in "extent 512 256" the prefix is 7
    // characters, the space found is at index 10, and the height begins at index 11. A line too
    // short for that finds no space and is refused.
    const std::size_t space = line.find(' ', prefix.size());
    if (line.compare(0, prefix.size(), prefix) != 0 || space == std::string::npos)
        return Result::failure(located(file, 2, 1, "expected \"" + expected + "\""));
    const std::string_view numbers(line);
    const auto width =
        files::parse_int(numbers.substr(prefix.size(), space - prefix.size()), 1, MAX_GRID_SIDE);
    const auto height = files::parse_int(numbers.substr(space + 1), 1, MAX_GRID_SIDE);
    // With both numbers bad, the width is named. The added 1 turns an index into a column: in
    // "extent 512 0" the height is reported at column 12.
    if (!width || !height)
        return Result::failure(located(file, 2, (width ? space + 1 : prefix.size()) + 1,
                                       "the extent's width and height must be numbers from 1 "
                                       "to " +
                                           std::to_string(MAX_GRID_SIDE)));
    return {files::GridSize{*width, *height}, {}};
}

} // namespace

bool fits_file_format(const Scenario& scenario)
{
    if (scenario.pstart && !inside_format(*scenario.pstart))
        return false;
    if (scenario.ptarget && !inside_format(*scenario.ptarget))
        return false;
    return std::all_of(scenario.unwalkables.begin(), scenario.unwalkables.end(), inside_format) &&
           std::all_of(scenario.costs.begin(), scenario.costs.end(),
                       [](const auto& cell_cost) { return inside_format(cell_cost.first); });
}

// Draws the cells into rows that grow only as far as the marks need: a lone wall at (3, 1) gives
// an empty row and then "...#". Coordinates must be 0 or more, which fits_file_format checks.
std::string write_scenario(const Scenario& scenario)
{
    std::vector<std::string> rows;
    auto put = [&rows](const Position& pos, char mark) {
        const auto y = static_cast<std::size_t>(pos.y);
        const auto x = static_cast<std::size_t>(pos.x);
        if (rows.size() <= y)
            rows.resize(y + 1);
        if (rows[y].size() <= x)
            rows[y].resize(x + 1, '.');
        rows[y][x] = mark;
    };
    for (const Position& cell : scenario.unwalkables)
        put(cell, '#');
    // The start and the target come after the walls, since the last mark put on a cell is the one
    // written.
    if (scenario.pstart)
        put(*scenario.pstart, 'S');
    if (scenario.ptarget)
        put(*scenario.ptarget, 'T');

    std::string text(scenario_header(scenario));
    text += '\n';
    // The extent has to be the second line: parse_extent_line looks for it nowhere else. Rows end
    // at their last mark, so they could not tell the map's size.
    if (scenario.map_extent)
        text += std::string(EXTENT_KEYWORD) + " " + std::to_string(scenario.map_extent->columns) +
                " " + std::to_string(scenario.map_extent->rows) + "\n";
    // Empty rows are written too, because the reader takes a row's y from its place in the file.
    for (const std::string& row : rows)
        text += row + '\n';
    if (!scenario.costs.empty())
        text += std::string(COSTS_KEYWORD) + "\n" + write_cost_rows(scenario.costs);
    return text;
}

namespace {

// Where the start and the target were read, for the message about a second
// one.
struct Marks {
    Mark start;
    Mark target;
};

std::string second_mark(const char* what, const Mark& first)
{
    return std::string("a second ") + what + " (the first is at line " +
           std::to_string(first.line) + ", column " + std::to_string(first.column) + ")";
}

// Reads row `y` of cells, line `line` of the file, into the scenario; the
// located message of its first fault, or an empty string.
std::string read_cell_row(Scenario& scenario, const std::string& row, int y, std::size_t line,
                          std::string_view file, Marks& marks)
{
    // Empty lines past the last allowed row pass, as they hold no cell; GRID_LIMITS leaves room
    // for a few.
    if (y >= MAX_GRID_SIDE && !row.empty())
        return located(file, line, 1, "more than " + std::to_string(MAX_GRID_SIDE) + " rows");
    if (row.size() > static_cast<std::size_t>(MAX_GRID_SIDE))
        return located(file, line, static_cast<std::size_t>(MAX_GRID_SIDE) + 1,
                       "more than " + std::to_string(MAX_GRID_SIDE) + " columns");
    for (std::size_t column = 0; column < row.size(); ++column) {
        const Position cell(static_cast<int>(column), y);
        switch (row[column]) {
        case '.':
            break;
        case '#':
            scenario.unwalkables.insert(cell);
            break;
        case 'S':
            if (scenario.pstart)
                return located(file, line, column + 1, second_mark("start", marks.start));
            scenario.pstart = std::make_unique<Position>(cell);
            marks.start = {line, column + 1};
            break;
        case 'T':
            if (scenario.ptarget)
                return located(file, line, column + 1, second_mark("target", marks.target));
            scenario.ptarget = std::make_unique<Position>(cell);
            marks.target = {line, column + 1};
            break;
        default:
            return located(file, line, column + 1,
                           "unexpected " +
                               files::shown_byte(static_cast<unsigned char>(row[column])) +
                               " (a cell is one of . # S T)");
        }
    }
    return {};
}

// Whether the costs' version of the format opens the text with an extent
// line: it carries one only for a scenario on a map.
bool costs_version_on_map(const TextLines& text)
{
    // No row of cells can be taken for the extent line, since a cell is one of . # S T. The space
    // is part of the match, so a longer word with the same beginning does not count.
    return text.lines.size() > 1 && text.lines[1].compare(0, EXTENT_KEYWORD.size() + 1,
                                                          std::string(EXTENT_KEYWORD) + " ") == 0;
}

} // namespace

Read<Scenario> parse_scenario(const TextLines& text, std::string_view file)
{
    using Result = Read<Scenario>;
    const bool with_costs = !text.lines.empty() && text.lines[0] == SCENARIO_COSTS_HEADER;
    const bool on_map = !text.lines.empty() && (text.lines[0] == SCENARIO_MAP_HEADER ||
                                                (with_costs && costs_version_on_map(text)));
    if (text.lines.empty() || (text.lines[0] != SCENARIO_HEADER && !on_map && !with_costs))
        return Result::failure(located(file, 1, 1,
                                       "not a pathmoor scenario (the first line must read \"" +
                                           std::string(SCENARIO_HEADER) + "\", \"" +
                                           std::string(SCENARIO_MAP_HEADER) + "\" or \"" +
                                           std::string(SCENARIO_COSTS_HEADER) + "\")"));
    Scenario scenario;
    std::size_t first_row = 1;
    if (on_map) {
        auto extent = parse_extent_line(text, file);
        if (!extent.value)
            return Result::failure(extent.error);
        scenario.map_extent = *extent.value;
        first_row = 2;
    }
    Marks marks;
    for (std::size_t index = first_row; index < text.lines.size(); ++index) {
        const std::string& row = text.lines[index];
        // The keyword ends the cells only under the costs header; under the others the line goes
        // to read_cell_row like any row.
        if (with_costs && row == COSTS_KEYWORD) {
            // The bounds are the format's, not the map's, so costs on cells beyond the map's edge
            // are read back. Rows of costs count from y = 0 again, at the line after the keyword.
            auto costs = parse_cost_rows(text, index + 1, file, {MAX_GRID_SIDE, MAX_GRID_SIDE});
            if (!costs.value)
                return Result::failure(costs.error);
            scenario.costs = std::move(*costs.value);
            break;
        }
        std::string fault = read_cell_row(scenario, row, static_cast<int>(index - first_row),
                                          index + 1, file, marks);
        if (!fault.empty())
            return Result::failure(std::move(fault));
    }
    return {std::move(scenario), {}};
}

Scenario scenario_map(files::OctileMap map)
{
    Scenario scenario;
    scenario.map_extent = files::GridSize{map.width, map.height};
    scenario.unwalkables.insert_map(std::move(map.blocked));
    return scenario;
}

namespace {

// The fields of a .scen line with the column each begins at: separated by
// tabs when the line has any (names may hold spaces), else by spaces.
struct Field {
    std::string_view text;
    std::size_t column;
};

// A run of separators counts as one, so empty fields vanish: "0", two tabs and "512" give two
// fields. parse_scen_line then finds too few, and field_count_fault looks for the gap.
std::vector<Field> split_fields(std::string_view line)
{
    const bool tabs = line.find('\t') != std::string_view::npos;
    auto separator = [tabs](char c) { return tabs ? c == '\t' : c == ' '; };
    std::vector<Field> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && separator(line[at]))
            ++at;
        const std::size_t begin = at;
        while (at < line.size() && !separator(line[at]))
            ++at;
        if (at > begin)
            fields.push_back({line.substr(begin, at - begin), begin + 1});
    }
    return fields;
}

// In the order of the fields in a line: EmptyField's index picks a name here, and the loop in
// empty_tab_field is bound to the same nine.
const char* const SCEN_FIELD_NAMES[] = {"bucket",  "map",    "width",  "height", "start x",
                                        "start y", "goal x", "goal y", "length"};

struct EmptyField {
    std::size_t index;  // among the nine
    std::size_t column; // where it would begin, from 1
};

// The first of the nine fields that two tabs in a row (or a tab at either
// end) leave empty, which splitting on runs of tabs would hide.
std::optional<EmptyField> empty_tab_field(std::string_view line)
{
    if (line.find('\t') == std::string_view::npos)
        return std::nullopt;
    std::size_t begin = 0;
    // Each pass looks at one field, from `begin` to the next tab. For "0", two tabs and "512", the
    // second pass begins at index 2, finds a tab right there and returns index 1, the map, at
    // column 3. A tab that ends a line of fewer than nine fields leaves `begin` at the line's
    // size, which counts as an empty field in the same way.
    for (std::size_t index = 0; index < 9; ++index) {
        const std::size_t tab = line.find('\t', begin);
        const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
        if (end == begin)
            return EmptyField{index, begin + 1};
        if (tab == std::string_view::npos)
            return std::nullopt;
        begin = tab + 1;
    }
    return std::nullopt;
}

std::string base_name(std::string_view path)
{
    // Both slashes end a folder, so a list written with either kind gives the same name. A path
    // that ends with one gives an empty string, which parse_scen_line refuses.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Why a line has not its nine fields: the first one left empty between two
// tabs, or how many there are.
std::string field_count_fault(std::string_view line_text, std::size_t count, std::string_view file,
                              std::size_t line)
{
    if (const auto empty = empty_tab_field(line_text))
        return located(file, line, empty->column,
                       "the " + std::string(SCEN_FIELD_NAMES[empty->index]) + " field is empty");
    return located(file, line, 1,
                   "expected 9 fields (bucket, map, width, height, start x, start y, goal x, "
                   "goal y, length), found " +
                       std::to_string(count));
}

std::string folder_prefix(const std::string& path)
{
    // The slash stays on, so a name can be appended directly; a path without one gives an empty
    // prefix, the current folder.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Looks for the map beside the list, whatever folders its line names: "lists/arena.map.scen" with
// "town/arena.map" gives "lists/arena.map".
std::string map_path_for(const std::string& scen_path, std::string_view map_name)
{
    return folder_prefix(scen_path) + base_name(map_name);
}

Read<ScenProblem> parse_scen_line(const TextLines& text, std::string_view file, std::size_t line)
{
    using Result = Read<ScenProblem>;
    if (text.lines.empty() || text.lines[0].compare(0, 8, "version ") != 0)
        return Result::failure(
            located(file, 1, 1, "not a scenario list (the first line must read \"version N\")"));
    if (line < 2)
        return Result::failure(located(file, line, 0, "problems begin on line 2"));
    if (line > text.lines.size())
        return Result::failure(
            located(file, line, 0,
                    "no such line: the file has " + std::to_string(text.lines.size()) + " lines"));
    const std::string& content = text.lines[line - 1];
    const std::vector<Field> fields = split_fields(content);
    if (fields.size() != 9)
        return Result::failure(field_count_fault(content, fields.size(), file, line));
    if (base_name(fields[1].text).empty())
        return Result::failure(
            located(file, line, fields[1].column,
                    "the map field ends with '/': it names a folder, not a map"));

    static const char* const names[] = {"width",   "height", "start x",
                                        "start y", "goal x", "goal y"};
    int numbers[6] = {};
    // Fields 2 to 7 are the six numbers: i = 0 is the width, at least 1, and i = 2 the start's x,
    // at least 0. A coordinate equal to the map's width passes here and is refused by
    // problem_fault, which has the map to compare with.
    for (int i = 0; i < 6; ++i) {
        const Field& field = fields[2 + static_cast<std::size_t>(i)];
        const int low = i < 2 ? 1 : 0;
        const auto value = files::parse_int(field.text, low, MAX_GRID_SIDE);
        if (!value)
            return Result::failure(located(file, line, field.column,
                                           std::string(names[i]) + " must be a number from " +
                                               std::to_string(low) + " to " +
                                               std::to_string(MAX_GRID_SIDE)));
        numbers[i] = *value;
    }
    ScenProblem problem;
    problem.bucket = std::string(fields[0].text);
    problem.map_name = std::string(fields[1].text);
    problem.width = numbers[0];
    problem.height = numbers[1];
    problem.start = Position(numbers[2], numbers[3]);
    problem.target = Position(numbers[4], numbers[5]);
    problem.length = std::string(fields[8].text);
    problem.length_column = fields[8].column;
    return {problem, {}};
}

std::string problem_fault(const files::OctileMap& map, const ScenProblem& problem)
{
    const std::string size = std::to_string(map.width) + " x " + std::to_string(map.height);
    if (problem.width != map.width || problem.height != map.height)
        return "the line is for a " + std::to_string(problem.width) + " x " +
               std::to_string(problem.height) + " map; the map is " + size;
    for (const Position& cell : {problem.start, problem.target}) {
        // Asked before `blocked`, so that lookup is made only for cells inside the map. Negative
        // coordinates are not tested: parse_scen_line admits none.
        if (cell.x >= map.width || cell.y >= map.height)
            return "cell " + files::cell_text(cell.x, cell.y) + " lies outside the " + size +
                   " map";
        if (map.blocked.blocked(cell.x, cell.y))
            return "cell " + files::cell_text(cell.x, cell.y) + " is blocked on the map";
    }
    if (problem.start == problem.target)
        return "the start and the goal are the same cell " +
               files::cell_text(problem.start.x, problem.start.y);
    return {};
}

Read<Scenario> place_problem(files::OctileMap map, const ScenProblem& problem,
                             std::string_view scen_file, std::size_t line)
{
    // The check needs the whole map, so it comes before the map is moved into the scenario.
    const std::string fault = problem_fault(map, problem);
    if (!fault.empty())
        return Read<Scenario>::failure(located(scen_file, line, 0, fault));
    Scenario placed = scenario_map(std::move(map));
    placed.pstart = std::make_unique<Position>(problem.start);
    placed.ptarget = std::make_unique<Position>(problem.target);
    return {std::move(placed), {}};
}

ScenarioSource source_for_argument(const std::string& argument)
{
    // "NAME.scen:LINE", LINE digits: anything else is a file name as it is.
    const std::size_t colon = argument.rfind(':');
    // The colon is the last one, so earlier colons stay in the name. For "arena.map.scen:2" it is
    // at index 14 and the five characters before it are ".scen". At most nine digits are taken,
    // which keeps std::stoul from overflowing: 999999999 fits in 32 bits. With ten digits the
    // whole argument is a file name.
    if (colon != std::string::npos && colon >= 5 && argument.compare(colon - 5, 5, ".scen") == 0 &&
        colon + 1 < argument.size() &&
        argument.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        argument.size() - colon - 1 <= 9) {
        // Line 0 is a line too, one the reader refuses as it refuses line 1.
        const std::size_t line = std::stoul(argument.substr(colon + 1));
        return {argument.substr(0, colon), line, line == 0};
    }
    return {argument, 0};
}

// Returns the scenario and whether the file was in the program's own format; save_target_for uses
// that to choose between saving over the file and saving under a new name.
Read<LoadedScenario> load_scenario(const ScenarioSource& source)
{
    using Result = Read<LoadedScenario>;
    if (source.names_line()) {
        // The number becomes the line limit of the read, so it is capped before the file is
        // opened.
        if (source.scen_line > MAX_SCEN_LINE_NUMBER)
            return Result::failure(
                located(source.path, source.scen_line, 0,
                        "line numbers go up to " + std::to_string(MAX_SCEN_LINE_NUMBER)));
        // At least the version line, which is read before the line number.
        const std::size_t lines = std::max<std::size_t>(source.scen_line, 1);
        const files::TextLimits limits{MAX_SCEN_LINE, lines, true, lines};
        const auto scen = files::read_text_lines(source.path, limits);
        if (!scen.value)
            return Result::failure(scen.error);
        const auto problem = parse_scen_line(*scen.value, source.path, source.scen_line);
        if (!problem.value)
            return Result::failure(problem.error);
        // The map's text is let go before the scenario is made of it.
        auto map = files::read_octile_map(map_path_for(source.path, problem.value->map_name));
        if (!map.value)
            return Result::failure(map.error);
        auto placed =
            place_problem(std::move(*map.value), *problem.value, source.path, source.scen_line);
        if (!placed.value)
            return Result::failure(placed.error);
        return {LoadedScenario{std::move(*placed.value), false}, {}};
    }

    // The limits start as a grid file's; scenario_limits_after picks those for rows of numbers
    // once the first line shows the costs header.
    const auto text = files::read_text_lines(source.path, GRID_LIMITS, scenario_limits_after);
    if (!text.value)
        return Result::failure(text.error);
    // The content decides, not the name. A file that is neither kind ends in parse_scenario, whose
    // message lists the accepted headers.
    if (files::looks_like_map(*text.value)) {
        auto map = files::parse_octile_map(*text.value, source.path);
        if (!map.value)
            return Result::failure(map.error);
        return {LoadedScenario{scenario_map(std::move(*map.value)), false}, {}};
    }
    auto scenario = parse_scenario(*text.value, source.path);
    if (!scenario.value)
        return Result::failure(scenario.error);
    return {LoadedScenario{std::move(*scenario.value), true}, {}};
}

} // namespace pathmoor
