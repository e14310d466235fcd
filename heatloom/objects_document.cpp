/*
 * Connects objects files with the running program: one function opens a file along with the target
 * for later saves, one writes the map's objects back, and one measures how far placements reach.
 * run_field chains reading, filling and printing without a window. It sends the field to standard
 * output and messages to the error stream, so the two don't mix.
 */
#include "objects_document.hpp"

#include "files/block_output.hpp"
#include "frame/command_line.hpp"

#include <algorithm>
#include <unistd.h>

namespace heatloom {

std::optional<OpenedObjects> open_objects(const std::string& file, std::ostream& err)
{
    const std::string header(OBJECTS_HEADER);
    const std::string extension(OBJECTS_EXTENSION);
    // An empty name is no error: it gives no placements and a save target with no path yet.
    if (file.empty())
        return OpenedObjects{{}, files::SaveTarget("", "objects", extension, header)};
    auto read = read_objects(file);
    if (!read.value) {
        err << "heatloom: " << read.error << std::endl;
        return std::nullopt;
    }
    return OpenedObjects{std::move(*read.value), files::SaveTarget(file, "", extension, header)};
}

void save_objects(const InfluenceMap& map, const Presets& presets, files::SaveTarget& target,
                  std::ostream& err)
{
    std::string saved_as;
    if (const auto error = target.save(write_objects(map.objects, presets), saved_as))
        err << "heatloom: " << *error << std::endl;
    else
        err << "heatloom: saved " << saved_as << std::endl;
}

CellExtent objects_extent(const Placements& placements)
{
    CellExtent extent;
    for (const auto& entry : placements) {
        const auto [x, y] = entry.first;
        if (x < 0 || y < 0)
            continue;
        // The 1LL widens the sum before the addition: a column of 2147483647 gives 2147483648
        // columns instead of overflowing an int.
        extent.columns = std::max(extent.columns, x + 1LL);
        extent.rows = std::max(extent.rows, y + 1LL);
    }
    return extent;
}

void write_field(const InfluenceMap& map, std::ostream& out, MapView view)
{
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (x != 0)
                out << ' ';
            // Net values come straight from imap, indexed column first, so it must already hold
            // width x height cells.
            if (view == MapView::Net)
                out << map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            else
                out << view_value(map, view, x, y);
        }
        out << '\n';
    }
}

int run_field(const Launch& launch, std::ostream& err)
{
    const auto opened = open_objects(launch.file, err);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    Presets presets;
    InfluenceMap map;
    if (launch.size) {
        // The size is settled before put_objects, whose Update call computes the field.
        map.width = launch.size->columns;
        map.height = launch.size->rows;
    } else {
        size_to_window(map, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT);
    }
    put_objects(map, opened->placements, presets);

    files::BlockOutput out(STDOUT_FILENO);
    write_field(map, out.stream(), launch.view);
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << "heatloom: " << failure << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    return 0;
}

} // namespace heatloom
