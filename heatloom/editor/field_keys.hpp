#pragma once

// The editor's keys and buttons as one table: what the dispatch runs for
// each key and the keys' part of --help.

#include "field/object_type.hpp"
#include "frame/key_table.hpp"

namespace heatloom {

// What a key of the editor asks for.
enum class FieldAction {
    place_allies,
    place_enemies,
    place_buildings,
    place_kind_4,
    place_kind_5,
    place_kind_6,
    place_kind_7,
    place_kind_8,
    place_walls,
    next_view,
    front_line,
    inspector,
    write_costs,
    spread,
    fade_slower,
    fade_faster,
    spread_faster,
    spread_slower,
    safest,
    walk_shorter,
    walk_longer,
    save,
    picture,
};

using FieldKeyTable = grid::KeyTable<FieldAction>;

// The editor's keys and buttons, in the order --help lists them.
const FieldKeyTable& field_key_table();

// The kind a digit key's action chooses among `kinds`: 1, 2 and 3 the first
// three (with the presets: ally, enemy, building), 5 to 9 the fourth to the
// eighth; null for any other action or a key past the last kind.
ObjectType* kind_for(FieldAction action, Kinds& kinds);

} // namespace heatloom
