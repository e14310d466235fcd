#include "formats/objects_document.hpp"

#include "cli/command_line.hpp"
#include "field/safest.hpp"
#include "field/spread.hpp"
#include "files/costs_header.hpp"
#include "files/number_text.hpp"
#include "formats/kinds_file.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace heatloom {

std::optional<OpenedObjects> open_objects(const std::string& file, const Kinds& kinds,
                                          std::ostream& err)
{
    const std::string header(OBJECTS_HEADER);
    const std::string extension(OBJECTS_EXTENSION);
    if (file.empty())
        return OpenedObjects{{}, files::SaveTarget("", "objects", extension, header), {}};
    auto read = read_objects_or_map(file, kinds);
    if (!read.value) {
        err << "heatloom: " << read.error << std::endl;
        return std::nullopt;
    }
    // A map is never overwritten with objects: they go to a new file beside
    // it ("maps/arena.map" saves as "maps/arena.heatloom").
    if (read.value->is_map)
        return OpenedObjects{std::move(read.value->placements),
                             files::SaveTarget("", files::without_extension(file), extension,
                                               header),
                             read.value->map_size};
    return OpenedObjects{std::move(read.value->placements),
                         files::SaveTarget(file, "", extension, header), read.value->map_size};
}

std::optional<OpenedObjects> open_objects(const std::string& file, std::ostream& err)
{
    return open_objects(file, preset_kinds(), err);
}

bool save_objects(const InfluenceMap& map, const Kinds& kinds,
                  const std::optional<FieldCells>& field, files::SaveTarget& target,
                  std::ostream& err)
{
    return files::save_and_report("heatloom", target,
                                  write_objects(map.objects, map.walls, kinds, field), err);
}

files::CellExtent objects_extent(const Placements& placements)
{
    files::CellExtent extent;
    for (const auto& entry : placements)
        extent.reach(entry.first.first, entry.first.second);
    return extent;
}

files::CellExtent opened_extent(const OpenedObjects& opened)
{
    if (opened.map_size) {
        files::CellExtent extent;
        extent.reach(opened.map_size->columns - 1LL, opened.map_size->rows - 1LL);
        return extent;
    }
    return objects_extent(opened.placements);
}

const char* opened_extent_name(const OpenedObjects& opened)
{
    return opened.map_size ? "the map" : "the field";
}

namespace {

// The map's cells as text, value_at(x, y) for each: a row at a time into one
// buffer, its numbers formatted without the stream (the same bytes), since
// a large field holds millions of them.
template <class ValueAt>
void write_rows(const InfluenceMap& map, std::ostream& out, ValueAt value_at)
{
    std::vector<char> row(
        static_cast<std::size_t>(std::max(map.width, 0)) * (files::NUMBER_TEXT_SIZE + 1) + 1);
    for (int y = 0; y < map.height; ++y) {
        char* end = row.data();
        for (int x = 0; x < map.width; ++x) {
            if (x != 0)
                *end++ = ' ';
            end = files::write_number(end, value_at(x, y));
        }
        *end++ = '\n';
        out.write(row.data(), end - row.data());
    }
}

} // namespace

void write_field(const InfluenceMap& map, std::ostream& out, MapView view)
{
    write_rows(map, out, [&map, view](int x, int y) {
        return view == MapView::Net
                   ? map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                   : view_value(map, view, x, y);
    });
}

void write_costs(const InfluenceMap& map, std::ostream& out, double k, Side side)
{
    const std::vector<double>& threat =
        side == Side::Enemies ? map.sides.allies : map.sides.enemies;
    out << files::COSTS_HEADER << '\n';
    write_rows(map, out, [&map, &threat, k](int x, int y) {
        constexpr double MAX_COST = 1000000.0;
        const double cost = 1.0 + k * std::fabs(threat[map.sides.at(x, y)]);
        return std::min(cost, MAX_COST);
    });
}

std::string costs_file_name(const std::string& objects_file)
{
    if (objects_file.empty())
        return "field.costs";
    return files::without_extension(objects_file) + ".costs";
}

bool save_costs(const InfluenceMap& map, const std::string& path, std::ostream& err)
{
    const Launch defaults;
    std::ostringstream costs;
    write_costs(map, costs, defaults.k, defaults.side);
    // The header alone decides whether a file there may be replaced: the
    // objects file itself, a map or anything else is refused.
    if (const auto error = files::replace_file(path, costs.str(), files::COSTS_HEADER, false)) {
        err << "heatloom: " << *error << std::endl;
        return false;
    }
    err << "heatloom: saved costs " << path << std::endl;
    return true;
}

