#include "viewer/inspector.hpp"

#include "files/cell_text.hpp"

#include <algorithm>
#include <sstream>

namespace AStar {

namespace {

// The same stream formatting as the trace's own line for the tile.
std::string values_text(const Tile& tile)
{
    std::ostringstream text;
    text << "G H F = " << tile.G << " " << tile.H << " " << tile.F;
    return text.str();
}

// Roles first, then where the search has the cell. A blocked cell the search
// never reached needs no "not reached".
std::string state_text(const SearchState& state, const std::list<Position>& unwalkables,
                       const Position& start, const Position& cell)
{
    std::vector<std::string> parts;
    if (cell == start)
        parts.push_back("start");
    if (cell == state.target_tile().pos)
        parts.push_back("target");
    const bool blocked =
        std::find(unwalkables.begin(), unwalkables.end(), cell) != unwalkables.end();
    if (blocked)
        parts.push_back("blocked");
    if (state.open_list().contains(cell))
        parts.push_back("open");
    else if (state.closed_list().contains(cell))
        parts.push_back("closed");
    else if (!blocked)
        parts.push_back("not reached");
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += ", " + parts[i];
    return text;
}

// What the next expansion does with an open cell: takes it, or takes another
// of the cells that share the smallest F with it.
void append_next_step(std::vector<std::string>& lines, const SearchState& state,
                      const Position& cell)
{
    const Tile* next = state.next();
    if (next == nullptr || !state.open_list().contains(cell))
        return;
    const double smallest_f = next->F;
    if (state.tile_at(cell.x, cell.y).F != smallest_f)
        return;
    if (next->pos == cell)
        lines.push_back("expands next");
    const auto tied =
        std::count_if(state.open_list().begin(), state.open_list().end(),
                      [smallest_f](const ListEntry& open) { return open.tile->F == smallest_f; });
    if (tied < 2)
        return;
    const auto others = tied - 1;
    lines.push_back("tied on F with " + std::to_string(others) +
                    (others == 1 ? " other;" : " others;"));
    lines.push_back(files::cell_text(next->pos.x, next->pos.y) + " expands first");
}

// With costs: what entering the cell costs, and once its tile has a
// parent, what the step from there added to G (its length times that cost).
void append_costs(std::vector<std::string>& lines, const SearchState& state, const Position& cell,
                  const Tile& tile)
{
    if (!state.has_costs())
        return;
    const double cost = state.cost_at(cell.x, cell.y);
    std::ostringstream text;
    text << "cost " << cost;
    lines.push_back(text.str());
    if (tile.parent == nullptr)
        return;
    std::ostringstream step;
    step << "step cost " << tile.distance(tile.parent) * cost;
    lines.push_back(step.str());
}

bool inside(const SearchState& state, const Position& cell)
{
    return cell.x >= 0 && cell.x < state.N() && cell.y >= 0 && cell.y < state.M();
}

} // namespace

std::vector<std::string> describe_cell(const SearchState& state,
                                       const std::list<Position>& unwalkables,
                                       const Position& start, const Position& cell)
{
    if (!inside(state, cell))
        return {};
    std::vector<std::string> lines{"cell " + files::cell_text(cell.x, cell.y),
                                   state_text(state, unwalkables, start, cell)};
    const bool reached = state.open_list().contains(cell) || state.closed_list().contains(cell);
    const Tile& tile = state.tile_at(cell.x, cell.y);
    if (!reached) {
        append_costs(lines, state, cell, tile);
        return lines;
    }
    lines.push_back(values_text(tile));
    if (tile.parent != nullptr)
        lines.push_back("parent " + files::cell_text(tile.parent->pos.x, tile.parent->pos.y));
    append_costs(lines, state, cell, tile);
    if (state.ended()) {
        if (std::find(state.path().begin(), state.path().end(), cell) != state.path().end())
            lines.push_back("on the path");
    } else {
        append_next_step(lines, state, cell);
    }
    return lines;
}

} // namespace AStar
