#pragma once

// Whole numbers in outside files: digits only (a minus sign where allowed),
// never silently wrapped past the range of an int.

#include <optional>
#include <string_view>

namespace files {

// The int that `text` spells, or nothing if it is not one or lies outside
// [low, high].
std::optional<int> parse_int(std::string_view text, int low, int high);

// The double that `text` spells as printf's %g writes numbers or as a plain
// decimal: an optional minus, digits with at most one point, an optional
// exponent. Nothing for any other text; a value too large to hold comes
// back infinite.
std::optional<double> parse_decimal(std::string_view text);

} // namespace files
