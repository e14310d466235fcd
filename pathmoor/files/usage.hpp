/*
 * Keeps the program's name and its complete help text in one constant of type cli::Program.
 * launch.cpp hands it to cli::read_launch along with the list of modes, and main passes its name
 * on to the display check, the window growth, the quit guard and the grid edge. The text is plain
 * data: the modes and keys it describes are decided elsewhere, so a change to either has to be
 * repeated here by hand.
 */
#pragma once

// What `pathmoor --help` prints; the manual page pathmoor(1) says the same
// at length.

#include "frame/command_line.hpp"

namespace pathmoor {

// The pieces are adjacent literals that the language joins into one string, so each line needs its
// own \n and no comma may stand between them. Descriptions start 17 characters in: "  --trace
// FILE" takes 14 and three blanks follow, while "  --batch FILE.scen" takes 19 and so puts its
// description on the next line. Being inline, the constant is one object shared by the sources
// that include it.
inline const cli::Program PROGRAM{
    "pathmoor",
    "Usage: pathmoor [--help | --version]\n"
    "       pathmoor [--no-corner-cutting] [FILE]\n"
    "       pathmoor --trace FILE [--no-corner-cutting]\n"
    "       pathmoor --batch FILE.scen [--jobs N] [--no-corner-cutting]\n"
    "\n"
    "A path-search workbench. Place a start, a target and blocked cells on a\n"
    "grid, then step through an 8-connected weighted A* search on them, first\n"
    "with weight 1.0, then with weight 10.0, each in a viewer window of its own.\n"
    "\n"
    "Editor:\n"
    "  1, 2, 3        left clicks place the start, the target, blocked cells\n"
    "  left click     clear the cell, then place what the digit chose\n"
    "  right click    remove what is in the cell\n"
    "  Return         run the two searches\n"
    "  Ctrl+S         save the scenario (where to: see FILE below)\n"
    "  F1             show or hide the keys\n"
    "  Escape         quit\n"
    "Viewer:\n"
    "  Space, Right   one step forward: expand one node (holding it repeats)\n"
    "  Left           one step back\n"
    "  Home, End      back to the first frame, forward to the end\n"
    "  P              play or pause: expand on its own, printing as Space does\n"
    "  +, -           play twice or half as fast (1 to 1048576 a second)\n"
    "  C              show or hide the counters of the step shown\n"
    "  D              show or hide where the two searches closed different cells\n"
    "  I              show or hide the numbers of the cell under the pointer\n"
    "  F1             show or hide the keys\n"
    "  close window   end that search\n"
    "\n"
    "The search trace goes to standard output, each step's lines once, the\n"
    "first time the search reaches it.\n"
    "\n"
    "FILE is a scenario (first line \"pathmoor scenario 1\" or 2), an octile map\n"
    "(.map), or SCEN:LINE, a line of a .scen file whose map lies beside it. A\n"
    "map is searched whole, in its own cells.\n"
    "Ctrl+S saves to FILE if it is a scenario, else to a new file that it names\n"
    "on standard error.\n"
    "\n"
    "Options:\n"
    "  --trace FILE   print FILE's trace of both searches to their end, with no\n"
    "                 window, and exit\n"
    "  --batch FILE.scen\n"
    "                 search every problem of a .scen file at both weights, with\n"
    "                 no window and no trace: CSV on standard output, one row per\n"
    "                 problem in the file's order, a summary on standard error\n"
    "  --jobs N       with --batch: N searches at a time (default: one per core)\n"
    "  --no-corner-cutting\n"
    "                 a diagonal step only where both cells beside it are free\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"};

} // namespace pathmoor
