// A seeded storm of real X input against the path-search workbench: clicks
// and drags of all three buttons anywhere in the editor, the digit keys, H
// and T (the searches' estimate and tie rule), Return and random other keys, resizes from 1 x 1 to
// 1600 x 1200, and in the viewers Space bursts, stray keys and clicks, and closes at random
// moments, so that searches are launched, stepped, finished and aborted
// many times. The storm keeps its own copy of the scenario, which tells what
// every search must print; resident memory must not grow with the work
// done; and afterwards a scripted search still prints exactly what it should.

#include "app_fixture.hpp"
#include "reference_search.hpp"
#include "storm.hpp"
#include "text_lines.hpp"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace e2e;
using storm::Point;

constexpr int CELL = 70;
using Cell = std::pair<int, int>; // column, row

std::string cell_text(const Cell& cell)
{
    return "(" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")";
}

// The editor's scenario as the storm's input has left it.
struct Scenario {
    std::optional<Cell> start, target;
    std::set<Cell> blocked;
    int kind = 3; // what a left click places: 1 start, 2 target, 3 blocked
    // What H and T have chosen for the searches.
    AStar::Estimate estimate = AStar::Estimate::Euclidean;
    AStar::TieRule ties = AStar::TieRule::Position;

    void left_click(const Cell& cell)
    {
        if (start == cell)
            start.reset();
        if (target == cell)
            target.reset();
        blocked.erase(cell);
        if (kind == 1)
            start = cell;
        else if (kind == 2)
            target = cell;
        else
            blocked.insert(cell);
    }

    // True if something was removed.
    bool right_click(const Cell& cell)
    {
        if (start == cell) {
            start.reset();
            return true;
        }
        if (target == cell) {
            target.reset();
            return true;
        }
        return blocked.erase(cell) != 0;
    }

    std::vector<Cell> occupied() const
    {
        std::vector<Cell> cells(blocked.begin(), blocked.end());
        if (start)
            cells.push_back(*start);
        if (target)
            cells.push_back(*target);
        return cells;
    }
};

// A search area: the scenario's bounding box, renumbered from its top-left.
struct Area {
    int columns = 0, rows = 0;
    Cell start, target;
    std::set<Cell> blocked;
};

Area area_of(const Scenario& scenario)
{
    const std::vector<Cell> cells = scenario.occupied();
    int left = cells.front().first, right = left, top = cells.front().second, bottom = top;
    for (const Cell& cell : cells) {
        left = std::min(left, cell.first);
        right = std::max(right, cell.first);
        top = std::min(top, cell.second);
        bottom = std::max(bottom, cell.second);
    }
    auto shifted = [&](const Cell& cell) { return Cell{cell.first - left, cell.second - top}; };
    Area area{right - left + 1,
              bottom - top + 1,
              shifted(*scenario.start),
              shifted(*scenario.target),
              {}};
    for (const Cell& cell : scenario.blocked)
        area.blocked.insert(shifted(cell));
    return area;
}

// What one search must print: the trace of each expansion in turn, then the
// path line (if the target is reached) and the count line, as the plain
// search the program's search is held to prints them.
struct ExpectedSearch {
    std::vector<std::vector<std::string>> expansions;
    std::vector<std::string> report;
};

ExpectedSearch expected_search(const Area& area, AStar::SearchSettings search_settings)
{
    std::list<AStar::Position> blocked;
    for (const Cell& cell : area.blocked)
        blocked.emplace_back(cell.first, cell.second);
    reference::ReferenceSearch search({area.start.first, area.start.second},
                                      {area.target.first, area.target.second}, area.columns,
                                      area.rows, blocked, search_settings);
    ExpectedSearch result;
    while (!search.ended()) {
        std::ostringstream trace;
        search.expand(trace);
        result.expansions.push_back(split_lines(trace.str()));
    }
    std::ostringstream end;
    search.report(end);
    result.report = split_lines(end.str());
    return result;
}

// What one viewer printed, and how many Space presses it was sent.
struct SearchRun {
    Area area;
    AStar::SearchSettings search;
    std::vector<std::string> lines;
    long spaces = 0;

    bool finished() const
    {
        for (const std::string& line : lines) {
            if (line.rfind("total nodes expanded: ", 0) == 0)
                return true;
        }
        return false;
    }
};

