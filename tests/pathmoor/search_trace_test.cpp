// The trace files of --posthoc, read back line by line by a strict reader of
// their one event shape and held to the search itself: the order of its
// closed list, its console lines and, for the small example, every byte.

#include "formats/search_trace.hpp"
#include "search/search.hpp"
#include "text_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using AStar::MoveRule;
using AStar::Position;
using AStar::SearchState;

namespace {

// Runs a traced search and an untraced twin on the same grid, then checks the trace against the
// twin. read_events parses the file, console_changes picks the matching lines out of the console
// text, and check_against_search walks the events in order while tracking which cell is being
// expanded. Two further tests pin down one re-parented cell and the full text of a 2 x 2 search.
struct Event {
    std::string type;
    long long id;
    std::optional<long long> parent;
    int x, y;
    double g, h, f;
};

// Both the reader and the byte-for-byte test build on this text, so a change to what the writer
// puts before the events must be made here too.
const char VIEW_AND_HEADER[] =
    "version: 1.4.0\n"
    "views:\n"
    "  main:\n"
    "    - $: rect\n"
    "      width: 1\n"
    "      height: 1\n"
    "      x: ${{ $.x }}\n"
    "      y: ${{ $.y }}\n"
    "      fill: ${{ color[$.type] }}\n"
    "      clear: false\n"
    "events:\n";

// The events of a trace file; a line of any other shape fails the test.
std::vector<Event> read_events(const std::string& text)
{
    EXPECT_EQ(text.rfind(VIEW_AND_HEADER, 0), 0U) << text;
    // regex_match needs the whole line to fit, so extra fields or spaces are refused. Ids and
    // coordinates admit no minus sign; g, h and f may have exponents, as in 1e-05, but not inf or
    // nan.
    const std::regex shape(R"(  - \{ type: ([a-z]+), id: (\d+), pId: (\d+|null), x: (\d+), )"
                           R"(y: (\d+), g: ([-+.e\d]+), h: ([-+.e\d]+), f: ([-+.e\d]+) \})");
    std::vector<Event> events;
    const auto lines = split_lines(text.substr(std::string(VIEW_AND_HEADER).size()));
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, shape)) {
            ADD_FAILURE() << "not an event line: " << line;
            continue;
        }
        const auto number = [&m](int i) { return std::stod(m[i].str()); };
        events.push_back({m[1].str(), std::stoll(m[2].str()),
                          m[3] == "null" ? std::nullopt : std::optional(std::stoll(m[3].str())),
                          std::stoi(m[4].str()), std::stoi(m[5].str()), number(6), number(7),
                          number(8)});
    }
    return events;
}

// N is the row length used to number cells. Cases that stop after blocked get corner cutting and
// an empty cost list.
struct Scenario {
    const char* name;
    int N, M;
    Position start, target;
    std::list<Position> blocked;
    MoveRule rule = MoveRule::CornerCutting;
    std::vector<double> costs{};
};

// The values line the console prints for a tile: six digits.
std::string values_line(double g, double h, double f)
{
    // A fresh stream prints six significant digits, so 1.4142135623730951 becomes 1.41421 and an
    // event's longer value can be compared with the console as text.
    std::ostringstream line;
    line << "G H F = " << g << " " << h << " " << f;
    return line.str();
}

// The console lines of an opened or re-parented neighbour, in order, with
// their values lines: what the generating and updating events must match.
std::vector<std::string> console_changes(const std::string& console)
{
    const auto lines = split_lines(console);
    std::vector<std::string> changes;
    // The bound keeps lines[i + 1] in range and copes with an empty console, where size() - 1
    // would wrap round.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "not in open list")
            changes.push_back("generating " + lines[i + 1]);
        if (lines[i] == "changing parent")
            changes.push_back("updating " + lines[i + 1]);
    }
    return changes;
}

