#include "app/trace_pictures.hpp"

#include "frame/frame_picture.hpp"
#include "search/search_names.hpp"
#include "viewer/viewer.hpp"

#include <list>
#include <memory>

namespace pathmoor {

namespace {

// The blocked cells of the area one by one, as a viewer takes them.
std::list<AStar::Position> blocked_list(const files::CellBitmap& blocked)
{
    std::list<AStar::Position> cells;
    for (const files::MapCell& cell : blocked)
        cells.emplace_back(cell.x, cell.y);
    return cells;
}

bool write_picture(const AStar::SearchState& state, const SearchRequest& request,
                   const std::string& name, std::ostream& err)
{
    const auto picture = AStar::final_frame_picture(state, blocked_list(request.area_blocked()),
                                                    request.start, request.target);
    if (!picture) {
        err << "pathmoor: " << name << ": not drawn: no off-screen frame of its size" << std::endl;
        return false;
    }
    return grid::save_picture("pathmoor", *picture, name, err);
}

} // namespace

SearchEnded final_frame_pictures(const std::string& prefix, std::ostream& err)
{
    // Asked once for the run: without a display, no picture can be drawn.
    auto display = std::make_shared<std::optional<bool>>();
    return [prefix, &err, display](const AStar::SearchState& state, const SearchRequest& request) {
        const std::string name = prefix + "-" + AStar::weight_label(state.weight()) + ".png";
        if (!display->has_value())
            *display = grid::can_draw_pictures("pathmoor", name, err);
        return **display && write_picture(state, request, name, err);
    };
}

} // namespace pathmoor
