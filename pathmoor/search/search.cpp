// The weighted A* search, advanced one expansion at a time, and the trace
// lines it writes: each line made in a buffer and written whole.

#include "search/search.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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
    : M_(static_cast<std::size_t>(M)), tiles_(static_cast<std::size_t>(N) * M_)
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

SearchState::SearchState(Position start_pos, Position target_pos, int N, int M,
                         const std::list<Position>& unwalkables, SearchSettings search,
                         MoveRule rule, CostGrid costs)
    : N_(N),
      M_(M),
      search_(search),
      rule_(rule),
      start_(start_pos),
      costs_(std::move(costs)),
      tiles_(N, M),
      open_list_(N, M, &tiles_.at(0), search.ties),
      closed_list_(N, M),
      own_blocked_(bitmap_of(N, M, unwalkables)),
      blocked_map_(&own_blocked_)
{
    find_cheapest_cost();
    begin_search(target_pos);
}

SearchState::SearchState(Position start_pos, Position target_pos, const files::CellBitmap& blocked,
                         SearchSettings search, MoveRule rule, CostGrid costs)
    : N_(blocked.width()),
      M_(blocked.height()),
      search_(search),
      rule_(rule),
      start_(start_pos),
      costs_(std::move(costs)),
      tiles_(N_, M_),
      open_list_(N_, M_, &tiles_.at(0), search.ties),
      closed_list_(N_, M_),
      blocked_map_(&blocked)
{
    find_cheapest_cost();
    begin_search(target_pos);
}

// The start and the target are the tiles the search knows before it reaches
// anything; the start is the one open tile.
void SearchState::begin_search(Position target_pos)
{
    Tile& start_tile = tile_to_change(start_.x, start_.y);
    start_tile.unwalkable = blocked(start_.x, start_.y);
    target_tile_ = &tile_to_change(target_pos.x, target_pos.y);
    target_tile_->unwalkable = blocked(target_pos.x, target_pos.y);
    open_list_.emplace(start_, &start_tile);
}

void SearchState::find_cheapest_cost()
{
    bool any_free = false;
    double cheapest = 0.0;
    // The blocked cells run column first, as the costs do.
    const unsigned char* blocked_cells = blocked_map_->column(0);
    for (std::size_t i = 0; i < costs_.size(); ++i) {
        if (blocked_cells[i] != 0)
            continue;
        cheapest = any_free ? std::min(cheapest, costs_[i]) : costs_[i];
        any_free = true;
    }
    if (any_free)
        c_min_ = cheapest;
}

void SearchState::restart()
{
    reset(start_, target_tile_->pos, search_);
}

void SearchState::reset(Position start_pos, Position target_pos, SearchSettings search)
{
    // Only tiles that were opened were ever changed, and every opened tile
    // is in one of the two lists; the start and the target were given their
    // positions. Each goes back to zero bytes, as the grid was made.
    for (const ListEntry& entry : open_list_)
        tiles_.to_change(entry.tile) = Tile(0, 0, 0);
    for (const ListEntry& entry : closed_list_)
        tiles_.to_change(entry.tile) = Tile(0, 0, 0);
    tile_to_change(start_.x, start_.y) = Tile(0, 0, 0);
    *target_tile_ = Tile(0, 0, 0);
    open_list_.clear(search.ties);
    closed_list_.clear();
    found_ = false;
    total_expanded_ = 0;
    path_.clear();
    end_reported_ = false;
    start_ = start_pos;
    search_ = search;
    begin_search(target_pos);
}

void SearchState::step(std::ostream& trace)
{
    if (observer_)
        expand<true>(trace);
    else
        expand<false>(trace);
}

