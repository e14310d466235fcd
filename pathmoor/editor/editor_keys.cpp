/*
 * Describes the editor's keys in one table and makes the texts that depend on the editor's state.
 * The table is joined from three groups of rows: editing, searches and window. A row can carry a
 * help text, a fixed panel line, the keys with their actions, and a function that makes its panel
 * line from an EditorKeyState. editor_key_lines passes the table and the current state to
 * grid::key_panel_lines, so the panel can name the present object, brush and searches, while
 * --help uses the same table without a state.
 */
#include "editor/editor_keys.hpp"

#include "editor/scenario.hpp"
#include "files/number_text.hpp"
#include "frame/frame_picture.hpp"
#include "frame/view_input.hpp"

namespace pathmoor {

namespace {

using Key = sf::Keyboard;
using grid::KeyModifiers;

// The default covers blocked cells. Costs would land there too, so left_click_line deals with
// PLACE_COST before it calls this.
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

std::string left_click_line(const EditorKeyState& state)
{
    if (state.object_type == PLACE_COST)
        return "left click: set the cell's cost to " + cost_text(state.cost_brush) + " (now)";
    // Choosing the start gives "left click: clear the cell, then place the start (now)".
    return std::string("left click: clear the cell, then place ") +
           placed_by_left_click(state.object_type) + " (now)";
}

std::string right_click_line(const EditorKeyState& state)
{
    return state.object_type == PLACE_COST ? "right click: set the cell's cost back to 1"
                                           : "right click: remove what is in the cell";
}

// The limits 2 and 64 are only words here; the code that changes the brush has to agree with them.
std::string brush_line(const EditorKeyState& state)
{
    if (state.object_type == PLACE_COST)
        return "+ / -: double / halve the cost brush (2 to 64, now " + cost_text(state.cost_brush) +
               ")";
    return "+ / -: with 4, double / halve the cost brush (2 to 64)";
}

// What Return runs, the default searches as they were always named.
std::string return_line(const EditorKeyState& state)
{
    const AStar::SearchList& searches = state.searches;
    // The default list keeps its fixed wording; any other list is spelled out from its weights
    // below.
    if (searches == AStar::SearchList{})
        return "Return: run the weight-1.0 search, then the weight-10.0 search";
    std::string text = "Return: run ";
    for (std::size_t i = 0; i < searches.size(); ++i) {
        // The first weight is tested before the last, so a single one gets "the " and not ", then
        // the ". Three weights A, B and C read "the weight-A, the weight-B, then the weight-C
        // searches".
        text += i == 0 ? "the " : i + 1 == searches.size() ? ", then the " : ", the ";
        text += "weight-" + AStar::weight_text(searches.weights[i]);
    }
    return text + (searches.size() == 1 ? " search" : " searches");
}

std::string estimate_line(const EditorKeyState& state)
{
    return std::string("H: next estimate of the cost left (now ") +
           AStar::estimate_name(state.searches.estimate) + ")";
}

std::string tie_rule_line(const EditorKeyState& state)
{
    return std::string("T: next rule for ties on F (now ") +
           AStar::tie_rule_name(state.searches.ties) + ")";
}

// What the clicks place and paint.
EditorKeyTable editing_rows()
{
    // Digits are bound twice, for the main row and the keypad, and + and - likewise through Equal
    // and Hyphen beside Add and Subtract. The row for 4 has no panel line because the row above it
    // already names costs. The click rows bind no keys and are there for their text. Fields are
    // filled by position, so a row with a line function must also give its modifiers.
    return {
        {"1, 2, 3",
         "left clicks place the start, the target, blocked cells",
         "1 / 2 / 3 / 4: left clicks place the start / the target / blocked cells / costs",
         {{Key::Num1, EditorAction::PlaceStart},
          {Key::Numpad1, EditorAction::PlaceStart},
          {Key::Num2, EditorAction::PlaceTarget},
          {Key::Numpad2, EditorAction::PlaceTarget},
          {Key::Num3, EditorAction::PlaceBlocked},
          {Key::Numpad3, EditorAction::PlaceBlocked}}},
        {"4",
         "left clicks paint costs (right clicks: back to 1)",
         nullptr,
         {{Key::Num4, EditorAction::PaintCosts}, {Key::Numpad4, EditorAction::PaintCosts}}},
        {"+, -",
         "with 4: double or halve the cost painted (2 to 64)",
         nullptr,
         {{Key::Add, EditorAction::BrushUp},
          {Key::Equal, EditorAction::BrushUp},
          {Key::Subtract, EditorAction::BrushDown},
          {Key::Hyphen, EditorAction::BrushDown}}},
        {"left click",
         "clear the cell, then place what the digit chose",
         nullptr,
         {},
         KeyModifiers::Any,
         left_click_line},
        {"right click",
         "remove what is in the cell",
         nullptr,
         {},
         KeyModifiers::Any,
         right_click_line},
        {"+, -", nullptr, nullptr, {}, KeyModifiers::Any, brush_line},
    };
}

// What Return runs, and the keys that change it.
EditorKeyTable search_rows()
{
    // Each of these rows has a line function, since its panel line names the weights, estimate or
    // tie rule now in use. The names in the help texts are written by hand and must follow any
    // change to the lists they give.
    return {
        {"Return",
         "run the two searches (with --weights: one per weight)",
         nullptr,
         {{Key::Return, EditorAction::RunSearches}},
         KeyModifiers::Any,
         return_line},
        {"H",
         "next estimate: euclidean, octile, chebyshev, manhattan, zero",
         nullptr,
         {{Key::H, EditorAction::NextEstimate}},
         KeyModifiers::Any,
         estimate_line},
        {"T",
         "next tie rule: position, high-g, low-g, lifo, fifo",
         nullptr,
         {{Key::T, EditorAction::NextTieRule}},
         KeyModifiers::Any,
         tie_rule_line},
    };
}

// The file, the view, the panel and quitting.
EditorKeyTable window_rows()
{
    // Save is the row here that asks for Control. Rows with no action only document input that is
    // handled elsewhere, so removing one changes the texts and not what the input does.
    return {
        {"Ctrl+S",
         "save the scenario (where to: see FILE below)",
         "Ctrl+S: save the scenario",
         {{Key::S, EditorAction::Save}},
         KeyModifiers::Control},
        // The view's input takes zoom, pan and fit.
        {"wheel", nullptr, grid::WHEEL_KEY_LINE},
        {"middle drag", nullptr, grid::MIDDLE_DRAG_KEY_LINE},
        {"Z", nullptr, "Z: fit the whole scenario into the window / cells at their own size"},
        {"F1", "show or hide the keys", nullptr, {{Key::F1, EditorAction::KeyHelp}}},
        {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, EditorAction::Picture}}},
        // The quit guard and the loop take Escape and the close button.
        {"Escape", "quit; after an unsaved edit to a file, press it twice",
         "Escape: quit (after unsaved edits to a file: press it twice)"},
        {"close button", nullptr, nullptr},
    };
}

} // namespace

