/*
 * Turns arbitrary bytes into parser runs and aborts the process when a result breaks a rule. The
 * bytes go through split_text_lines and then the format's parser, and check() looks at the outcome
 * of each stage: a refusal with a well-formed error ends the run quietly, a value lets it go on.
 * Scenarios, objects, costs and kinds that parse are then written, read back and compared, while
 * maps have their cells checked against their size and scen lines go on to place_problem. Nothing
 * is kept here from one call to the next, so a case can be replayed alone.
 */
#include "readers.hpp"

#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "formats/costs_file.hpp"
#include "formats/kinds_file.hpp"
#include "formats/objects_file.hpp"
#include "formats/scenario_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

namespace {

// Passed to the parsers as the file's name, so check() can demand that an error starts with
// "fuzzed:".
const char FILE_NAME[] = "fuzzed";

// Aborts rather than returning or throwing, since libFuzzer takes an abort as a crash and saves
// the input that led to it.
[[noreturn]] void fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz fault: %s: %s\n", what, detail.c_str());
    std::abort();
}

// An error is one line that begins with the file's name.
template <typename T>
bool check(const files::Read<T>& read)
{
    // An input may be refused: false only tells the caller to stop, and a fault is raised only
    // when the error text itself is malformed.
    if (read.value)
        return true;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (read.error.rfind(std::string(FILE_NAME) + ":", 0) != 0)
        fault("error without the file's name", read.error);
    if (read.error.find('\n') != std::string::npos)
        fault("error of more than one line", read.error);
    // A byte of the file that a terminal would act on is shown by value.
    for (const char c : read.error) {
        // The cast makes a byte such as 0xe9 compare as 233, above 0x7e, whether or not char is
        // signed. A line break would fail here too, but the test above names it more exactly.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            fault("error that echoes an unprintable byte", read.error);
    }
    return false;
}

// The line limits of the programs' scenario files.
const files::TextLimits GRID = pathmoor::SCENARIO_LIMITS;

} // namespace

void pathmoor_scenario(std::string_view bytes)
{
    const auto text = files::split_text_lines(bytes, FILE_NAME, GRID);
    if (!check(text))
        return;
    const auto scenario = pathmoor::parse_scenario(*text.value, FILE_NAME);
    if (!check(scenario))
        return;
    const std::string written = pathmoor::write_scenario(*scenario.value);
    const auto again =
        pathmoor::parse_scenario(*files::split_text_lines(written, FILE_NAME, GRID).value,
                                 FILE_NAME);
    // Compares the two written texts, not the input, so input laid out differently from the
    // writer's form is fine as long as that form is stable. The test of again.value must come
    // first, as the second operand dereferences it.
    if (!again.value || pathmoor::write_scenario(*again.value) != written)
        fault("a scenario written and read again changed", written);
}

void octile_map(std::string_view bytes)
{
    const auto text = files::split_text_lines(bytes, FILE_NAME, files::OCTILE_MAP_LIMITS);
    if (!check(text))
        return;
    const auto map = files::parse_octile_map(*text.value, FILE_NAME);
    if (!check(map))
        return;
    for (const files::MapCell& cell : map.value->blocked) {
        // Cells count from 0, so a map of width 4 takes x from 0 to 3; x equal to the width is
        // already outside.
        if (cell.x < 0 || cell.y < 0 || cell.x >= map.value->width || cell.y >= map.value->height)
            fault("a blocked cell outside the map",
                  std::to_string(cell.x) + "," + std::to_string(cell.y));
    }
}

// The first byte picks the line; the rest is the .scen file.
void scen_line(std::string_view bytes)
{
    // Without a first byte there is no line to pick, and bytes[0] on an empty view would be
    // undefined.
    if (bytes.empty())
        return;
    const std::size_t line = static_cast<unsigned char>(bytes[0]) % 8;
    bytes.remove_prefix(1);
    const files::TextLimits limits{pathmoor::MAX_SCEN_LINE, std::max<std::size_t>(line, 1), true,
                                   line};
    const auto text = files::split_text_lines(bytes, FILE_NAME, limits);
    if (!check(text))
        return;
    const auto problem = pathmoor::parse_scen_line(*text.value, FILE_NAME, line);
    if (!check(problem))
        return;
    // The map is made to the problem's own width and height instead of being read from a file, so
    // the two sizes agree when place_problem compares the problem with it.
    files::OctileMap map;
    map.width = problem.value->width;
    map.height = problem.value->height;
    map.blocked = files::CellBitmap(map.width, map.height);
    // The answer is dropped on purpose: placing may fail, but the error must still pass check().
    check(pathmoor::place_problem(map, *problem.value, FILE_NAME, line));
}

