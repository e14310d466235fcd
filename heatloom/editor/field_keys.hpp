#pragma once

// The editor's keys and buttons as one table: what the dispatch runs for
// each key, the lines of the key panel (F1) and the keys' part of --help.

#include "field/object_type.hpp"
#include "frame/key_table.hpp"

#include <string>
#include <vector>

namespace heatloom {

// What a key of the editor asks for.
enum class FieldAction {
    PlaceAllies,
    PlaceEnemies,
    PlaceBuildings,
    PlaceKind4,
    PlaceKind5,
    PlaceKind6,
    PlaceKind7,
    PlaceKind8,
    PlaceWalls,
    NextView,
    FrontLine,
    Inspector,
    WriteCosts,
    Spread,
    FadeSlower,
    FadeFaster,
    SpreadFaster,
    SpreadSlower,
    Safest,
    WalkShorter,
    WalkLonger,
    Save,
    KeyHelp,
    Picture,
};

// What the key panel tells of the editor: the kinds and the one a left
// press places (null: walls), how influence spreads and how far Q walks.
struct FieldKeyState {
    const Kinds* kinds = nullptr;
    const ObjectType* chosen = nullptr;
    bool spreading = false;
    double momentum = 0.8;
    double decay = 0.4;
    double rate = 10.0;
    int walk = 5;
};

using FieldKeyTable = grid::KeyTable<FieldAction, FieldKeyState>;

// The editor's keys and buttons, in the order --help lists them.
const FieldKeyTable& field_key_table();

// The key panel's lines, in the table's order, under their title.
std::vector<std::string> field_key_lines(const FieldKeyState& state);

// The kind a digit key's action chooses among `kinds`: 1, 2 and 3 the first
// three (with the presets: ally, enemy, building), 5 to 9 the fourth to the
// eighth; null for any other action or a key past the last kind.
ObjectType* kind_for(FieldAction action, Kinds& kinds);

} // namespace heatloom
