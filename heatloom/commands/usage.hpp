/*
 * Holds the help text as two fixed parts, joins them around the lines made from the key table, and
 * bundles the result with the program's name as PROGRAM, which the command-line code and the
 * editor share. The defaults and limits in the text are typed by hand, not taken from the
 * constants they describe. A change to one of those means an edit here too: the 0.0625 given for
 * --k, for example, is the 1.0 / 16.0 that Launch::k starts with.
 */
#pragma once

// What `heatloom --help` prints, the keys from the editor's key table; the
// manual page heatloom(1) says the same at length.

#include "cli/command_line.hpp"
#include "editor/field_keys.hpp"

#include <string>

namespace heatloom {

// What --help says before the keys.
inline constexpr const char* USAGE_HEAD =
    "Usage: heatloom [--help | --version]\n"
    "       heatloom [FILE] [--kinds KINDS] [--momentum M] [--decay D]\n"
    "       heatloom --field FILE [--size COLSxROWS] [--view NAME] [--png OUT.png]\n"
    "                [--safest X,Y,R [--side allies|enemies]]\n"
    "       heatloom --costs FILE [--size COLSxROWS] [--k K]\n"
    "                [--side allies|enemies]\n"
    "       (--field and --costs also take --kinds KINDS and\n"
    "        --spread N [--momentum M] [--decay D])\n"
    "       heatloom --print-kinds\n"
    "\n"
    "An influence-map workbench. Drop allies, enemies and buildings on a grid\n"
    "and watch their summed influence, drawn blue where it is positive and red\n"
    "where it is negative.\n"
    "\n";

// The rest, after the keys.
inline constexpr const char* USAGE_TAIL =
    "\n"
    "Every press is echoed on standard output with its pixel and cell.\n"
    "\n"
    "FILE holds objects and walls (first line \"heatloom objects 1\"), or is an\n"
    "octile map (\"type octile\") whose blocked cells become walls on a field of\n"
    "the map's size. Ctrl+S saves to FILE, or with no FILE or a map to a new\n"
    "file that it names on standard error.\n"
    "\n"
    "Options:\n"
    "  --field FILE   print the field of FILE's objects, one line per row, with\n"
    "                 no window, and exit\n"
    "  --size COLSxROWS  with --field or --costs: the field's size (default\n"
    "                 17x13, the window at start-up, or a map's size)\n"
    "  --view NAME    with --field: print that view instead of the net field:\n"
    "                 net, allies, enemies, buildings, tension or vulnerability\n"
    "  --png OUT.png  with --field: also draw the field (or the view) as the\n"
    "                 window draws it, each cell 25 pixels, into OUT.png (needs\n"
    "                 a display, though no window opens)\n"
    "  --costs FILE   print a costs file for pathmoor --costs, with no window:\n"
    "                 in every cell 1 + K x the magnitude of what the other\n"
    "                 side adds there (buildings add nothing); --size as above\n"
    "  --k K          with --costs: the threat's weight (default 0.0625)\n"
    "  --side SIDE    with --costs: allies (default: the enemies' influence\n"
    "                 costs) or enemies (the allies' influence costs); with\n"
    "                 --safest: whose safest cell (enemies: the smallest value)\n"
    "  --safest X,Y,R  with --field: print instead \"safest (x, y): value V, D\n"
    "                 steps away\", the free cell within a walk of R steps from\n"
    "                 (X, Y) with the largest value; ties to fewer steps, then\n"
    "                 the smaller column, then the smaller row\n"
    "  --spread N     with --field or --costs: the field after N steps of\n"
    "                 spreading influence from nothing, not the tables' sums\n"
    "  --momentum M   the share of its old value a cell keeps at each step,\n"
    "                 0 to below 1 (default 0.8)\n"
    "  --decay D      how fast influence fades on its way: exp(-D) a cell\n"
    "                 across, above 0 and at most 10 (default 0.4)\n"
    "  --kinds KINDS  the kinds of the file KINDS (first line \"heatloom kinds\n"
    "                 1\") in place of ally, enemy and building\n"
    "  --print-kinds  print the kinds file of ally, enemy and building, and exit\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

inline std::string usage_text()
{
    // The first part is made a std::string because two plain character pointers cannot be added;
    // from there on each + appends to a string. USAGE_HEAD ends with an empty line, which sets the
    // keys apart from the text before them.
    return std::string(USAGE_HEAD) + grid::key_help_text(field_key_table()) + USAGE_TAIL;
}

// One object for the whole program, since an inline variable is shared by all the source files
// that include this header. Its text is put together while static objects are being initialised,
// so field_key_table() must work that early and must not lean on a run-time initialised global of
// another source file. A global that reads PROGRAM in its own initialiser needs this header
// included above it, which puts PROGRAM first.
inline const cli::Program PROGRAM{"heatloom", usage_text()};

} // namespace heatloom
