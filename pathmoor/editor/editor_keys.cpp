#include "editor/editor_keys.hpp"

#include "editor/scenario.hpp"
#include "files/number_text.hpp"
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

// What Return runs, as the weights were always named: "the weight-1.0
// search, then the weight-10.0 search".
std::string searches_run(const AStar::SearchList& searches)
{
    std::string text;
    for (std::size_t i = 0; i < searches.size(); ++i) {
        text += i == 0 ? "the " : i + 1 == searches.size() ? ", then the " : ", the ";
        text += "weight-" + AStar::weight_text(searches.weights[i]);
    }
    return text + (searches.size() == 1 ? " search" : " searches");
}

} // namespace

std::vector<std::string> editor_key_lines(int object_type)
{
    return editor_key_lines(object_type, FIRST_COST_BRUSH);
}

// The cost keys are listed whatever is chosen, so that a user finds them
// before pressing 4.
std::vector<std::string> editor_key_lines(int object_type, double cost_brush,
                                          const AStar::SearchList& searches)
{
    const bool costs = object_type == PLACE_COST;
    const std::string brush = cost_text(cost_brush);
    std::vector<std::string> lines = {
        "Editor keys (F1 hides this)",
        "1 / 2 / 3 / 4: left clicks place the start / the target / blocked cells / costs",
        costs ? "left click: set the cell's cost to " + brush + " (now)"
              : std::string("left click: clear the cell, then place ") +
                    placed_by_left_click(object_type) + " (now)",
        costs ? "right click: set the cell's cost back to 1"
              : "right click: remove what is in the cell",
        costs ? "+ / -: double / halve the cost brush (2 to 64, now " + brush + ")"
              : "+ / -: with 4, double / halve the cost brush (2 to 64)",
        searches == AStar::SearchList{}
            ? "Return: run the weight-1.0 search, then the weight-10.0 search"
            : "Return: run " + searches_run(searches),
        std::string("H: next estimate of the cost left (now ") +
            AStar::estimate_name(searches.estimate) + ")",
        std::string("T: next rule for ties on F (now ") + AStar::tie_rule_name(searches.ties) + ")",
        "Ctrl+S: save the scenario",
    };
    add_view_key_lines(lines, "the whole scenario");
    lines.push_back("Escape: quit (after unsaved edits to a file: press it twice)");
    return lines;
}

std::string cost_text(double cost)
{
    char text[files::NUMBER_TEXT_SIZE];
    return std::string(text, files::write_number(text, cost));
}

std::string editor_title(int object_type, double cost_brush)
{
    if (object_type != PLACE_COST)
        return "Pathmoor!";
    return "Pathmoor! (cost brush " + cost_text(cost_brush) + ")";
}

} // namespace pathmoor
