#pragma once

// Benchmark maps in the octile format (".map" files):
//
//   type octile
//   height H
//   width W
//   map
//   H rows of exactly W cells
//
// '.', 'G' and 'S' are passable; '@', 'O' (out of bounds), 'T' (trees) and
// 'W' (water) are blocked. Empty lines may follow the last row.

#include "cell_bitmap.hpp"
#include "text_file.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// The most rows and columns of a map: bigger files are refused.
constexpr int MAX_MAP_SIDE = 2048;
// The line limits that read a map of at most MAX_MAP_SIDE rows and columns.
const TextLimits OCTILE_MAP_LIMITS{static_cast<std::size_t>(MAX_MAP_SIDE),
                                   static_cast<std::size_t>(MAX_MAP_SIDE) + 8};

// A map as both programs read it: its size and its blocked cells.
struct OctileMap {
    int width = 0;
    int height = 0;
    CellBitmap blocked; // width x height
};

// Whether a file's first line says it is a map in a grid format ("type ..."),
// to tell it from the programs' own files.
bool looks_like_map(const TextLines& text);

// The map in `text`; `file` names it in errors.
Read<OctileMap> parse_octile_map(const TextLines& text, std::string_view file);

// The first line of a map, which a save of one writes over no file without.
inline constexpr std::string_view OCTILE_MAP_HEADER = "type octile";

// `blocked` as an octile map: '.' for a free cell, '@' for a blocked one.
std::string octile_map_text(const CellBitmap& blocked);

// Reads and parses the map at `path` within OCTILE_MAP_LIMITS.
Read<OctileMap> read_octile_map(const std::string& path);

} // namespace files
