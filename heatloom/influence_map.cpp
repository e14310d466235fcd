#include "influence_map.hpp"

#include <algorithm>
#include <cstdlib>

namespace heatloom {

void InfluenceMap::AddObject(int x, int y, ObjectType* object_type)
{
    objects[std::make_pair(x, y)] = Object(x, y, object_type);
    Update();
}

void InfluenceMap::RemoveObject(int x, int y)
{
    objects.erase(std::make_pair(x, y));
    Update();
}

namespace {

// Adds one object's square to the field. Offsets are clipped to the field
// before the loops, so an object far outside costs nothing and no cell
// coordinate can overflow. A table entry the kind does not have adds nothing.
void add_influence(std::deque<std::deque<double>>& imap, long long width, long long height,
                   const Object& object)
{
    const ObjectType* cur_obj_type = object.object_type;
    if (cur_obj_type == nullptr)
        return;
    const long long obj_x = object.x;
    const long long obj_y = object.y;
    const long long h = cur_obj_type->influence_size / 2;
    const auto& table = cur_obj_type->influence_value;

    const long long i_first = std::max(-h, -obj_x);
    const long long i_last = std::min(h, width - 1 - obj_x);
    const long long j_first = std::max(-h, -obj_y);
    const long long j_last = std::min(h, height - 1 - obj_y);
    for (long long i = i_first; i <= i_last; ++i) {
        for (long long j = j_first; j <= j_last; ++j) {
            const long long abs_i = std::llabs(i);
            const long long abs_j = std::llabs(j);
            long long index = abs_i + abs_j;
            if (cur_obj_type->influence_prop_type != 0 && abs_i == abs_j && abs_i != 0)
                index -= 1;
            if (index < static_cast<long long>(table.size()))
                imap[obj_x + i][obj_y + j] += table[index];
        }
    }
}

} // namespace

void InfluenceMap::Update()
{
    const int columns = std::max(width, 0);
    const int rows = std::max(height, 0);
    imap.assign(columns, std::deque<double>(rows, 0.0));
    for (const auto& entry : objects)
        add_influence(imap, columns, rows, entry.second);
}

void size_to_window(InfluenceMap& map, unsigned window_width, unsigned window_height)
{
    map.width = static_cast<int>(window_width / BLOCK_SIZE + 1);
    map.height = static_cast<int>(window_height / BLOCK_SIZE + 1);
    map.Update();
}

} // namespace heatloom