void heatloom_objects(std::string_view bytes)
{
    // One line more than the objects allowed, for the header line that opens the file.
    const files::TextLimits limits{256, heatloom::MAX_OBJECT_LINES + 1};
    const auto text = files::split_text_lines(bytes, FILE_NAME, limits);
    if (!check(text))
        return;
    const auto placements = heatloom::parse_objects(*text.value, FILE_NAME);
    if (!check(placements))
        return;
    heatloom::Presets presets;
    heatloom::InfluenceMap map;
    heatloom::size_to_window(map, heatloom::INIT_WINDOW_WIDTH, heatloom::INIT_WINDOW_HEIGHT);
    // The round trip runs through the map: what is written below comes from its objects and walls,
    // not from the parsed placements, so a placement lost or altered by put_objects shows up in
    // the comparison too.
    heatloom::put_objects(map, *placements.value, presets);
    const std::string written = heatloom::write_objects(map.objects, map.walls, presets);
    const auto again =
        heatloom::parse_objects(*files::split_text_lines(written, FILE_NAME, limits).value,
                                FILE_NAME);
    if (!again.value || *again.value != *placements.value)
        fault("objects written and read again changed", written);
}

// The first byte picks the bounds: a small map's or the format's own.
void pathmoor_costs(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // Only the lowest bit counts: '1' (49) picks the 5 by 3 map, '0' (48) the largest grid.
    const bool small_map = (static_cast<unsigned char>(bytes[0]) & 1) != 0;
    bytes.remove_prefix(1);
    const pathmoor::CostBounds bounds =
        small_map ? pathmoor::CostBounds{5, 3, true}
                  : pathmoor::CostBounds{pathmoor::MAX_GRID_SIDE, pathmoor::MAX_GRID_SIDE, false};
    const auto text = files::split_text_lines(bytes, FILE_NAME, pathmoor::COSTS_LIMITS);
    if (!check(text))
        return;
    const auto costs = pathmoor::parse_costs(*text.value, FILE_NAME, bounds);
    if (!check(costs))
        return;
    for (const auto& [cell, cost] : *costs.value) {
        // The range is tested negated so that a NaN, for which both comparisons are false, faults
        // as well. The lower end is excluded: a cell at exactly MIN_CELL_COST must not appear in
        // the parsed costs.
        if (cell.x < 0 || cell.y < 0 || cell.x >= bounds.width || cell.y >= bounds.height ||
            !(cost > pathmoor::MIN_CELL_COST && cost <= pathmoor::MAX_CELL_COST))
            fault("a cost out of bounds", std::to_string(cell.x) + "," + std::to_string(cell.y));
    }
    // write_cost_rows gives the rows alone, so the header has to be put in front before
    // parse_costs can read the text.
    const std::string written =
        std::string(pathmoor::COSTS_HEADER) + "\n" + pathmoor::write_cost_rows(*costs.value);
    const auto again = pathmoor::parse_costs(
        *files::split_text_lines(written, FILE_NAME, pathmoor::COSTS_LIMITS).value, FILE_NAME,
        bounds);
    // Both the cells and the text must match; the empty case is tested first because the other
    // operands dereference again.value.
    if (!again.value || *again.value != *costs.value ||
        std::string(pathmoor::COSTS_HEADER) + "\n" + pathmoor::write_cost_rows(*again.value) !=
            written)
        fault("costs written and read again changed", written);
}

// A kinds file read, written and read again gives the same bytes, and its
// kinds meet the table length rule, so an object of each reads only entries
// its table has.
void heatloom_kinds(std::string_view bytes)
{
    const auto text = files::split_text_lines(bytes, FILE_NAME, heatloom::KINDS_LIMITS);
    if (!check(text))
        return;
    auto kinds = heatloom::parse_kinds(*text.value, FILE_NAME);
    if (!check(kinds))
        return;
    for (std::size_t i = 0; i < kinds.value->size(); ++i) {
        const heatloom::ObjectType& kind = kinds.value->at(i);
        // Must hold before the map below is updated, since Update() works with these tables.
        if (kind.influence_value.size() <
            heatloom::table_length_needed(kind.influence_size, kind.influence_prop_type))
            fault("a kind shorter than its table length rule", kind.name);
    }
    const std::string written = heatloom::write_kinds(*kinds.value);
    const auto again = heatloom::parse_kinds(
        *files::split_text_lines(written, FILE_NAME, heatloom::KINDS_LIMITS).value, FILE_NAME);
    if (!again.value || heatloom::write_kinds(*again.value) != written)
        fault("kinds written and read again changed", written);
    heatloom::InfluenceMap map;
    heatloom::size_to_window(map, heatloom::INIT_WINDOW_WIDTH, heatloom::INIT_WINDOW_HEIGHT);
    // The diagonal gives each kind a cell of its own, kind 0 at 0,0 and kind 1 at 1,1, so none
    // replaces another. The objects are built with pointers into kinds, which must not be resized
    // while the map is in use.
    for (std::size_t i = 0; i < kinds.value->size(); ++i)
        map.objects[{int(i), int(i)}] = heatloom::Object(int(i), int(i), &kinds.value->at(i));
    // No result is compared; the run itself is the test, in which a sanitizer build would report a
    // read past a table's end.
    map.Update();
}

} // namespace fuzz