std::string describe(const SearchRun& run)
{
    std::ostringstream text;
    text << "search with weight " << run.search.weight << ", "
         << AStar::estimate_name(run.search.estimate) << ", ties "
         << AStar::tie_rule_name(run.search.ties) << " on " << run.area.columns << " x "
         << run.area.rows << " cells from " << cell_text(run.area.start) << " to "
         << cell_text(run.area.target) << ", blocked:";
    for (const Cell& cell : run.area.blocked)
        text << " " << cell_text(cell);
    text << "; " << run.spaces << " Space presses, " << run.lines.size() << " lines printed";
    return text.str();
}

// The path line must run from the start to the target through free cells of
// the area, one step to one of the eight neighbours at a time.
void check_path_line(const std::string& line, const Area& area)
{
    std::vector<Cell> path;
    std::string rebuilt;
    for (size_t at = 0; at < line.size();) {
        Cell cell;
        if (std::sscanf(line.c_str() + at, "(%d, %d)", &cell.first, &cell.second) != 2)
            break;
        path.push_back(cell);
        rebuilt += (rebuilt.empty() ? "" : " -> ") + cell_text(cell);
        at = line.find(" -> ", at);
        at = at == std::string::npos ? line.size() : at + 4;
    }
    ASSERT_EQ(rebuilt, line) << "malformed path line";
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), area.start) << "the path does not start at the start";
    EXPECT_EQ(path.back(), area.target) << "the path does not end at the target";
    for (size_t i = 0; i < path.size(); ++i) {
        const Cell& cell = path[i];
        EXPECT_TRUE(cell.first < area.columns && cell.second < area.rows)
            << cell_text(cell) << " lies outside the area";
        EXPECT_EQ(area.blocked.count(cell), 0U) << "the path crosses blocked " << cell_text(cell);
        if (i > 0) {
            const int dx = std::abs(cell.first - path[i - 1].first);
            const int dy = std::abs(cell.second - path[i - 1].second);
            EXPECT_TRUE(std::max(dx, dy) == 1)
                << "step " << i << " from " << cell_text(path[i - 1]) << " to " << cell_text(cell)
                << " is no move to a neighbour";
        }
    }
}

struct Figures {
    long launched = 0, finished = 0, aborted = 0, refused = 0;
    long expansions = 0, longest = 0, placed = 0, removed = 0, resizes = 0;
};

// Where two console transcripts part, for failure messages.
std::string first_difference(const std::vector<std::string>& seen,
                             const std::vector<std::string>& wanted)
{
    size_t i = 0;
    while (i < seen.size() && i < wanted.size() && seen[i] == wanted[i])
        ++i;
    std::ostringstream text;
    text << "line " << i + 1 << ": printed "
         << (i < seen.size() ? "\"" + seen[i] + "\"" : std::string("nothing")) << ", expected "
         << (i < wanted.size() ? "\"" + wanted[i] + "\"" : std::string("nothing"));
    return text.str();
}

// Checks what one search printed against what it must print: a finished
// search the whole trace, the path line if there is a path, and the count
// line last, counting the expansions traced; a search closed early the
// trace of its first k expansions and nothing else. No search expands more
// nodes than it was sent Space presses.
void check_run(const SearchRun& run, Figures& figures)
{
    SCOPED_TRACE(describe(run));
    const ExpectedSearch expected = expected_search(run.area, run.search);
    const long needed = static_cast<long>(expected.expansions.size());
    if (run.finished()) {
        ++figures.finished;
        figures.expansions += needed;
        figures.longest = std::max(figures.longest, needed);
        std::vector<std::string> all;
        for (const auto& expansion : expected.expansions)
            all.insert(all.end(), expansion.begin(), expansion.end());
        all.insert(all.end(), expected.report.begin(), expected.report.end());
        EXPECT_TRUE(run.lines == all) << first_difference(run.lines, all);
        EXPECT_EQ(run.lines.back(), "total nodes expanded: " + std::to_string(needed))
            << "the count line is not last or differs from the expansions traced";
        if (expected.report.size() == 2)
            check_path_line(run.lines[run.lines.size() - 2], run.area);
        EXPECT_LE(needed, run.spaces) << "more expansions than Space presses";
        return;
    }
    ++figures.aborted;
    // The fewest expansions whose trace is what was printed.
    std::vector<std::string> trace;
    long expansions = 0;
    while (trace.size() < run.lines.size() && expansions < needed) {
        const auto& next = expected.expansions[static_cast<size_t>(expansions++)];
        trace.insert(trace.end(), next.begin(), next.end());
    }
    EXPECT_TRUE(trace == run.lines)
        << "the search closed early printed more or other than the trace of its first "
        << expansions << " expansions: " << first_difference(run.lines, trace);
    EXPECT_LE(expansions, run.spaces) << "more expansions than Space presses";
    figures.expansions += expansions;
}

