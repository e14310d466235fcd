/*
 * Builds the program's help text and holds it, with the program's name, in one cli::Program. The
 * text is joined from a fixed head with the command lines, key lists made from the editor's and
 * the viewer's tables, and a fixed tail on files, options and exit statuses. A changed row in a
 * key table therefore reaches the help by itself, while the defaults, ranges and column names
 * spelled out in the head and tail are plain text and must be edited along with the code they
 * describe.
 */
#pragma once

// What `pathmoor --help` prints, the keys from the windows' key tables;
// the manual page pathmoor(1) says the same at length.

#include "cli/command_line.hpp"
#include "editor/editor_keys.hpp"
#include "viewer/viewer_key_table.hpp"

#include <string>

namespace pathmoor {

// What --help says before the keys.
inline constexpr const char* USAGE_HEAD =
    "Usage: pathmoor [--help | --version]\n"
    "       pathmoor [--no-corner-cutting] [--costs COSTS] [SEARCHES] [FILE]\n"
    "       pathmoor --trace FILE [--no-corner-cutting] [--costs COSTS]\n"
    "                [--posthoc PREFIX] [--png PREFIX] [SEARCHES]\n"
    "       pathmoor --batch FILE.scen... [--jobs N] [--shard I/N] [--check-optimal]\n"
    "                [--plot FILE.svg] [--no-corner-cutting] [--costs COSTS]\n"
    "                [SEARCHES]\n"
    "SEARCHES: [--heuristic NAME] [--ties RULE] [--weights LIST]\n"
    "\n"
    "A path-search workbench. Place a start, a target and blocked cells on a\n"
    "grid, then step through an 8-connected weighted A* search on them, first\n"
    "with weight 1.0, then with weight 10.0, each in a viewer window of its own.\n"
    "\n";

// The rest, after the keys.
inline constexpr const char* USAGE_TAIL =
    "\n"
    "The search trace goes to standard output, each step's lines once, the\n"
    "first time the search reaches it.\n"
    "\n"
    "FILE is a scenario (first line \"pathmoor scenario N\"), an octile map\n"
    "(.map), or SCEN:LINE, a line of a .scen file whose map lies beside it. A\n"
    "map is searched whole, in its own cells.\n"
    "Ctrl+S saves to FILE if it is a scenario, else to a new file that it names\n"
    "on standard error.\n"
    "\n"
    "Options:\n"
    "  --trace FILE   print FILE's trace of both searches to their end, with no\n"
    "                 window, and exit\n"
    "  --posthoc PREFIX\n"
    "                 with --trace: also each search as a trace file for a\n"
    "                 search-trace viewer, PREFIX-w1.trace.yaml and\n"
    "                 PREFIX-w10.trace.yaml, and the area as PREFIX.map\n"
    "  --png PREFIX   with --trace: also each search's final frame as its viewer\n"
    "                 draws it, PREFIX-w1.png and PREFIX-w10.png (needs a display,\n"
    "                 though no window opens)\n"
    "  --batch FILE.scen...\n"
    "                 search every problem of .scen files (a folder: its .scen\n"
    "                 files) at both weights, with no window and no trace: CSV on\n"
    "                 standard output, one row per problem in the files' order, a\n"
    "                 summary on standard error\n"
    "  --jobs N       with --batch: N searches at a time (default: the CPUs this\n"
    "                 process may use)\n"
    "  --shard I/N    with --batch: every N-th problem from the I-th (from 0)\n"
    "  --check-optimal\n"
    "                 with --batch: status 3 if a weight-1.0 cost differs from its\n"
    "                 published length by more than 0.0001; the lengths are for\n"
    "                 --no-corner-cutting and costs of 1 (not with --costs)\n"
    "  --plot FILE.svg\n"
    "                 with --batch: also write a chart of the results per bucket\n"
    "  --costs COSTS  every cell costs what the costs file COSTS says (first line\n"
    "                 \"pathmoor costs 1\", then a row of numbers per line); a\n"
    "                 step costs its length times the cost of the cell entered\n"
    "                 (with --batch: the same costs on every map, which they\n"
    "                 must fit; the cost columns are least costs at weight 1.0)\n"
    "  --no-corner-cutting\n"
    "                 a diagonal step only where both cells beside it are free\n"
    "  --heuristic NAME\n"
    "                 the estimate of the cost left, from the offsets dx, dy to\n"
    "                 the target: euclidean (default), octile (the least\n"
    "                 8-connected distance), chebyshev (max(dx, dy)), manhattan\n"
    "                 (dx + dy: it overestimates diagonal moves, so the path may\n"
    "                 be longer than the least), zero (Dijkstra's search)\n"
    "  --ties RULE    which open cell of the smallest F is expanded first:\n"
    "                 position (default: smallest column, then row), high-g\n"
    "                 (largest G), low-g (smallest G), lifo (placed or given a\n"
    "                 new parent last), fifo (placed or given one first)\n"
    "  --weights LIST the searches' weights in order, 1 to 8 numbers of 0 or\n"
    "                 more separated by commas (default 1,10): one viewer, one\n"
    "                 trace and, with --batch, cost_wW, expanded_wW, ratio_wW and\n"
    "                 us_wW columns per weight W\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Exit status: 0 success; 1 a bad file, no display, or a run cut short (its\n"
    "output is then incomplete); 2 a wrong command line; 3 --check-optimal\n"
    "found a cost that differs.\n";

// Puts the text together anew on each call and returns it by value. Both key tables are asked for
// through functions, so they are built by the time their rows are read, even when this runs during
// static initialisation.
inline std::string usage_text()
{
    // The head is made a std::string first because two character pointers cannot be added; from
    // there each + appends to a string. The order matters to the reader of the help: the editor's
    // Ctrl+S row says "see FILE below", and the paragraph on FILE stands in USAGE_TAIL, so the
    // tail has to follow the keys.
    return std::string(USAGE_HEAD) + "Editor:\n" + grid::key_help_text(editor_key_table()) +
           "Viewer:\n" + grid::key_help_text(viewer_key_table()) + USAGE_TAIL;
}

// Being inline, this is one object for the whole program however many sources include the header,
// so its initialiser builds the text once. It is filled at run time, not by the compiler, so the
// initialiser of another static object should not count on finding it ready unless this definition
// comes first there. Rows of the key tables must not depend on anything set up in main, since they
// are read here before that.
inline const cli::Program PROGRAM{"pathmoor", usage_text()};

} // namespace pathmoor
