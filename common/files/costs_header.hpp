#pragma once

// The first line of a costs file: pathmoor reads costs files, and heatloom
// writes them from its field.

#include <string_view>

namespace files {

inline constexpr std::string_view COSTS_HEADER = "pathmoor costs 1";

} // namespace files
