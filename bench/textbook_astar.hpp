#pragma once

// The yardstick of the search's speed: a textbook weighted A* without a
// trace. Flat arrays made once for a map, every cell marked unseen again by
// one fill before each search; a binary heap of (F, column, row) with stale
// entries skipped; the program's eight moves and tie order, so it expands
// the same cells and finds the same costs.

#include "files/cell_bitmap.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

struct TextbookResult {
    int expanded = 0;
    std::optional<double> cost; // none without a path
};

class TextbookAstar {
public:
    explicit TextbookAstar(const files::CellBitmap& blocked);

    // The search from (sx, sy) to (tx, ty) (corner cutting allowed).
    TextbookResult search(int sx, int sy, int tx, int ty, double weight);

private:
    const files::CellBitmap& blocked_;
    // G, H and F are read only where the cell's state says they were set.
    std::unique_ptr<double[]> g_, h_, f_;
    std::vector<std::uint8_t> state_;
};

} // namespace bench