void check_against_search(const Scenario& s, double weight)
{
    SearchState traced(s.start, s.target, s.N, s.M, s.blocked, weight, s.rule, s.costs);
    std::ostringstream console;
    std::ostringstream file;
    // The writer runs the search to its end itself, so traced is passed in unstepped. A failed
    // ASSERT leaves only this function; the caller goes on to its next case.
    ASSERT_TRUE(pathmoor::write_search_trace(traced, s.start, console, file));
    SearchState plain(s.start, s.target, s.N, s.M, s.blocked, weight, s.rule, s.costs);
    std::ostringstream plain_console;
    plain.run_to_end(plain_console);
    EXPECT_EQ(console.str(), plain_console.str()) << "writing the file changed the console";

    const std::vector<Event> events = read_events(file.str());
    ASSERT_GE(events.size(), 2U);
    // Cells are numbered row by row: in a grid 4 wide, (1, 1) is 1 * 4 + 1 = 5. The cast comes
    // first so that the product is computed in long long.
    const auto number = [&s](int x, int y) { return static_cast<long long>(y) * s.N + x; };
    EXPECT_EQ(events[0].type, "source");
    EXPECT_EQ(events[0].id, number(s.start.x, s.start.y));
    EXPECT_EQ(events[1].type, "destination");
    EXPECT_EQ(events[1].id, number(s.target.x, s.target.y));

    std::vector<Position> expanded;
    std::vector<std::string> changes;
    // Set from a cell's expanding event to its closing one. It is an optional because 0 is a real
    // id, that of (0, 0), and could not stand for none.
    std::optional<long long> open_expansion;
    for (std::size_t i = 2; i < events.size(); ++i) {
        const Event& e = events[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.id, number(e.x, e.y));
        if (e.type == "expanding") {
            EXPECT_FALSE(open_expansion) << "an expansion began inside another";
            open_expansion = e.id;
            expanded.emplace_back(e.x, e.y);
        } else if (e.type == "generating" || e.type == "updating") {
            ASSERT_TRUE(open_expansion) << "a neighbour outside an expansion";
            EXPECT_EQ(e.parent, open_expansion) << "its parent is the cell expanded";
            changes.push_back(e.type + " " + values_line(e.g, e.h, e.f));
        } else if (e.type == "closing") {
            EXPECT_EQ(open_expansion, std::optional(e.id));
            open_expansion.reset();
        } else {
            // A type not handled above must be the one end event in last place, so a second source
            // or destination fails here too.
            EXPECT_EQ(e.type, "end");
            EXPECT_EQ(i, events.size() - 1);
        }
    }
    EXPECT_FALSE(open_expansion);
    EXPECT_EQ(events.back().type == "end", plain.found());
    if (plain.found()) {
        const AStar::Tile& target = plain.target_tile();
        // An exact comparison, unlike the six-digit one for changes: a value rounded by the writer
        // would fail here.
        EXPECT_EQ(events.back().g, target.G) << "17 digits read back as the same double";
        EXPECT_EQ(events.back().f, target.F);
    }
    std::vector<Position> closed;
    for (const auto& entry : plain.closed_list())
        closed.push_back(entry.pos);
    EXPECT_EQ(expanded, closed) << "expansions in the order the search closed its cells";
    EXPECT_EQ(changes, console_changes(plain_console.str()));
}

TEST(TraceFile, FollowsTheSearchEventByEvent)
{
    // S... / ..## / ...T: (2, 0), opened from (1, 1), gets (1, 0) as a
    // cheaper parent.
    const Scenario scenarios[] = {
        {"open 2 x 2", 2, 2, {0, 0}, {1, 1}, {}},
        {"a re-parented cell", 4, 3, {0, 0}, {3, 2}, {{2, 1}, {3, 1}}},
        {"no path: the target walled in", 4, 4, {0, 0}, {3, 3}, {{2, 2}, {3, 2}, {2, 3}}},
        {"no corner cutting, with costs",
         3,
         3,
         {0, 0},
         {2, 2},
         {{1, 1}},
         MoveRule::NoCornerCutting,
         {1, 2, 1, 5, 1, 1, 1, 1, 1}},
        {"start on the target", 1, 1, {0, 0}, {0, 0}, {}},
    };
    // In the walled-in case all three neighbours of (3, 3) are blocked, so the target is not found
    // and the trace must finish without an end event.
    for (const Scenario& s : scenarios) {
        for (const double weight : {1.0, 10.0}) {
            SCOPED_TRACE(std::string(s.name) + " at weight " + std::to_string(weight));
            check_against_search(s, weight);
        }
    }
}

