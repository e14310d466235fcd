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
//   heatloom --help | --version

#include "field/views.hpp"
#include "files/grid_size.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace heatloom {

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
};

// The launch, or the status to end with once --help or --version has
// answered or a wrong command line has been reported.
std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);

} // namespace heatloom
