#pragma once

// The plain oracle of walks over a field: the steps of the shortest
// 4-connected walk from one cell to every cell, through cells that are not
// walls, relaxed until nothing changes.

#include "field/influence_map.hpp"

#include <utility>
#include <vector>

namespace heatloom_test {

constexpr int UNREACHED_STEPS = 1 << 20;

inline std::vector<std::vector<int>> walking_steps(const heatloom::InfluenceMap& map, int x, int y)
{
    std::vector<std::vector<int>> steps(map.width, std::vector<int>(map.height, UNREACHED_STEPS));
    steps[x][y] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < map.width; ++i)
            for (int j = 0; j < map.height; ++j) {
                if (map.walls.count({i, j}) != 0)
                    continue;
                for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int ni = i + di, nj = j + dj;
                    if (ni < 0 || nj < 0 || ni >= map.width || nj >= map.height ||
                        map.walls.count({ni, nj}) != 0)
                        continue;
                    if (steps[ni][nj] + 1 < steps[i][j]) {
                        steps[i][j] = steps[ni][nj] + 1;
                        changed = true;
                    }
                }
            }
    }
    return steps;
}

} // namespace heatloom_test