class StormPathmoor : public AppFixture {
protected:
    StormPathmoor() : AppFixture(PATHMOOR_BIN, "Pathmoor!", CELL) {}

    Window editor() const { return main_window_; }

    static Cell cell_at(Point p) { return {p.x / CELL, p.y / CELL}; }

    // One click or drag of a random button somewhere in the editor; the
    // press is what counts.
    void click_in_editor(storm::Sender& send, Scenario& scenario, Figures& figures, bool drag)
    {
        const Point at = send.random_point(editor());
        send.move(editor(), at);
        const unsigned button =
            send.pick(std::vector<unsigned>{LEFT_BUTTON, LEFT_BUTTON, LEFT_BUTTON, RIGHT_BUTTON,
                                            RIGHT_BUTTON, MIDDLE_BUTTON});
        send.press(button);
        // A drag with the middle button pans the view, which the storm's
        // model of clicks leaves out: the middle button only clicks.
        if (drag && button != MIDDLE_BUTTON) {
            for (int step = send.uniform(1, 6); step > 0; --step) {
                xdriver::sleep_for(Millis(send.uniform(2, 20)));
                send.move(editor(), send.random_point(editor()));
            }
        } else {
            xdriver::sleep_for(Millis(send.uniform(0, 40)));
        }
        send.release(button);
        if (button == LEFT_BUTTON) {
            scenario.left_click(cell_at(at));
            ++figures.placed;
        } else if (button == RIGHT_BUTTON && scenario.right_click(cell_at(at))) {
            ++figures.removed;
        }
    }

    // Stray input in a viewer: keys that mean nothing there, clicks, drags,
    // pointer motion and now and then a resize.
    void stray_input_in_viewer(storm::Sender& send, Window viewer, Figures& figures)
    {
        const int action = send.uniform(0, 99);
        if (action < 40) {
            const std::vector<xdriver::KeySym> keys = {XK_Escape, XK_Return, XK_1,
                                                       XK_2,      XK_3,      XK_KP_1};
            send.key(send.chance(0.5) ? send.pick(keys) : send.pick(viewer_stray_keys_),
                     Millis(send.uniform(2, 40)));
        } else if (action < 70) {
            send.move(viewer, send.random_point(viewer));
            const unsigned button =
                send.pick(std::vector<unsigned>{LEFT_BUTTON, RIGHT_BUTTON, MIDDLE_BUTTON});
            send.press(button);
            if (button != MIDDLE_BUTTON && send.chance(0.3))
                send.move(viewer, send.random_point(viewer));
            send.release(button);
        } else if (action < 92) {
            send.move(viewer, send.random_point(viewer));
        } else {
            send.resize(viewer, send.random_size());
            ++figures.resizes;
        }
    }

    // Return has been pressed on a scenario with a start and a target: the
    // two viewers, each stepped to its end or closed at a random moment.
    void run_searches(storm::Sender& send, const Scenario& scenario, Figures& figures)
    {
        const storm::Sender::Substream own_stream(send);
        const Area area = area_of(scenario);
        std::vector<SearchRun> runs;
        Window previous = 0;
        for (const double weight : {1.0, 10.0}) {
            const AStar::SearchSettings search{weight, scenario.estimate, scenario.ties};
            const Window viewer = new_window({editor(), previous});
            ASSERT_NE(viewer, 0UL) << "no viewer opened for the search with weight " << weight;
            ASSERT_TRUE(x_->wait_focused(viewer, patience_)) << "the viewer took no focus";
            ++figures.launched;
            // The previous search has printed all it will before this
            // window was made.
            const auto earlier = app_->available_lines();
            if (runs.empty()) {
                ASSERT_TRUE(earlier.empty()) << "a line before any search: " << earlier.front();
            } else {
                runs.back().lines.insert(runs.back().lines.end(), earlier.begin(), earlier.end());
            }

            SearchRun run{area, search, {}, 0};
            const long needed = static_cast<long>(expected_search(area, search).expansions.size());
            // Either step to the end and a little beyond, or close after a
            // random number of presses, even in the middle of a burst.
            const bool to_the_end = send.chance(0.55);
            const long close_after = to_the_end ? -1 : send.uniform(0, static_cast<int>(needed));
            long extra_after_end = send.uniform(0, 6);
            for (;;) {
                const auto fresh = app_->available_lines();
                run.lines.insert(run.lines.end(), fresh.begin(), fresh.end());
                if (!to_the_end && run.spaces >= close_after)
                    break;
                if (to_the_end && run.finished() && extra_after_end-- <= 0)
                    break;
                ASSERT_LE(run.spaces, 4 * needed + 200)
                    << "the search never ended: " << describe(run);
                if (send.chance(0.7)) {
                    const int burst = send.uniform(1, 12);
                    for (int i = 0; i < burst; ++i) {
                        send.key(XK_space, Millis(send.uniform(1, 10)));
                        ++run.spaces;
                        if (!to_the_end && run.spaces >= close_after)
                            break;
                        xdriver::sleep_for(Millis(send.uniform(0, 35)));
                    }
                } else {
                    stray_input_in_viewer(send, viewer, figures);
                }
            }
            send.close(viewer);
            ASSERT_TRUE(x_->wait_not_viewable(viewer, patience_)) << "the viewer did not close";
            runs.push_back(run);
            previous = viewer;
        }
        ASSERT_TRUE(x_->wait_viewable(editor(), patience_)) << "the editor did not come back";
        ASSERT_TRUE(x_->wait_focused(editor(), patience_)) << "the editor took no focus";
        const auto last = app_->available_lines();
        runs.back().lines.insert(runs.back().lines.end(), last.begin(), last.end());
        for (const SearchRun& done : runs)
            ASSERT_NO_FATAL_FAILURE(check_run(done, figures));
    }