// One expansion; `Observed` tells the observer of its events, and costs the
// unobserved search nothing.
template <bool Observed>
void SearchState::expand(std::ostream& trace)
{
    const Position center = open_list_.top().pos;
    Tile* cur_center = &tile_to_change(center.x, center.y);
    ++total_expanded_;
    closed_list_.emplace(center, cur_center);
    open_list_.pop();
    if constexpr (Observed)
        observer_(SearchEvent::Expanding, *cur_center);

    // Cells are numbered column first (x * M + y), in the tiles, the lists
    // and the blocked cells alike: a neighbour's number is the centre's plus
    // its offset, worked out once for all of them.
    const std::size_t center_cell = tiles_.index(center.x, center.y);
    const unsigned char* blocked_cells = blocked_map_->column(0);
    const auto rows = static_cast<std::ptrdiff_t>(M_);
    // Whether the trace takes lines is asked once: a stream that fails
    // later in the expansion ignores what is written to it.
    std::ostream* const lines = trace.good() ? &trace : nullptr;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const int cur_tile_i = center.x + i;
            const int cur_tile_j = center.y + j;
            if (!inside(cur_tile_i, cur_tile_j, N_, M_))
                continue;
            const std::size_t cell = center_cell + static_cast<std::size_t>(i * rows + j);
            if (blocked_cells[cell] != 0 ||
                (rule_ != MoveRule::CornerCutting && !step_allowed(center, i, j)))
                continue;
            if (closed_list_.contains_cell(cell))
                continue;
            // The distance to a neighbour, as Tile::distance gives it.
            const double step = i != 0 && j != 0 ? DIAGONAL : 1.0;
            const Evaluated evaluated =
                evaluate_neighbour(cur_center, Position(cur_tile_i, cur_tile_j), cell, step, lines);
            if constexpr (Observed) {
                if (evaluated != Evaluated::Unchanged)
                    observer_(evaluated == Evaluated::Opened ? SearchEvent::Generating
                                                             : SearchEvent::Updating,
                              tiles_.at(cell));
            }
        }
    }
    if constexpr (Observed)
        observer_(SearchEvent::Closing, *cur_center);

    if (closed_list_.contains(target_tile_->pos))
        found_ = true;
}

int SearchState::run(int max_expansions, std::ostream& trace)
{
    int made = 0;
    while (made < max_expansions && !ended()) {
        step(trace);
        ++made;
    }
    return made;
}

void SearchState::run_to_end(std::ostream& trace)
{
    // A search has fewer expansions than cells, and counts them in an int.
    run(std::numeric_limits<int>::max(), trace);
    if (end_reported_)
        return;
    end_reported_ = true;
    build_path();
    // A trace that takes no lines would ignore them: they are not made.
    if (!trace.good())
        return;
    if (found_)
        write_path(trace, path_);
    trace << "total nodes expanded: " << total_expanded_ << std::endl;
}

// A diagonal step under NoCornerCutting needs both cells beside it free:
// the step would otherwise squeeze past a blocked corner.
bool SearchState::step_allowed(const Position& center, int i, int j) const
{
    if (rule_ == MoveRule::CornerCutting || i == 0 || j == 0)
        return true;
    const int x = center.x;
    const int y = center.y;
    return inside(x + i, y, N_, M_) && !blocked(x + i, y) && inside(x, y + j, N_, M_) &&
           !blocked(x, y + j);
}

SearchState::Evaluated SearchState::evaluate_neighbour(Tile* cur_center, const Position& pos,
                                                       std::size_t cell, double step,
                                                       std::ostream* trace)
{
    Tile* cur_tile = &tiles_.at(cell);
    if (!open_list_.contains_cell(cell)) {
        write_line(trace, "not in open list\n");
        cur_tile->pos = pos;
        cur_tile->parent = cur_center;
        cur_tile->G = cur_center->G + step_cost(step, cell);
        cur_tile->H = estimate_to_target(pos) * c_min_ * search_.weight;
        cur_tile->F = cur_tile->G + cur_tile->H;
        open_list_.emplace(pos, cur_tile);
        write_values(trace, *cur_tile);
        return Evaluated::Opened;
    }

    write_line(trace, "in open list\n");
    const double newG = cur_center->G + step_cost(step, cell);
    Evaluated evaluated = Evaluated::Unchanged;
    if (newG < cur_tile->G) {
        write_line(trace, "changing parent\n");
        cur_tile->parent = cur_center;
        cur_tile->G = newG;
        cur_tile->F = cur_tile->H + newG;
        open_list_.update(pos);
        evaluated = Evaluated::Reparented;
    }
    write_values(trace, *cur_tile);
    return evaluated;
}

void SearchState::build_path()
{
    if (!found_)
        return;
    for (const Tile* tile = target_tile_; tile != nullptr; tile = tile->parent)
        path_.push_front(tile->pos);
}

} // namespace AStar
