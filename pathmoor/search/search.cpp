#include "search/search.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace AStar {

namespace {

// One whole line, flushed as std::endl flushes it. A silent trace (no
// buffer) skips the work of making the line.
template <std::size_t Size>
void write_line(std::ostream& trace, const char (&text)[Size])
{
    if (trace.good()) {
        trace.write(text, Size - 1);
        trace.flush();
    }
}

void write_values(std::ostream& trace, const Tile& tile)
{
    if (!trace.good())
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
    trace.write(line, end - line);
    trace.flush();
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

bool inside(int x, int y, int N, int M)
{
    return x >= 0 && x < N && y >= 0 && y < M;
}

} // namespace

// Each tile made in place, in one pass over the block.
TileGrid::TileGrid(int N, int M) : M_(static_cast<std::size_t>(M))
{
    tiles_.reserve(static_cast<std::size_t>(N) * M_);
    for (int x = 0; x < N; ++x) {
        for (int y = 0; y < M; ++y)
            tiles_.emplace_back(x, y, 0);
    }
}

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
      target_tile(&tile_at(target_pos.x, target_pos.y)),
      open_list(N_, M_),
      closed_list(N_, M_)
{
    tile_at(start_pos.x, start_pos.y).G = 0.0;
    for (const Position& pos : unwalkables) {
        if (inside(pos.x, pos.y, N, M))
            tile_at(pos.x, pos.y).unwalkable = true;
    }
    find_cheapest_cost();
    open_list.emplace(start_pos, &tile_at(start_pos.x, start_pos.y));
}

void SearchState::find_cheapest_cost()
{
    bool any_free = false;
    double cheapest = 0.0;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (tiles.at(i).unwalkable)
            continue;
        cheapest = any_free ? std::min(cheapest, costs[i]) : costs[i];
        any_free = true;
    }
    if (any_free)
        c_min = cheapest;
}

void SearchState::restart()
{
    // Only tiles that were opened were ever changed, and every opened tile
    // is in one of the two lists.
    const Tile fresh(0, 0, 0);
    const auto reset = [&fresh](const ListEntry& entry) {
        Tile& tile = *entry.second;
        tile.parent = nullptr;
        tile.F = fresh.F;
        tile.G = fresh.G;
        tile.H = fresh.H;
    };
    for (const ListEntry& entry : open_list)
        reset(entry);
    for (const ListEntry& entry : closed_list)
        reset(entry);
    tile_at(start.x, start.y).G = 0.0;
    open_list.clear();
    closed_list.clear();
    open_list.emplace(start, &tile_at(start.x, start.y));
    found = false;
    total_expanded = 0;
    path.clear();
}

void SearchState::expand(std::ostream& trace)
{
    Tile* cur_center = open_list.top().second;
    ++total_expanded;
    closed_list.emplace(cur_center->pos, cur_center);
    open_list.pop();

    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const int cur_tile_i = cur_center->pos.x + i;
            const int cur_tile_j = cur_center->pos.y + j;
            if (!inside(cur_tile_i, cur_tile_j, N, M))
                continue;
            Tile* cur_tile = &tile_at(cur_tile_i, cur_tile_j);
            if (cur_tile->unwalkable || !step_allowed(cur_center, i, j))
                continue;
            if (closed_list.contains(cur_tile->pos))
                continue;
            evaluate_neighbour(cur_center, cur_tile, trace);
        }
    }

    if (closed_list.contains(target_tile->pos))
        found = true;
}

// A diagonal step under NoCornerCutting needs both cells beside it free:
// the step would otherwise squeeze past a blocked corner.
bool SearchState::step_allowed(const Tile* cur_center, int i, int j) const
{
    if (rule == MoveRule::CornerCutting || i == 0 || j == 0)
        return true;
    const int x = cur_center->pos.x;
    const int y = cur_center->pos.y;
    return inside(x + i, y, N, M) && !tile_at(x + i, y).unwalkable && inside(x, y + j, N, M) &&
           !tile_at(x, y + j).unwalkable;
}

void SearchState::evaluate_neighbour(Tile* cur_center, Tile* cur_tile, std::ostream& trace)
{
    if (!open_list.contains(cur_tile->pos)) {
        write_line(trace, "not in open list\n");
        cur_tile->parent = cur_center;
        cur_tile->G = cur_center->G + step_cost(cur_center, cur_tile);
        cur_tile->H = cur_tile->distance(target_tile) * c_min * weight;
        cur_tile->F = cur_tile->G + cur_tile->H;
        open_list.emplace(cur_tile->pos, cur_tile);
        write_values(trace, *cur_tile);
        return;
    }

    write_line(trace, "in open list\n");
    const double newG = cur_center->G + step_cost(cur_center, cur_tile);
    if (newG < cur_tile->G) {
        write_line(trace, "changing parent\n");
        cur_tile->parent = cur_center;
        cur_tile->G = newG;
        cur_tile->F = cur_tile->H + newG;
        open_list.update(cur_tile->pos);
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
