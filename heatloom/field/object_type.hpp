#pragma once

// The kinds of object (allies, enemies, buildings, or the user's own) and how
// each spreads influence.

#include <SFML/Graphics/Color.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace heatloom {

// Which side a kind's objects take in the per-side maps (see views.hpp).
// Kinds of neither side (neutral) count with the buildings.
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
    // What files, the inspector and the key panel call the kind.
    std::string name;

    ObjectType() = default;
    ~ObjectType() = default;
    ObjectType(const ObjectType&) = delete;
    ObjectType& operator=(const ObjectType&) = delete;
};

// How many table entries a kind of this size and propagation type reads:
// 2h + 1 when the index is columns plus rows away, 2h (at least 1) when the
// diagonals count one less.
std::size_t table_length_needed(int influence_size, int influence_prop_type);

// An object placed on a cell. The kind is not owned and outlives the object.
struct Object {
    int x = 0;
    int y = 0;
    ObjectType* object_type = nullptr;

    Object() = default;
    Object(int x_, int y_, ObjectType* object_type_);
};

// The kinds of one session, in the order the keys choose them. A kind keeps
// its address for as long as the list lives, moves included, so objects may
// point to it.
class Kinds {
public:
    static constexpr std::size_t MOST = 8;

    Kinds() = default;
    ~Kinds() = default;
    Kinds(const Kinds&) = delete;
    Kinds& operator=(const Kinds&) = delete;
    Kinds(Kinds&&) = default;
    Kinds& operator=(Kinds&&) = default;

    // A new kind at the end, its members to be set by the caller.
    ObjectType& add() { return kinds_.emplace_back(); }
    std::size_t size() const { return kinds_.size(); }
    ObjectType& at(std::size_t index) { return kinds_.at(index); }
    const ObjectType& at(std::size_t index) const { return kinds_.at(index); }
    // The kind of that name; null if none has it.
    ObjectType* named(std::string_view name);
    const ObjectType* named(std::string_view name) const;
    // Where the kind stands in the list; size() for a kind not in it.
    std::size_t index_of(const ObjectType* kind) const;

private:
    std::deque<ObjectType> kinds_;
};

// The kinds of the workbench when no file gives others: ally, enemy and
// building, made in this order.
Kinds preset_kinds();

// The three presets by name, for code that places them directly.
// Members are destroyed in reverse order, after anything declared later that
// points to them.
struct Presets : Kinds {
    ObjectType& ot_ally;     // green, 7 x 7 square, 64 halving outwards
    ObjectType& ot_enemy;    // yellow, the ally's table negated
    ObjectType& ot_building; // white, 11 x 11 square, strongly negative core

    Presets();
};

} // namespace heatloom
