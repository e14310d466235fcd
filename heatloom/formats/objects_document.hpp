#pragma once

// The editor's link to files: the objects it opens with, where Ctrl+S saves
// them, and the window size that shows them; and the headless field.

#include "commands/launch.hpp"
#include "files/atomic_save.hpp"
#include "files/cell_extent.hpp"
#include "files/headless_run.hpp"
#include "files/save_report.hpp"
#include "formats/objects_file.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace heatloom {

struct OpenedObjects {
    Placements placements;
    files::SaveTarget save_target;
    // A map's field keeps the map's size, saved with it; nothing: the
    // field follows the window.
    std::optional<FieldCells> map_size;
};

// The objects of `file` (empty: none, saved to a new file in the current
// folder), of the kinds among `kinds`, or the walls of a map (saved to a
// new file, as objects).
// On a bad file writes one line on `err` and returns nothing.
std::optional<OpenedObjects> open_objects(const std::string& file, const Kinds& kinds,
                                          std::ostream& err);
// The same with the presets.
std::optional<OpenedObjects> open_objects(const std::string& file, std::ostream& err);

// Saves the map's objects and walls, and the size of a field that keeps
// one, to the target; one line on `err` says where, or what failed.
// Returns whether they were saved.
bool save_objects(const InfluenceMap& map, const Kinds& kinds,
                  const std::optional<FieldCells>& field, files::SaveTarget& target,
                  std::ostream& err);

// How many columns and rows, from cell (0, 0), hold every object in the
// cells of non-negative coordinates.
files::CellExtent objects_extent(const Placements& placements);
// What the window grows to show: a map's field whole, or the objects.
files::CellExtent opened_extent(const OpenedObjects& opened);
// What those cells are, for a notice about them: "the map" for a field of
// a map's size, else "the field" (the cells the objects reach).
const char* opened_extent_name(const OpenedObjects& opened);

// The field, one line per row from the top, the values of the row's cells
// from column 0 separated by one space, each in the stream's default
// format (as the cell inspector writes a value); with a view other than
// net, that view's values in the same layout.
void write_field(const InfluenceMap& map, std::ostream& out, MapView view = MapView::Net);

// A costs file for pathmoor (first line "pathmoor costs 1", then a row of
// costs per line): in every cell 1 + k x the magnitude of what the side
// opposite `side` adds there, at most 1000000. Buildings belong to neither
// side and add nothing.
void write_costs(const InfluenceMap& map, std::ostream& out, double k, Side side);

// Where the editor's E writes the costs: "NAME.costs" beside the objects
// file NAME or NAME.EXT (or the map the field came from), "field.costs" in
// the current folder without a file.
std::string costs_file_name(const std::string& objects_file);

// Writes the costs of the default side and K (as heatloom --costs gives
// them) to `path`, never over a file that is not a costs file; one line on
// `err` says where, or what failed. Returns whether they were written.
bool save_costs(const InfluenceMap& map, const std::string& path, std::ostream& err);

// What --field does with the field once it is on standard output (--png:
// draws it); returns whether that succeeded, having said why not itself.
using FieldShown = std::function<bool(const InfluenceMap& map)>;

// heatloom --field FILE [--size COLSxROWS] [--view NAME]: the field (or the
// view) on standard output, then `shown` (if any) given the field;
// heatloom --costs FILE ...: the costs file. Errors on `err`; returns the
// exit status (1 for a bad file, or when `shown` failed).
int run_field(const Launch& launch, std::ostream& err, const FieldShown& shown = {});

} // namespace heatloom
