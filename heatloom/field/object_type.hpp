#pragma once

// The kinds of object (allies, enemies, buildings) and how each spreads
// influence.

#include <SFML/Graphics/Color.hpp>

#include <deque>

namespace heatloom {

// Which side a kind's objects take in the per-side maps (see views.hpp).
// Kinds of neither side count with the buildings.
enum class Side { Allies, Enemies, Buildings };

// A kind of object: the colour its objects are drawn in and how they spread
// influence. An object adds influence_value[k] to every cell of the square of
// 2h + 1 cells around it (h = influence_size / 2) whose distance index is k.
// Propagation type 0 counts the index as |dx| + |dy|; any other type counts
// one less on the exact diagonals (|dx| == |dy| > 0).
//
// Objects refer to their kind by pointer, so a kind is never copied.
struct ObjectType {
    sf::Color object_color;
    int influence_size = 0;
    std::deque<double> influence_value;
    int influence_prop_type = 0;
    Side side = Side::Buildings;

    ObjectType() = default;
    ~ObjectType() = default;
    ObjectType(const ObjectType&) = delete;
    ObjectType& operator=(const ObjectType&) = delete;
};

// An object placed on a cell. The kind is not owned and outlives the object.
struct Object {
    int x = 0;
    int y = 0;
    ObjectType* object_type = nullptr;

    Object() = default;
    Object(int x_, int y_, ObjectType* object_type_);
};

// The three kinds of the workbench, made in this order and never changed.
// Members are destroyed in reverse order, after anything declared later that
// points to them.
struct Presets {
    ObjectType ot_ally;     // green, 7 x 7 square, 64 halving outwards
    ObjectType ot_enemy;    // yellow, the ally's table negated
    ObjectType ot_building; // white, 11 x 11 square, strongly negative core

    Presets();
};

} // namespace heatloom