    // Removes everything in the scenario with right clicks, the editor made
    // large enough that every cell the storm reached lies on the screen (a
    // corner of each: the whole cell need not), and checks that the editor
    // agrees nothing is left.
    void clear_scenario(Scenario& scenario)
    {
        x_->resize(editor(), 1600, 1200);
        ASSERT_TRUE(x_->wait_size(editor(), 1600, 1200));
        for (const Cell& cell : scenario.occupied())
            x_->click(editor(), cell.first * CELL + 5, cell.second * CELL + 5, RIGHT_BUTTON,
                      Millis(5));
        scenario.start.reset();
        scenario.target.reset();
        scenario.blocked.clear();
        x_->tap_key(XK_Return);
        expect_lines({"no starting point"});
    }

    // Memory in a state that the work done does not change: an empty
    // scenario, the editor at 400 x 300.
    void sample_cleared_memory(storm::Sender& send, Scenario& scenario,
                               std::vector<storm::MemorySample>& samples)
    {
        ASSERT_NO_FATAL_FAILURE(clear_scenario(scenario));
        samples.push_back(storm::settled_memory(send, *x_, *app_, editor()));
        std::cout << "memory " << storm::describe(samples.back()) << std::endl;
    }

    std::vector<xdriver::KeySym> other_keys_ = [] {
        auto keys = storm::unbound_keys();
        keys.push_back(XK_space); // nothing in the editor
        return keys;
    }();
    // In a viewer Space steps (the storm counts its own presses of it), the
    // arrows, Home and End walk the search and C and D show panels, which
    // the storm's model of a search and its pictures leave out.
    std::vector<xdriver::KeySym> viewer_stray_keys_ = [this] {
        const std::vector<xdriver::KeySym> viewer_keys = {XK_space, XK_Left, XK_Right, XK_Home,
                                                          XK_End,   XK_c,    XK_d};
        std::vector<xdriver::KeySym> keys;
        for (const xdriver::KeySym key : other_keys_)
            if (std::find(viewer_keys.begin(), viewer_keys.end(), key) == viewer_keys.end())
                keys.push_back(key);
        return keys;
    }();
};

// The worked example's two searches, as the console must show them.
std::vector<std::string> worked_example_output()
{
    std::vector<std::string> lines;
    for (const std::string straight : {"1 1 2", "1 10 11"}) {
        const std::vector<std::string> search = {"not in open list", "G H F = " + straight,
                                                 "not in open list", "G H F = " + straight,
                                                 "not in open list", "G H F = 1.41421 0 1.41421",
                                                 "in open list",     "G H F = " + straight,
                                                 "in open list",     "G H F = " + straight,
                                                 "(0, 0) -> (1, 1)", "total nodes expanded: 2"};
        lines.insert(lines.end(), search.begin(), search.end());
    }
    return lines;
}

