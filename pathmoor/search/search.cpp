// The weighted A* search, one expansion at a time, and the trace lines it
// writes: each line made in a buffer and written whole.

#include "search/search.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace AStar {

namespace {

// One whole line, flushed as std::endl flushes it. No trace (a silent
// one, or one that had already failed when the expansion began) skips the
// work of making the line.
template <std::size_t Size>
void write_line(std::ostream* trace, const char (&text)[Size])
{
    if (trace != nullptr) {
        trace->write(text, Size - 1);
        trace->flush();
    }
}

void write_values(std::ostream* trace, const Tile& tile)
{
    if (trace == nullptr)
        return;
    constexpr char LABEL[] = "G H F = ";
    char line[sizeof LABEL + 3 * files::NUMBER_TEXT_SIZE + 3];
    char* end = line;
    std::memcpy(end, LABEL, sizeof LABEL - 1);
    end += sizeof LABEL - 1;
    end = files::write_number(end, tile.G);
    *end++ = ' ';
    end = files::write_number(end, tile.H);
    *end++ = ' ';
    end = files::write_number(end, tile.F);
    *end++ = '\n';
    trace->write(line, end - line);
    trace->flush();
}

void write_path(std::ostream& trace, const std::list<Position>& path)
{
    bool first = true;
    for (const Position& pos : path) {
        if (!first)
            trace << " -> ";
        trace << "(" << pos.x << ", " << pos.y << ")";
        first = false;
    }
    trace << std::endl;
}

const double DIAGONAL = std::sqrt(2.0);

bool inside(int x, int y, int N, int M)
{
    return x >= 0 && x < N && y >= 0 && y < M;
}

} // namespace

TileGrid::TileGrid(int N, int M)
    : M_(static_cast<std::size_t>(M)), size_(static_cast<std::size_t>(N) * M_), tiles_(size_)
{
}

namespace {

files::CellBitmap bitmap_of(int N, int M, const std::list<Position>& unwalkables)
{
    files::CellBitmap blocked(N, M);
    for (const Position& pos : unwalkables) {
        if (inside(pos.x, pos.y, N, M))
            blocked.set_blocked(pos.x, pos.y, true);
    }
    return blocked;
}

} // namespace

SearchState::SearchState(Position start_pos, Position target_pos, int N_, int M_,
                         const std::list<Position>& unwalkables, double weight_, MoveRule rule_,
                         std::vector<double> costs_)
    : N(N_),
      M(M_),
      weight(weight_),
      rule(rule_),
      start(start_pos),
      costs(std::move(costs_)),
      tiles(N_, M_),
      target_tile(nullptr),
      open_list(N_, M_, &tiles.at(0)),
      closed_list(N_, M_),
      own_blocked(bitmap_of(N_, M_, unwalkables)),
      blocked_map(&own_blocked)
{
    find_cheapest_cost();
    begin_search(target_pos);
}

SearchState::SearchState(Position start_pos, Position target_pos, const files::CellBitmap& blocked,
                         double weight_, MoveRule rule_, std::vector<double> costs_)
    : N(blocked.width()),
      M(blocked.height()),
      weight(weight_),
      rule(rule_),
      start(start_pos),
      costs(std::move(costs_)),
      tiles(N, M),
      target_tile(nullptr),
      open_list(N, M, &tiles.at(0)),
      closed_list(N, M),
      blocked_map(&blocked)
{
    find_cheapest_cost();
    begin_search(target_pos);
}

// The start and the target are the tiles the search knows before it reaches
// anything; the start is the one open tile.
void SearchState::begin_search(Position target_pos)
{
    Tile& start_tile = tile_at(start.x, start.y);
    start_tile.unwalkable = blocked(start.x, start.y);
    target_tile = &tile_at(target_pos.x, target_pos.y);
    target_tile->unwalkable = blocked(target_pos.x, target_pos.y);
    open_list.emplace(start, &start_tile);
}

void SearchState::find_cheapest_cost()
{
    bool any_free = false;
    double cheapest = 0.0;
    // The blocked cells run column first, as the costs do.
    const unsigned char* blocked_cells = blocked_map->column(0);
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (blocked_cells[i] != 0)
            continue;
        cheapest = any_free ? std::min(cheapest, costs[i]) : costs[i];
        any_free = true;
    }
    if (any_free)
        c_min = cheapest;
}

