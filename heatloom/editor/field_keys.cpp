/*
 * Builds the editor's key table once and serves the key panel's lines from it, while kind_for
 * turns a digit key's action into an entry of the kinds. A row carries the key's name, its help
 * text, a fixed panel line or a function that writes one from the current state, and the bindings
 * from keys to actions. The digit of a kind is encoded in three places that must agree:
 * digit_of_kind, the bindings of the placing rows, and the order of FieldAction, on which kind_for
 * does arithmetic.
 */
#include "editor/field_keys.hpp"

#include "files/number_text.hpp"
#include "frame/frame_picture.hpp"

namespace heatloom {

namespace {

using Key = sf::Keyboard;
using grid::KeyModifiers;

// The digit key of the kind at `index`: 1 to 3, then 5 to 9.
char digit_of_kind(std::size_t index)
{
    // 4 is skipped because it places walls. Index 2 gives '3', index 3 gives '5' and index 7 gives
    // '9', the last digit there is; a larger index has no key.
    return static_cast<char>(index < 3 ? '1' + index : '5' + (index - 3));
}

// "1 / 2 / 3: left presses place ally / enemy / building (now ally)".
std::string kinds_line(const FieldKeyState& state)
{
    // The state's `kinds` is null by default; the line is then empty.
    if (state.kinds == nullptr)
        return "";
    std::string keys, names;
    for (std::size_t i = 0; i < state.kinds->size(); ++i) {
        // Keys and names grow side by side so that they match by position: five kinds give "1 / 2
        // / 3 / 5 / 6" before the five names.
        keys += std::string(i == 0 ? "" : " / ") + digit_of_kind(i);
        names += (i == 0 ? "" : " / ") + state.kinds->at(i).name;
    }
    // A null `chosen` means that left presses put walls.
    const std::string now = state.chosen != nullptr ? state.chosen->name : "walls";
    return keys + ": left presses place " + names + " (now " + now + ")";
}

std::string spread_line(const FieldKeyState& state)
{
    // The std::string at the front makes the + signs join text; two bare literals could not be
    // added.
    return std::string("T: spreading on / off (now ") + (state.spreading ? "on" : "off") +
           "; momentum " + files::number_text(state.momentum) + ")";
}

std::string decay_line(const FieldKeyState& state)
{
    return "[ / ]: halve / double the decay (now " + files::number_text(state.decay) + ")";
}

std::string rate_line(const FieldKeyState& state)
{
    return "+ / -: double / halve the steps a second (now " + files::number_text(state.rate) + ")";
}

std::string walk_line(const FieldKeyState& state)
{
    return "< / >: shorten / lengthen Q's walk (now " + std::to_string(state.walk) + " steps)";
}

// The digit keys that choose what a left press puts in a cell.
FieldKeyTable placing_rows()
{
    // Members are filled by position, so a row that ends in a line function has to spell out
    // KeyModifiers::Any before it. SFML gives the numeric pad its own key codes, hence two
    // bindings for each digit.
    return {
        {"1, 2, 3",
         "left presses place allies, enemies, buildings",
         nullptr,
         {{Key::Num1, FieldAction::PlaceAllies},
          {Key::Numpad1, FieldAction::PlaceAllies},
          {Key::Num2, FieldAction::PlaceEnemies},
          {Key::Numpad2, FieldAction::PlaceEnemies},
          {Key::Num3, FieldAction::PlaceBuildings},
          {Key::Numpad3, FieldAction::PlaceBuildings}},
         KeyModifiers::Any,
         kinds_line},
        {"4",
         "left presses put walls, which influence walks around",
         "4: left presses put walls",
         {{Key::Num4, FieldAction::PlaceWalls}, {Key::Numpad4, FieldAction::PlaceWalls}}},
        {"5, 6, 7, 8, 9",
         "with --kinds: left presses place the file's fourth to\n"
         "eighth kinds (1, 2, 3 its first three)",
         nullptr,
         {{Key::Num5, FieldAction::PlaceKind4},
          {Key::Numpad5, FieldAction::PlaceKind4},
          {Key::Num6, FieldAction::PlaceKind5},
          {Key::Numpad6, FieldAction::PlaceKind5},
          {Key::Num7, FieldAction::PlaceKind6},
          {Key::Numpad7, FieldAction::PlaceKind6},
          {Key::Num8, FieldAction::PlaceKind7},
          {Key::Numpad8, FieldAction::PlaceKind7},
          {Key::Num9, FieldAction::PlaceKind8},
          {Key::Numpad9, FieldAction::PlaceKind8}}},
        // The line of 1, 2 and 3 names these kinds too.
    };
}

// The rows of spreading influence and of the question of the safest cell,
// which --help lists after the keys of the views and the costs.
FieldKeyTable lab_rows()
{
    // The panel lines that show a current value come from functions, since the table is built once
    // and its fixed texts cannot change. In SFML, Add and Subtract are the numeric pad's keys,
    // Equal and Hyphen those of the main keyboard. On a US layout < and > share their keys with
    // Comma and Period, which is why those are bound.
    return {
        {"T",
         "spread influence from the units step by step, fading\n"
         "where they left, or show the tables' sums again",
         nullptr,
         {{Key::T, FieldAction::Spread}},
         KeyModifiers::Any,
         spread_line},
        {"[, ]",
         "halve, double the decay of spreading influence",
         nullptr,
         {{Key::LBracket, FieldAction::FadeSlower}, {Key::RBracket, FieldAction::FadeFaster}},
         KeyModifiers::Any,
         decay_line},
        {"+, -",
         "double, halve the steps a second of spreading (1 to 1000)",
         nullptr,
         {{Key::Add, FieldAction::SpreadFaster},
          {Key::Equal, FieldAction::SpreadFaster},
          {Key::Subtract, FieldAction::SpreadSlower},
          {Key::Hyphen, FieldAction::SpreadSlower}},
         KeyModifiers::Any,
         rate_line},
        {"Q",
         "mark the safest cell within R steps of the pointer's cell,\n"
         "or clear the mark",
         "Q: mark the safest cell near the pointer, or clear it",
         {{Key::Q, FieldAction::Safest}}},
        {"<, >",
         "shorten, lengthen the walk of Q: R from 1 to 64 (5 at first)",
         nullptr,
         {{Key::Comma, FieldAction::WalkShorter}, {Key::Period, FieldAction::WalkLonger}},
         KeyModifiers::Any,
         walk_line},
    };
}

} // namespace

// Rows without bindings are taken elsewhere: the presses by the mouse
// sample, zoom, pan and fit by the view's input, Escape and the close
// button by the quit guard and the loop.
const FieldKeyTable& field_key_table()
{
    // Built at the first call and shared from then on, so references to it stay good and objects
    // such as LookKeys can read it while they are being constructed. The lambda lets the table be
    // const although it is put together in steps.
    static const FieldKeyTable table = [] {
        FieldKeyTable rows = placing_rows();
        const FieldKeyTable view = {
            {"left press", "place an object of the chosen kind, or a wall, in the cell",
             "left press: place the chosen kind, or a wall"},
            {"right press", "remove the object or the wall of the cell",
             "right press: remove the object or the wall"},
            {"wheel, middle drag", "zoom around the pointer, move the picture",
             "wheel / middle drag: zoom around the pointer / move the picture"},
            {"Z", "the whole field fitted into the window, and back",
             "Z: fit the whole field into the window / cells at their own size"},
            {"V",
             "next view: net, allies, enemies, buildings, tension,\n"
             "vulnerability, and back to net",
             "V: next view",
             {{Key::V, FieldAction::NextView}}},
            {"F",
             "show or hide the front line, where the field changes sign",
             "F: front line on / off",
             {{Key::F, FieldAction::FrontLine}}},
            {"I",
             "show or hide the numbers of the cell under the pointer",
             "I: cell inspector on / off",
             {{Key::I, FieldAction::Inspector}}},
            {"E",
             "write the costs file of --costs (default K and side)\n"
             "beside FILE as NAME.costs, or field.costs without FILE",
             "E: write the enemies' threat as a costs file",
             {{Key::E, FieldAction::WriteCosts}},
             KeyModifiers::None},
        };
        // The order of these insertions is the order of the rows in --help and in the panel:
        // placing, view, lab, then the closing rows. A new row goes into the group where it should
        // be listed.
        rows.insert(rows.end(), view.begin(), view.end());
        const FieldKeyTable lab = lab_rows();
        rows.insert(rows.end(), lab.begin(), lab.end());
        // Save is bound with Control, whereas E above is bound with None.
        FieldKeyTable last = {
            {"Ctrl+S",
             "save the objects (where to: see FILE below)",
             "Ctrl+S: save the objects",
             {{Key::S, FieldAction::Save}},
             KeyModifiers::Control},
            {"F1", "show or hide the keys", nullptr, {{Key::F1, FieldAction::KeyHelp}}},
            {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, FieldAction::Picture}}},
            {"Escape", "quit; after an unsaved edit to a file, press it twice",
             "Escape: quit (after unsaved edits to a file: press it twice)"},
            {"close button", nullptr, nullptr},
        };
        rows.insert(rows.end(), last.begin(), last.end());
        return rows;
    }();
    return table;
}

