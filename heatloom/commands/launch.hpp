#pragma once

// What the command line asks heatloom to do:
//
//   heatloom                    the editor, empty
//   heatloom FILE               the editor on FILE's objects
//   heatloom --field FILE [--size COLSxROWS] [--view NAME] [--png OUT.png]
//                               no window: the field FILE's objects give,
//                               or the view of it that NAME names; with
//                               --png also drawn as the window draws it
//   heatloom --costs FILE [--size COLSxROWS] [--k K] [--side allies|enemies]
//                               no window: a costs file for pathmoor, from
//                               what the other side adds to the field
//   heatloom --field FILE --safest X,Y,R [--side allies|enemies]
//                               no window: the best cell for the side
//                               within a walk of R steps from (X, Y)
//   --spread N [--momentum M] [--decay D]
//                               with --field or --costs: the spreading
//                               influence after N steps from nothing, in
//                               place of the tables' sums
//   heatloom --print-kinds      the kinds file of the presets
//   --kinds FILE                with the editor, --field or --costs: the
//                               kinds of FILE in place of the presets
//   heatloom --help | --version

#include "field/spread.hpp"
#include "field/views.hpp"
#include "files/grid_size.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace heatloom {

// --safest X,Y,R: the cell a query walks from, and how far.
struct SafestQuestion {
    int x = 0;
    int y = 0;
    int radius = 0;
};

struct Launch {
    bool field = false;
    std::string file; // empty: none
    // Options of --field; nothing: their defaults.
    // --size, each side at most files::MAX_MAP_SIDE.
    std::optional<files::GridSize> size;
    MapView view = MapView::Net;
    std::string png; // --field's picture file, empty for none
    // --costs and its options: the cost of a cell is 1 + k x the magnitude
    // of what the side opposite `side` adds there.
    bool costs = false;
    double k = 1.0 / 16.0;
    Side side = Side::Allies;
    // --safest with --field: the question asked instead of the field; its
    // answer is for `side`.
    std::optional<SafestQuestion> safest;
    // --spread N: the steps of spreading influence; nothing: the tables'
    // sums. --momentum and --decay set how it spreads.
    std::optional<int> spread;
    SpreadSettings spreading;
    // --kinds FILE: the kinds objects are of; empty: the presets.
    std::string kinds_file;
    // --print-kinds: the presets as a kinds file on standard output.
    bool print_kinds = false;
};

// The launch, or the status to end with once --help or --version has
// answered or a wrong command line has been reported.
std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);

// heatloom --print-kinds: the presets as a kinds file on `out`, a start for
// the user's own. Returns the exit status; a FILE beside it is a usage
// error.
int print_kinds(const Launch& launch, std::ostream& out, std::ostream& err);

} // namespace heatloom
