#include "editor/field_keys.hpp"

#include "frame/frame_picture.hpp"

namespace heatloom {

namespace {

using Key = sf::Keyboard;
using grid::KeyModifiers;

} // namespace

// Rows without bindings are taken elsewhere: the presses by the mouse
// sample, zoom, pan and fit by the view's input, Escape and the close
// button by the quit guard and the loop.
const FieldKeyTable& field_key_table()
{
    static const FieldKeyTable table = {
        {"1, 2, 3",
         "left presses place allies, enemies, buildings",
         nullptr,
         {{Key::Num1, FieldAction::PlaceAllies},
          {Key::Numpad1, FieldAction::PlaceAllies},
          {Key::Num2, FieldAction::PlaceEnemies},
          {Key::Numpad2, FieldAction::PlaceEnemies},
          {Key::Num3, FieldAction::PlaceBuildings},
          {Key::Numpad3, FieldAction::PlaceBuildings}}},
        {"4",
         "left presses put walls, which influence walks around",
         nullptr,
         {{Key::Num4, FieldAction::PlaceWalls}, {Key::Numpad4, FieldAction::PlaceWalls}}},
        {"left press", "place an object of the chosen kind, or a wall, in the cell", nullptr},
        {"right press", "remove the object or the wall of the cell", nullptr},
        {"wheel, middle drag", "zoom around the pointer, move the picture", nullptr},
        {"Z", "the whole field fitted into the window, and back", nullptr},
        {"V",
         "next view: net, allies, enemies, buildings, tension,\n"
         "vulnerability, and back to net",
         nullptr,
         {{Key::V, FieldAction::NextView}}},
        {"F",
         "show or hide the front line, where the field changes sign",
         nullptr,
         {{Key::F, FieldAction::FrontLine}}},
        {"I",
         "show or hide the numbers of the cell under the pointer",
         nullptr,
         {{Key::I, FieldAction::Inspector}}},
        {"E",
         "write the costs file of --costs (default K and side)\n"
         "beside FILE as NAME.costs, or field.costs without FILE",
         nullptr,
         {{Key::E, FieldAction::WriteCosts}},
         KeyModifiers::None},
        {"Ctrl+S",
         "save the objects (where to: see FILE below)",
         nullptr,
         {{Key::S, FieldAction::Save}},
         KeyModifiers::Control},
        {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, FieldAction::Picture}}},
        {"Escape", "quit; after an unsaved edit to a file, press it twice", nullptr},
        {"close button", nullptr, nullptr},
    };
    return table;
}

ObjectType* preset_for(FieldAction action, Presets& presets)
{
    switch (action) {
    case FieldAction::PlaceAllies:
        return &presets.ot_ally;
    case FieldAction::PlaceEnemies:
        return &presets.ot_enemy;
    case FieldAction::PlaceBuildings:
        return &presets.ot_building;
    default:
        return nullptr;
    }
}

} // namespace heatloom