std::vector<std::string> field_key_lines(const FieldKeyState& state)
{
    // The lines are made afresh from `state` at each call, so a caller that keeps them shows old
    // values until it asks again.
    return grid::key_panel_lines(field_key_table(), "Editor keys (F1 hides this)", state);
}

// The result points into the caller's `kinds`, so it must not be used after they are gone.
// PlaceWalls gives null like the actions that place nothing, so null alone does not tell that
// walls were chosen.
ObjectType* kind_for(FieldAction action, Kinds& kinds)
{
    std::size_t index = 0;
    switch (action) {
    case FieldAction::PlaceAllies:
    case FieldAction::PlaceEnemies:
    case FieldAction::PlaceBuildings:
        // The distance from PlaceAllies is the index, 0 to 2, so these three enumerators must stay
        // adjacent and in this order.
        index =
            static_cast<std::size_t>(action) - static_cast<std::size_t>(FieldAction::PlaceAllies);
        break;
    case FieldAction::PlaceKind4:
    case FieldAction::PlaceKind5:
    case FieldAction::PlaceKind6:
    case FieldAction::PlaceKind7:
    case FieldAction::PlaceKind8:
        // The first three kinds come before these. Key 7 is bound to PlaceKind6, two past
        // PlaceKind4, which gives index 3 + 2 = 5, the sixth kind; digit_of_kind(5) gives '7'
        // back.
        index = 3 + static_cast<std::size_t>(action) -
                static_cast<std::size_t>(FieldAction::PlaceKind4);
        break;
    default:
        return nullptr;
    }
    // A kinds file may hold fewer kinds than there are keys: with five kinds, key 7 asks for index
    // 5 and gets null.
    return index < kinds.size() ? &kinds.at(index) : nullptr;
}

} // namespace heatloom
