#include "editor/field_keys.hpp"

#include "frame/frame_picture.hpp"

namespace heatloom {

namespace {

using Key = sf::Keyboard;
using grid::KeyModifiers;

// The digit keys that choose what a left press puts in a cell.
FieldKeyTable placing_rows()
{
    return {
        {"1, 2, 3",
         "left presses place allies, enemies, buildings",
         nullptr,
         {{Key::Num1, FieldAction::place_allies},
          {Key::Numpad1, FieldAction::place_allies},
          {Key::Num2, FieldAction::place_enemies},
          {Key::Numpad2, FieldAction::place_enemies},
          {Key::Num3, FieldAction::place_buildings},
          {Key::Numpad3, FieldAction::place_buildings}}},
        {"4",
         "left presses put walls, which influence walks around",
         nullptr,
         {{Key::Num4, FieldAction::place_walls}, {Key::Numpad4, FieldAction::place_walls}}},
        {"5, 6, 7, 8, 9",
         "with --kinds: left presses place the file's fourth to\n"
         "eighth kinds (1, 2, 3 its first three)",
         nullptr,
         {{Key::Num5, FieldAction::place_kind_4},
          {Key::Numpad5, FieldAction::place_kind_4},
          {Key::Num6, FieldAction::place_kind_5},
          {Key::Numpad6, FieldAction::place_kind_5},
          {Key::Num7, FieldAction::place_kind_6},
          {Key::Numpad7, FieldAction::place_kind_6},
          {Key::Num8, FieldAction::place_kind_7},
          {Key::Numpad8, FieldAction::place_kind_7},
          {Key::Num9, FieldAction::place_kind_8},
          {Key::Numpad9, FieldAction::place_kind_8}}},
    };
}

// The rows of spreading influence and of the question of the safest cell,
// which --help lists after the keys of the views and the costs.
FieldKeyTable lab_rows()
{
    return {
        {"T",
         "spread influence from the units step by step, fading\n"
         "where they left, or show the tables' sums again",
         nullptr,
         {{Key::T, FieldAction::spread}}},
        {"[, ]",
         "halve, double the decay of spreading influence",
         nullptr,
         {{Key::LBracket, FieldAction::fade_slower}, {Key::RBracket, FieldAction::fade_faster}}},
        {"+, -",
         "double, halve the steps a second of spreading (1 to 1000)",
         nullptr,
         {{Key::Add, FieldAction::spread_faster},
          {Key::Equal, FieldAction::spread_faster},
          {Key::Subtract, FieldAction::spread_slower},
          {Key::Hyphen, FieldAction::spread_slower}}},
        {"Q",
         "mark the safest cell within R steps of the pointer's cell,\n"
         "or clear the mark",
         nullptr,
         {{Key::Q, FieldAction::safest}}},
        {"<, >",
         "shorten, lengthen the walk of Q: R from 1 to 64 (5 at first)",
         nullptr,
         {{Key::Comma, FieldAction::walk_shorter}, {Key::Period, FieldAction::walk_longer}}},
    };
}

} // namespace

// Rows without bindings are taken elsewhere: the presses by the mouse
// sample, zoom, pan and fit by the view's input, Escape and the close
// button by the quit guard and the loop.
const FieldKeyTable& field_key_table()
{
    static const FieldKeyTable table = [] {
        FieldKeyTable rows = placing_rows();
        const FieldKeyTable view = {
            {"left press", "place an object of the chosen kind, or a wall, in the cell", nullptr},
            {"right press", "remove the object or the wall of the cell", nullptr},
            {"wheel, middle drag", "zoom around the pointer, move the picture", nullptr},
            {"Z", "the whole field fitted into the window, and back", nullptr},
            {"V",
             "next view: net, allies, enemies, buildings, tension,\n"
             "vulnerability, and back to net",
             nullptr,
             {{Key::V, FieldAction::next_view}}},
            {"F",
             "show or hide the front line, where the field changes sign",
             nullptr,
             {{Key::F, FieldAction::front_line}}},
            {"I",
             "show or hide the numbers of the cell under the pointer",
             nullptr,
             {{Key::I, FieldAction::inspector}}},
            {"E",
             "write the costs file of --costs (default K and side)\n"
             "beside FILE as NAME.costs, or field.costs without FILE",
             nullptr,
             {{Key::E, FieldAction::write_costs}},
             KeyModifiers::none},
        };
        rows.insert(rows.end(), view.begin(), view.end());
        const FieldKeyTable lab = lab_rows();
        rows.insert(rows.end(), lab.begin(), lab.end());
        FieldKeyTable last = {
            {"Ctrl+S",
             "save the objects (where to: see FILE below)",
             nullptr,
             {{Key::S, FieldAction::save}},
             KeyModifiers::control},
            {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, FieldAction::picture}}},
            {"Escape", "quit; after an unsaved edit to a file, press it twice", nullptr},
            {"close button", nullptr, nullptr},
        };
        rows.insert(rows.end(), last.begin(), last.end());
        return rows;
    }();
    return table;
}

ObjectType* kind_for(FieldAction action, Kinds& kinds)
{
    std::size_t index = 0;
    switch (action) {
    case FieldAction::place_allies:
    case FieldAction::place_enemies:
    case FieldAction::place_buildings:
        index =
            static_cast<std::size_t>(action) - static_cast<std::size_t>(FieldAction::place_allies);
        break;
    case FieldAction::place_kind_4:
    case FieldAction::place_kind_5:
    case FieldAction::place_kind_6:
    case FieldAction::place_kind_7:
    case FieldAction::place_kind_8:
        index = 3 + static_cast<std::size_t>(action) -
                static_cast<std::size_t>(FieldAction::place_kind_4);
        break;
    default:
        return nullptr;
    }
    return index < kinds.size() ? &kinds.at(index) : nullptr;
}

} // namespace heatloom
