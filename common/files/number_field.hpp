#pragma once

// Whole numbers in outside files: digits only (a minus sign where allowed),
// never silently wrapped past the range of an int.

#include <optional>
#include <string_view>

namespace files {

// The int that `text` spells, or nothing if it is not one or lies outside
// [low, high].
std::optional<int> parse_int(std::string_view text, int low, int high);

} // namespace files
