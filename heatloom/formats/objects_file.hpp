#pragma once

// Placed objects as files. The format is plain text:
//
//   heatloom objects 1
//   ally 3 4
//   building 10 2
//   wall 11 2
//
// one object or wall per line after the first: its kind (ally, enemy,
// building, the name of a kind of a kinds file, or wall), then its cell's column and row, each a
// whole number in the range of an int, separated by single spaces. A later line for the same cell
// replaces the earlier one, wall or object, as a placement does; empty lines are skipped.
// write_objects lists the objects and walls in the map's order (by column, then row), so the same
// objects and walls always give the same bytes.
//
// The editor also opens octile benchmark maps (".map", first line "type
// octile"): their blocked cells become walls on a field of the map's size.
// Saved, such a field keeps its size in one more line after the first,
//
//   field 512 512
//
// its columns and rows, each from 1 to the largest map side; a file without
// it gives a field that follows the window, as before.

#include "field/influence_map.hpp"
#include "files/octile_map.hpp"
#include "files/text_file.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace heatloom {

inline constexpr std::string_view OBJECTS_HEADER = "heatloom objects 1";
inline constexpr std::string_view OBJECTS_EXTENSION = ".heatloom";

// The most lines after the first a file may hold: 100000 objects, and the
// walls of the largest map besides.
constexpr std::size_t MAX_OBJECT_LINES =
    100000 + std::size_t(files::MAX_MAP_SIDE) * std::size_t(files::MAX_MAP_SIDE);
// The longest line of an objects file.
constexpr std::size_t MAX_OBJECT_LINE = 256;

using Objects = std::map<std::pair<int, int>, Object>;
using Walls = CellSet;

// The file's contents for the objects, whose kinds are among `kinds`, and
// the walls.
std::string write_objects(const Objects& objects, const Kinds& kinds);
// `field`: the fixed size of a map's field, written as the field line.
std::string write_objects(const Objects& objects, const Walls& walls, const Kinds& kinds,
                          const std::optional<FieldCells>& field = std::nullopt);

// What a file holds in a cell: a wall, or the kind at that place among the
// kinds it was read with (Kind{3} the fourth). Ally, Enemy and Building are
// the presets'.
enum class Kind : int { Wall = -1, Ally = 0, Enemy = 1, Building = 2 };

using Placements = std::map<std::pair<int, int>, Kind>;

// Objects named by the kinds of `kinds` (without: the presets).
files::Read<Placements> parse_objects(const files::TextLines& text, std::string_view file);
files::Read<Placements> parse_objects(const files::TextLines& text, std::string_view file,
                                      const Kinds& kinds);
// parse_objects of the file at `path`.
files::Read<Placements> read_objects(const std::string& path);

// What a file opened in the editor gives: the objects and walls, and for a
// map the size of its field, which stays fixed.
struct OpenedFile {
    Placements placements;
    std::optional<FieldCells> map_size;
    // Read from a map, not from an objects file with a field line.
    bool is_map = false;
};
// An objects file, or an octile map told by its first line; the objects'
// kinds among `kinds` (without: the presets).
files::Read<OpenedFile> parse_objects_or_map(const files::TextLines& text, std::string_view file);
files::Read<OpenedFile> parse_objects_or_map(const files::TextLines& text, std::string_view file,
                                             const Kinds& kinds);
files::Read<OpenedFile> read_objects_or_map(const std::string& path, const Kinds& kinds);
files::Read<OpenedFile> read_objects_or_map(const std::string& path);

// Makes the placements the map's objects, of the kinds among `kinds` they
// were read with, and walls, and recomputes the field.
void put_objects(InfluenceMap& map, const Placements& placements, Kinds& kinds);

} // namespace heatloom
