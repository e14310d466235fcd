#include "editor/editor_keys.hpp"

#include "editor/scenario.hpp"
#include "viewer/key_help.hpp"

namespace pathmoor {

namespace {

const char* placed_by_left_click(int object_type)
{
    switch (object_type) {
    case PLACE_START:
        return "the start";
    case PLACE_TARGET:
        return "the target";
    default:
        return "blocked cells";
    }
}

} // namespace

std::vector<std::string> editor_key_lines(int object_type)
{
    std::vector<std::string> lines = {
        "Editor keys (F1 hides this)",
        "1 / 2 / 3: left clicks place the start / the target / blocked cells",
        std::string("left click: clear the cell, then place ") + placed_by_left_click(object_type) +
            " (now)",
        "right click: remove what is in the cell",
        "Return: run the weight-1.0 search, then the weight-10.0 search",
        "Ctrl+S: save the scenario",
    };
    add_view_key_lines(lines, "the whole scenario");
    lines.push_back("Escape: quit (after unsaved edits to a file: press it twice)");
    return lines;
}

} // namespace pathmoor