// --help tells + and - beside 4, the panel after the clicks whose brush
// they change: the panel's line is a row of its own.
const EditorKeyTable& editor_key_table()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Building it on demand also lets the help text read it during static initialisation.
    static const EditorKeyTable table = [] {
        EditorKeyTable rows = editing_rows();
        const EditorKeyTable searches = search_rows();
        const EditorKeyTable others = window_rows();
        // The groups are appended in the order in which their rows should be read: editing first,
        // then searches, then the window.
        rows.insert(rows.end(), searches.begin(), searches.end());
        rows.insert(rows.end(), others.begin(), others.end());
        return rows;
    }();
    return table;
}

// Turns an action into the object type that left clicks place. 0 marks an action that chooses
// none, such as Save, so a caller has to check for it before storing the result.
int placement_for(EditorAction action)
{
    switch (action) {
    case EditorAction::PlaceStart:
        return PLACE_START;
    case EditorAction::PlaceTarget:
        return PLACE_TARGET;
    case EditorAction::PlaceBlocked:
        return PLACE_UNWALKABLE;
    case EditorAction::PaintCosts:
        return PLACE_COST;
    default:
        return 0;
    }
}

// For a caller with no brush or searches of its own: the brush is the first one, and the searches
// come from the default argument of the longer overload.
std::vector<std::string> editor_key_lines(int object_type)
{
    return editor_key_lines(object_type, FIRST_COST_BRUSH);
}

std::vector<std::string> editor_key_lines(int object_type, double cost_brush,
                                          const AStar::SearchList& searches)
{
    // The state is put together afresh on each call, so the lines have to be asked for again after
    // a change of object, brush or searches.
    return grid::key_panel_lines(editor_key_table(), "Editor keys (F1 hides this)",
                                 EditorKeyState{object_type, cost_brush, searches});
}

std::string cost_text(double cost)
{
    char text[files::NUMBER_TEXT_SIZE];
    // The second argument tells where the text stops, so the buffer needs no terminating zero.
    return std::string(text, files::write_number(text, cost));
}

std::string editor_title(int object_type, double cost_brush)
{
    // The brush is named only while costs are being painted, as it has no effect on the other
    // objects.
    if (object_type != PLACE_COST)
        return "Pathmoor!";
    return "Pathmoor! (cost brush " + cost_text(cost_brush) + ")";
}

} // namespace pathmoor
