/*
 * Fills and looks up the kinds of object and works out how long an influence table must be. Kinds
 * are filled in place inside their list, because objects and the preset references hold their
 * addresses. Lookups scan the list from the front, so the first of two equal names wins.
 */
#include "field/object_type.hpp"

#include <initializer_list>

namespace heatloom {

Object::Object(int x_, int y_, ObjectType* object_type_) : x(x_), y(y_), object_type(object_type_)
{
}

std::size_t table_length_needed(int influence_size, int influence_prop_type)
{
    const std::size_t h = influence_size > 0 ? std::size_t(influence_size / 2) : 0;
    // The farthest cell is a corner, h + h steps away: size 7 gives h = 3, indexes 0 to 6.
    if (influence_prop_type == 0)
        return 2 * h + 1;
    // Corners count one less: size 11 gives h = 5 and indexes 0 to 9 over open ground.
    return h == 0 ? 1 : 2 * h;
}

ObjectType* Kinds::named(std::string_view name)
{
    for (ObjectType& kind : kinds_)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

const ObjectType* Kinds::named(std::string_view name) const
{
    for (const ObjectType& kind : kinds_)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

std::size_t Kinds::index_of(const ObjectType* kind) const
{
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (&kinds_[i] == kind)
            return i;
    return kinds_.size();
}

namespace {

void make_kind(ObjectType& kind, const char* name, Side side, int prop_type, sf::Color color,
               int size, std::initializer_list<double> table)
{
    kind.name = name;
    kind.side = side;
    kind.influence_prop_type = prop_type;
    kind.object_color = color;
    kind.influence_size = size;
    kind.influence_value.assign(table.size(), 0.0);
    std::size_t k = 0;
    for (double amount : table)
        kind.influence_value[k++] = amount;
}

} // namespace

Kinds preset_kinds()
{
    Kinds kinds;
    make_kind(kinds.add(), "ally", Side::Allies, 0, sf::Color::Green, 7, {64, 32, 16, 8, 4, 2, 1});
    make_kind(kinds.add(), "enemy", Side::Enemies, 0, sf::Color::Yellow, 7,
              {-64, -32, -16, -8, -4, -2, -1});
    make_kind(kinds.add(), "building", Side::Buildings, 1, sf::Color::White, 11,
              {-256, -128, 2, 2, 4, 4, 8, 4, 4, 2, 2});
    return kinds;
}

// The indexes follow the order of the calls in preset_kinds; reordering those would swap the
// presets silently.
Presets::Presets() : Kinds(preset_kinds()), ot_ally(at(0)), ot_enemy(at(1)), ot_building(at(2)) {}

} // namespace heatloom
