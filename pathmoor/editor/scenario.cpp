/*
 * Applies the editor's clicks to a scenario and turns the scenario into a search request. Clicks
 * raise revision when they change something, which is how the live search learns that it must
 * start again. For a request, the box around what is placed is widened by a map's extent, and the
 * cells are renumbered so that the box's smallest corner becomes (0, 0). That corner travels along
 * as the request's origin, which leads back to the scenario's own cells.
 */
#include "editor/scenario.hpp"

#include <algorithm>

namespace pathmoor {

using AStar::Position;

namespace {

bool holds(const std::unique_ptr<Position>& marker, const Position& cell)
{
    return marker != nullptr && *marker == cell;
}

std::optional<Position> where(const std::unique_ptr<Position>& marker)
{
    return marker != nullptr ? std::optional<Position>(*marker) : std::nullopt;
}

// What a click can change: where the start and the target are, and whether
// the clicked cell is blocked.
struct ClickedState {
    std::optional<Position> start;
    std::optional<Position> target;
    bool blocked = false;

    bool operator==(const ClickedState& other) const
    {
        return start == other.start && target == other.target && blocked == other.blocked;
    }
};

ClickedState clicked_state(const Scenario& scenario, const Position& cell)
{
    return {where(scenario.pstart), where(scenario.ptarget), scenario.unwalkables.count(cell) != 0};
}

} // namespace

double Scenario::cost_at(const Position& cell) const
{
    return costs.at(cell);
}

void Scenario::set_cost(const Position& cell, double cost)
{
    if (costs.set(cell, cost))
        ++revision;
}

void Scenario::scale_cost_brush(bool up)
{
    // The limit applies after the step, so a doubling cut short at the maximum is not undone by
    // one halving.
    cost_brush =
        std::clamp(up ? cost_brush * 2.0 : cost_brush / 2.0, MIN_COST_BRUSH, MAX_COST_BRUSH);
}

void Scenario::left_click(const Position& click_pos)
{
    if (object_type == PLACE_COST) {
        set_cost(click_pos, cost_brush);
        return;
    }
    // Compared again at the end: placing the start where it already stands removes and remakes the
    // marker, yet leaves the same state, so revision stays and no search is restarted.
    const ClickedState before = clicked_state(*this, click_pos);
    // The cell is emptied before the new thing goes in, so that start, target and blocked cell do
    // not share it. Its cost is left alone.
    if (holds(pstart, click_pos))
        pstart.reset();
    if (holds(ptarget, click_pos))
        ptarget.reset();
    unwalkables.erase(click_pos);

    switch (object_type) {
    case PLACE_START:
        pstart = std::make_unique<Position>(click_pos);
        break;
    case PLACE_TARGET:
        ptarget = std::make_unique<Position>(click_pos);
        break;
    case PLACE_UNWALKABLE:
        unwalkables.insert(click_pos);
        break;
    default:
        break;
    }
    if (!(clicked_state(*this, click_pos) == before))
        ++revision;
}

void Scenario::right_click(const Position& click_pos)
{
    if (object_type == PLACE_COST) {
        set_cost(click_pos, MIN_CELL_COST);
        return;
    }
    // Only the first match is removed, and a click on a cell with none of the three returns before
    // revision is raised.
    if (holds(pstart, click_pos))
        pstart.reset();
    else if (holds(ptarget, click_pos))
        ptarget.reset();
    else if (unwalkables.erase(click_pos) == 0)
        return;
    ++revision;
}

std::optional<SearchRequest> Scenario::viewer_request(std::ostream& console) const
{
    return request(console, true);
}

std::optional<SearchRequest> Scenario::headless_request(std::ostream& console) const
{
    return request(console, false);
}

std::optional<BlockedCells::Bounds> Scenario::placed_bounds() const
{
    std::optional<BlockedCells::Bounds> box;
    const auto reach = [&box](const Position& cell) {
        if (!box) {
            box = BlockedCells::Bounds{cell, cell};
            return;
        }
        // Each axis grows by itself, so the corners need not be placed cells: (2, 9) and (5, 1)
        // give a box from (2, 1) to (5, 9). This is also why two corners are enough to add all
        // blocked cells or all costs below.
        box->first = Position(std::min(box->first.x, cell.x), std::min(box->first.y, cell.y));
        box->last = Position(std::max(box->last.x, cell.x), std::max(box->last.y, cell.y));
    };
    if (pstart)
        reach(*pstart);
    if (ptarget)
        reach(*ptarget);
    if (const auto blocked = unwalkables.bounds()) {
        reach(blocked->first);
        reach(blocked->last);
    }
    if (const auto dear = costs.bounds()) {
        reach(dear->first);
        reach(dear->last);
    }
    return box;
}

std::optional<SearchRequest> Scenario::request(std::ostream& console, bool with_list) const
{
    if (pstart == nullptr) {
        console << "no starting point" << std::endl;
        return std::nullopt;
    }
    if (ptarget == nullptr) {
        console << "no target point" << std::endl;
        return std::nullopt;
    }

    // The placed cells, and a map's cells from (0, 0) to its far corner.
    BlockedCells::Bounds box = *placed_bounds();
    if (map_extent) {
        box.first = Position(std::min(box.first.x, 0), std::min(box.first.y, 0));
        box.last = Position(std::max(box.last.x, map_extent->columns - 1),
                            std::max(box.last.y, map_extent->rows - 1));
    }
    const int min_x = box.first.x, max_x = box.last.x;
    const int min_y = box.first.y, max_y = box.last.y;

    // With columns -2 to 7 in the box, N is 10, column -2 becomes 0 and column 7 becomes 9.
    auto shifted = [&](const Position& pos) { return Position(pos.x - min_x, pos.y - min_y); };
    const int N = max_x - min_x + 1;
    const int M = max_y - min_y + 1;
    SearchRequest request{shifted(*pstart), shifted(*ptarget), N, M, {}, {}, {}, nullptr};
    request.origin = Position(min_x, min_y);
    // A search without a viewer reads a map's cells in place when the area
    // is the map; otherwise the area's cells are copied out.
    request.shared_blocked = with_list ? nullptr : unwalkables.exact_grid(min_x, min_y, N, M);
    if (request.shared_blocked == nullptr) {
        request.blocked = files::CellBitmap(N, M);
        unwalkables.copy_area(request.blocked, min_x, min_y);
    }
    if (with_list) {
        // The box encloses all blocked cells, so none of the shifted positions falls outside the N
        // by M area.
        for (const Position& cell : unwalkables)
            request.unwalkables_list.push_back(shifted(cell));
    }
    request.costs = costs.area(Position(min_x, min_y), N, M);
    return request;
}

} // namespace pathmoor