TEST_F(StormPathmoor, SeededInputStorm)
{
    storm::Sender send(*x_, storm::seed());
    Scenario scenario;
    Figures figures;
    std::vector<storm::MemorySample> samples;

    while (send.events() < storm::event_goal()) {
        if (storm::sample_due(samples, send.events())) {
            ASSERT_NO_FATAL_FAILURE(sample_cleared_memory(send, scenario, samples));
        }
        const int action = send.uniform(0, 99);
        if (action < 40) {
            click_in_editor(send, scenario, figures, false);
        } else if (action < 48) {
            click_in_editor(send, scenario, figures, true);
        } else if (action < 60) {
            send.move(editor(), send.random_point(editor()));
        } else if (action < 68) {
            const xdriver::KeySym key = send.pick(storm::DIGIT_KEYS);
            send.key(key, Millis(send.uniform(2, 40)));
            scenario.kind = storm::digit_of(key);
        } else if (action < 71) {
            const bool estimate = send.chance(0.5);
            send.key(estimate ? XK_h : XK_t, Millis(send.uniform(2, 40)));
            if (estimate)
                scenario.estimate = AStar::next_estimate(scenario.estimate);
            else
                scenario.ties = AStar::next_tie_rule(scenario.ties);
        } else if (action < 84) {
            send.key(send.pick(other_keys_), Millis(send.uniform(2, 40)));
        } else if (action < 95) {
            send.resize(editor(), send.random_size());
            ++figures.resizes;
            xdriver::sleep_for(Millis(send.uniform(0, 40)));
        } else {
            send.key(XK_Return, Millis(send.uniform(2, 40)));
            if (scenario.start && scenario.target) {
                ASSERT_NO_FATAL_FAILURE(run_searches(send, scenario, figures));
            } else {
                const auto line = app_->read_line(patience_);
                ASSERT_TRUE(line.has_value()) << "Return without a search printed nothing";
                EXPECT_EQ(*line, scenario.start ? "no target point" : "no starting point");
                ++figures.refused;
            }
        }
        xdriver::sleep_for(Millis(send.uniform(0, 8)));
        const auto stray = app_->available_lines();
        ASSERT_TRUE(stray.empty()) << "the editor printed \"" << stray.front() << "\"";
        ASSERT_TRUE(app_->running()) << "the program ended during the storm";
    }
    const long events = send.events();
    const long objects_left = static_cast<long>(scenario.occupied().size());
    ASSERT_NO_FATAL_FAILURE(sample_cleared_memory(send, scenario, samples));
    std::cout << "storm figures: " << events << " events; " << figures.launched
              << " searches launched, " << figures.finished << " finished, " << figures.aborted
              << " closed early, " << figures.refused << " Returns without start or target; "
              << figures.expansions << " expansions (" << figures.longest
              << " in the longest finished search); " << figures.placed << " objects placed, "
              << figures.removed << " removed by right clicks, " << objects_left
              << " left at the end; " << figures.resizes << " resizes" << std::endl;
    EXPECT_GE(figures.finished, 5) << "too few searches ran to their end";
    EXPECT_GE(figures.aborted, 5) << "too few searches were closed early";
    storm::check_memory(samples);

    // The scripted answer, on the scenario that the editor agrees is empty,
    // with the default estimate and tie rule chosen again: the worked
    // example.
    for (; scenario.estimate != AStar::Estimate::Euclidean;
         scenario.estimate = AStar::next_estimate(scenario.estimate))
        x_->tap_key(XK_h);
    for (; scenario.ties != AStar::TieRule::Position;
         scenario.ties = AStar::next_tie_rule(scenario.ties))
        x_->tap_key(XK_t);
    x_->tap_key(XK_1);
    x_->click(editor(), 35, 35, LEFT_BUTTON);
    x_->tap_key(XK_2);
    x_->click(editor(), 105, 105, LEFT_BUTTON);
    x_->tap_key(XK_Return);
    const std::vector<std::string> expected = worked_example_output();
    Window previous = 0;
    for (int search = 0; search < 2; ++search) {
        const Window viewer = new_window({editor(), previous});
        ASSERT_NE(viewer, 0UL) << "no viewer for the scripted search";
        ASSERT_TRUE(x_->wait_focused(viewer, patience_));
        // Twelve lines per search, six per press of Space.
        const auto lines = expected.begin() + static_cast<std::ptrdiff_t>(search) * 12;
        x_->tap_key(XK_space);
        expect_lines({lines, lines + 6});
        x_->tap_key(XK_space);
        expect_lines({lines + 6, lines + 12});
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer));
        previous = viewer;
    }
    ASSERT_TRUE(x_->wait_viewable(editor()));
    ASSERT_TRUE(x_->wait_focused(editor()));
    quit_with_escape();
}

} // namespace
