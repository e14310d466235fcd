/*
 * Fills the three preset kinds that objects refer to. An Object is built from a pointer to its
 * kind, not a copy, so the Presets must outlive the objects placed from it.
 */
#include "field/object_type.hpp"

#include <initializer_list>

namespace heatloom {

Object::Object(int x_, int y_, ObjectType* object_type_) : x(x_), y(y_), object_type(object_type_)
{
}

namespace {

// The table's length comes from the list, while `size` is passed separately and nothing here ties
// the two together.
void make_kind(ObjectType& kind, Side side, int prop_type, sf::Color color, int size,
               std::initializer_list<double> table)
{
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

Presets::Presets()
{
    make_kind(ot_ally, Side::Allies, 0, sf::Color::Green, 7, {64, 32, 16, 8, 4, 2, 1});
    make_kind(ot_enemy, Side::Enemies, 0, sf::Color::Yellow, 7, {-64, -32, -16, -8, -4, -2, -1});
    make_kind(ot_building, Side::Buildings, 1, sf::Color::White, 11,
              {-256, -128, 2, 2, 4, 4, 8, 4, 4, 2, 2});
}

} // namespace heatloom