void SearchState::restart()
{
    reset(start, target_tile->pos, weight);
}

void SearchState::reset(Position start_pos, Position target_pos, double weight_)
{
    // Only tiles that were opened were ever changed, and every opened tile
    // is in one of the two lists; the start and the target were given their
    // positions. Each goes back to zero bytes, as the grid was made.
    for (const OpenEntry& entry : open_list)
        *entry.second = Tile(0, 0, 0);
    for (const ListEntry& entry : closed_list)
        *entry.second = Tile(0, 0, 0);
    tile_at(start.x, start.y) = Tile(0, 0, 0);
    *target_tile = Tile(0, 0, 0);
    open_list.clear();
    closed_list.clear();
    found = false;
    total_expanded = 0;
    path.clear();
    start = start_pos;
    weight = weight_;
    begin_search(target_pos);
}

void SearchState::expand(std::ostream& trace)
{
    const Position center = open_list.top().first;
    Tile* cur_center = &tile_at(center.x, center.y);
    ++total_expanded;
    closed_list.emplace(center, cur_center);
    open_list.pop();

    // Cells are numbered column first (x * M + y), in the tiles, the lists
    // and the blocked cells alike: a neighbour's number is the centre's plus
    // its offset, worked out once for all of them.
    const std::size_t center_cell = tiles.index(center.x, center.y);
    const unsigned char* blocked_cells = blocked_map->column(0);
    const auto rows = static_cast<std::ptrdiff_t>(M);
    // Whether the trace takes lines is asked once: a stream that fails
    // later in the expansion ignores what is written to it.
    std::ostream* const lines = trace.good() ? &trace : nullptr;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const int cur_tile_i = center.x + i;
            const int cur_tile_j = center.y + j;
            if (!inside(cur_tile_i, cur_tile_j, N, M))
                continue;
            const std::size_t cell = center_cell + static_cast<std::size_t>(i * rows + j);
            if (blocked_cells[cell] != 0 ||
                (rule != MoveRule::CornerCutting && !step_allowed(center, i, j)))
                continue;
            if (closed_list.contains_cell(cell))
                continue;
            // The distance to a neighbour, as Tile::distance gives it.
            const double step = i != 0 && j != 0 ? DIAGONAL : 1.0;
            evaluate_neighbour(cur_center, Position(cur_tile_i, cur_tile_j), cell, step, lines);
        }
    }

    if (closed_list.contains(target_tile->pos))
        found = true;
}

// A diagonal step under NoCornerCutting needs both cells beside it free:
// the step would otherwise squeeze past a blocked corner.
bool SearchState::step_allowed(const Position& center, int i, int j) const
{
    if (rule == MoveRule::CornerCutting || i == 0 || j == 0)
        return true;
    const int x = center.x;
    const int y = center.y;
    return inside(x + i, y, N, M) && !blocked(x + i, y) && inside(x, y + j, N, M) &&
           !blocked(x, y + j);
}

void SearchState::evaluate_neighbour(Tile* cur_center, const Position& pos, std::size_t cell,
                                     double step, std::ostream* trace)
{
    Tile* cur_tile = &tiles.at(cell);
    if (!open_list.contains_cell(cell)) {
        write_line(trace, "not in open list\n");
        cur_tile->pos = pos;
        cur_tile->parent = cur_center;
        cur_tile->G = cur_center->G + step_cost(step, cell);
        cur_tile->H = cur_tile->distance(target_tile) * c_min * weight;
        cur_tile->F = cur_tile->G + cur_tile->H;
        open_list.emplace(pos, cur_tile);
        write_values(trace, *cur_tile);
        return;
    }

    write_line(trace, "in open list\n");
    const double newG = cur_center->G + step_cost(step, cell);
    if (newG < cur_tile->G) {
        write_line(trace, "changing parent\n");
        cur_tile->parent = cur_center;
        cur_tile->G = newG;
        cur_tile->F = cur_tile->H + newG;
        open_list.update(pos);
    }
    write_values(trace, *cur_tile);
}

void SearchState::report(std::ostream& trace)
{
    build_path();
    if (found)
        write_path(trace, path);
    trace << "total nodes expanded: " << total_expanded << std::endl;
}

void SearchState::build_path()
{
    if (!found)
        return;
    for (const Tile* tile = target_tile; tile != nullptr; tile = tile->parent)
        path.push_front(tile->pos);
}

} // namespace AStar
