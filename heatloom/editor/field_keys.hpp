#pragma once

// The editor's keys and buttons as one table: what the dispatch runs for
// each key and the keys' part of --help.

#include "field/object_type.hpp"
#include "frame/key_table.hpp"

namespace heatloom {

// What a key of the editor asks for.
enum class FieldAction {
    PlaceAllies,
    PlaceEnemies,
    PlaceBuildings,
    PlaceWalls,
    NextView,
    FrontLine,
    Inspector,
    WriteCosts,
    Save,
    Picture,
};

using FieldKeyTable = grid::KeyTable<FieldAction>;

// The editor's keys and buttons, in the order --help lists them.
const FieldKeyTable& field_key_table();

// The preset a digit key's action chooses (1 ally, 2 enemy, 3 building);
// null for any other action.
ObjectType* preset_for(FieldAction action, Presets& presets);

} // namespace heatloom
