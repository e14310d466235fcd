#pragma once

// The user's own kinds of object as a file. The format is plain text:
//
//   heatloom kinds 1
//   ally allies 0,255,0 7 sum 64 32 16 8 4 2 1
//   tower neutral 255,255,255 11 diagonal -256 -128 2 2 4 4 8 4 4 2 2
//
// one kind per line after the first, at most Kinds::MOST, separated by
// single spaces: its name (1 to 16 of a-z, 0-9, '-' and '_', starting with
// a letter; not "wall" or "field", which objects files use), its side
// (allies, enemies or neutral), its disc colour R,G,B (each 0 to 255), its
// size (1 to 63), its rule (sum: the distance index is columns plus rows
// away; diagonal: one less on the exact diagonals), then its table, at
// least as many values as the size and rule read, each finite and at most
// 1000000 in magnitude. Empty lines are skipped. The keys 1, 2, 3, 5, ... 9
// choose the kinds in the file's order.

#include "field/object_type.hpp"
#include "files/text_file.hpp"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace heatloom {

inline constexpr std::string_view KINDS_HEADER = "heatloom kinds 1";

// The longest line of a kinds file and the most lines it may hold, empty
// ones included.
constexpr std::size_t MAX_KINDS_LINE = 4096;
constexpr std::size_t MAX_KINDS_LINES = 256;
inline const files::TextLimits KINDS_LIMITS{MAX_KINDS_LINE, MAX_KINDS_LINES};

files::Read<Kinds> parse_kinds(const files::TextLines& text, std::string_view file);
files::Read<Kinds> read_kinds(const std::string& path);

// The file's contents for `kinds`; each value written so that it reads back
// as the same double.
std::string write_kinds(const Kinds& kinds);

// The kinds of --kinds FILE, or the presets without a file (empty). On a
// bad file writes one line on `err` and returns nothing.
std::optional<Kinds> load_kinds(const std::string& file, std::ostream& err);

} // namespace heatloom