TEST(TraceFile, ReParentedCellIsAnUpdatingEventWithItsNewValues)
{
    SearchState state({0, 0}, {3, 2}, 4, 3, {{2, 1}, {3, 1}}, 1.0);
    std::ostringstream console;
    std::ostringstream file;
    ASSERT_TRUE(pathmoor::write_search_trace(state, {0, 0}, console, file));
    std::vector<Event> updates;
    for (const Event& e : read_events(file.str())) {
        if (e.type == "updating")
            updates.push_back(e);
    }
    // ASSERT rather than EXPECT, since the lines below index updates[0].
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0].id, 2);                      // (2, 0)
    EXPECT_EQ(updates[0].parent, std::optional(1LL)); // from (1, 1) to (1, 0)
    // Through (1, 1) the cell cost two diagonals, about 2.828; through (1, 0) it costs two
    // straight steps.
    EXPECT_EQ(updates[0].g, 2.0);
    EXPECT_EQ(updates[0].h, std::sqrt(5.0));
}

TEST(TraceFile, TheSmallExampleByteForByte)
{
    SearchState state({0, 0}, {1, 1}, 2, 2, {}, 1.0);
    std::ostringstream console;
    std::ostringstream file;
    ASSERT_TRUE(pathmoor::write_search_trace(state, {0, 0}, console, file));
    // Shared by the four lines about the target after the header events: generated, expanded,
    // closed and end.
    const std::string diagonal = "g: 1.4142135623730951, h: 0, f: 1.4142135623730951 }\n";
    // Cells 2 and 1 are generated with f 2, but the target's 1.414 is lower, so it is expanded
    // next and those two stay open.
    EXPECT_EQ(file.str(),
              std::string(VIEW_AND_HEADER) +
                  "  - { type: source, id: 0, pId: null, x: 0, y: 0, g: 0, h: 0, f: 0 }\n"
                  "  - { type: destination, id: 3, pId: null, x: 1, y: 1, g: 0, h: 0, f: 0 }\n"
                  "  - { type: expanding, id: 0, pId: null, x: 0, y: 0, g: 0, h: 0, f: 0 }\n"
                  "  - { type: generating, id: 2, pId: 0, x: 0, y: 1, g: 1, h: 1, f: 2 }\n"
                  "  - { type: generating, id: 1, pId: 0, x: 1, y: 0, g: 1, h: 1, f: 2 }\n"
                  "  - { type: generating, id: 3, pId: 0, x: 1, y: 1, " +
                  diagonal +
                  "  - { type: closing, id: 0, pId: null, x: 0, y: 0, g: 0, h: 0, f: 0 }\n"
                  "  - { type: expanding, id: 3, pId: 0, x: 1, y: 1, " +
                  diagonal + "  - { type: closing, id: 3, pId: 0, x: 1, y: 1, " + diagonal +
                  "  - { type: end, id: 3, pId: 0, x: 1, y: 1, " + diagonal);
    // The weight is written without trailing zeros, and a directory in the stem is kept.
    EXPECT_EQ(pathmoor::search_trace_name("out/run", 1.0), "out/run-w1.trace.yaml");
    EXPECT_EQ(pathmoor::search_trace_name("run", 10.0), "run-w10.trace.yaml");
    EXPECT_EQ(pathmoor::search_trace_name("run", 2.5), "run-w2.5.trace.yaml");
}

} // namespace
