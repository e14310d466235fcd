#pragma once

// Placed objects as files. The format is plain text:
//
//   heatloom objects 1
//   ally 3 4
//   building 10 2
//
// one object per line after the first: its kind (ally, enemy or building),
// then its cell's column and row, each a whole number in the range of an
// int, separated by single spaces. A later line for the same cell replaces
// the earlier one, as a placement does; empty lines are skipped.
// write_objects lists the objects in the map's order (by column, then row),
// so the same objects always give the same bytes.

#include "files/text_file.hpp"
#include "influence_map.hpp"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace heatloom {

inline constexpr std::string_view OBJECTS_HEADER = "heatloom objects 1";
inline constexpr std::string_view OBJECTS_EXTENSION = ".heatloom";

// The most objects (lines after the first) a file may hold.
constexpr std::size_t MAX_OBJECT_LINES = 100000;

using Objects = std::map<std::pair<int, int>, Object>;

// The file's contents for the objects, whose kinds are among `presets`.
std::string write_objects(const Objects& objects, const Presets& presets);

// What a file holds, before any kind exists: the kind of each cell.
enum class Kind { Ally, Enemy, Building };
using Placements = std::map<std::pair<int, int>, Kind>;

files::Read<Placements> parse_objects(const files::TextLines& text, std::string_view file);
// parse_objects of the file at `path`.
files::Read<Placements> read_objects(const std::string& path);

// Makes the placements the map's objects, of the kinds among `presets`,
// and recomputes the field.
void put_objects(InfluenceMap& map, const Placements& placements, Presets& presets);

} // namespace heatloom