namespace {

// --safest: its one line on standard output, or why there is no answer.
int answer_safest(const InfluenceMap& map, const SafestQuestion& question, Side side,
                  std::ostream& err)
{
    FieldWalk walk;
    const auto safest = safest_cell(map, question.x, question.y, question.radius, side, walk);
    if (!safest) {
        err << "heatloom: --safest: " << no_safest_text(map, question.x, question.y) << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    return files::run_headless(
        "heatloom", STDOUT_FILENO,
        [&safest](std::ostream& out) {
            out << safest_text(*safest) << '\n';
            return true;
        },
        err);
}

// The most cells times steps --spread takes: some twenty seconds of steps,
// so that no command line, whatever its field, runs for hours.
constexpr double MOST_SPREAD_CELL_STEPS = 1e10;

// Whether `steps` steps of spreading over the map's field are within that;
// if not, one line on `err` says how many are.
bool spread_fits(const InfluenceMap& map, int steps, std::ostream& err)
{
    const double cells = double(std::max(map.width, 1)) * double(std::max(map.height, 1));
    if (double(steps) * cells <= MOST_SPREAD_CELL_STEPS)
        return true;
    err << "heatloom: --spread " << steps << ": at most "
        << static_cast<long long>(MOST_SPREAD_CELL_STEPS / cells) << " steps on a " << map.width
        << " x " << map.height << " field" << std::endl;
    return false;
}

// --field or --costs: the field, a view of it or the costs on standard
// output.
int write_headless(const InfluenceMap& map, const Launch& launch, std::ostream& err)
{
    return files::run_headless(
        "heatloom", STDOUT_FILENO,
        [&map, &launch](std::ostream& out) {
            if (launch.costs)
                write_costs(map, out, launch.k, launch.side);
            else
                write_field(map, out, launch.view);
            return true;
        },
        err);
}

// The columns and rows of the field a headless mode writes: --size, else
// the map's, else the editor's window's.
FieldCells headless_field_cells(const Launch& launch, const OpenedObjects& opened)
{
    if (launch.size)
        return {launch.size->columns, launch.size->rows};
    if (opened.map_size)
        return *opened.map_size;
    return {static_cast<int>(INIT_WINDOW_WIDTH / BLOCK_SIZE + 1),
            static_cast<int>(INIT_WINDOW_HEIGHT / BLOCK_SIZE + 1)};
}

int write_headless_field(const Launch& launch, const OpenedObjects& opened, Kinds& kinds,
                         std::ostream& err, const FieldShown& shown)
{
    InfluenceMap map;
    const FieldCells cells = headless_field_cells(launch, opened);
    map.width = cells.columns;
    map.height = cells.rows;
    put_objects(map, opened.placements, kinds);
    if (launch.spread) {
        if (!spread_fits(map, *launch.spread, err))
            return cli::EXIT_BAD_FILE;
        Spread spread;
        spread.run(map, launch.spreading, *launch.spread);
        show_spread(map, spread);
    }
    const int status = launch.safest ? answer_safest(map, *launch.safest, launch.side, err)
                                     : write_headless(map, launch, err);
    if (shown && !shown(map))
        return cli::EXIT_BAD_FILE;
    return status;
}

} // namespace

int run_field(const Launch& launch, std::ostream& err, const FieldShown& shown)
{
    auto kinds = load_kinds(launch.kinds_file, err);
    if (!kinds)
        return cli::EXIT_BAD_FILE;
    std::optional<OpenedObjects> opened;
    const int status = files::within_memory(
        "heatloom", "reading " + launch.file,
        [&] {
            opened = open_objects(launch.file, *kinds, err);
            return opened ? 0 : cli::EXIT_BAD_FILE;
        },
        err);
    if (status != 0)
        return status;
    const FieldCells cells = headless_field_cells(launch, *opened);
    const std::string field = "a field of " + std::to_string(cells.columns) + " x " +
                              std::to_string(cells.rows) + " cells";
    return files::within_memory(
        "heatloom", field,
        [&] { return write_headless_field(launch, *opened, *kinds, err, shown); }, err);
}

} // namespace heatloom
