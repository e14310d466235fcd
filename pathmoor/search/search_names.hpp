#pragma once

// How the files written for one search name it.

#include <array>
#include <cstdio>
#include <string>

namespace AStar {

// A search's weight in the names of the files written for it: "w1" for
// 1.0, "w10" for 10.0, "w2.5" for 2.5 (the weight as %g writes it).
inline std::string weight_label(double weight)
{
    std::array<char, 32> text{};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    std::snprintf(text.data(), text.size(), "%g", weight);
    return std::string("w") + text.data();
}

} // namespace AStar
