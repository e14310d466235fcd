#pragma once

// A grid's size in cells, for every grid whose size is fixed by a file or
// the command line: a map's or a scenario's extent, a field of a chosen
// size.

namespace files {

struct GridSize {
    int columns = 0;
    int rows = 0;
};

} // namespace files
