/*
 * Opens the editor's scenario together with the target its saves go to, writes it back, and
 * measures the cells it covers. open_scenario loads the scenario, builds the target from it, then
 * puts any separate costs on; the caller keeps the target and hands it to save_scenario. Errors go
 * to the given stream, so the result only says whether the step worked.
 */
#include "formats/scenario_document.hpp"

#include "formats/costs_file.hpp"
#include "formats/scenario_file.hpp"

namespace pathmoor {

namespace {

files::SaveTarget save_target_for(const ScenarioSource& source, bool own_format,
                                  const Scenario& scenario)
{
    // A save replaces only a file that begins as the scenario's own text
    // does; a scenario keeps its extent, so it keeps its header too.
    const std::string header(scenario_header(scenario));
    const std::string extension(SCENARIO_EXTENSION);
    if (source.path.empty())
        return files::SaveTarget("", "scenario", extension, header);
    if (own_format)
        return files::SaveTarget(source.path, "", extension, header);
    // "maps/arena.map" and "maps/arena.map.scen:2" save as "maps/arena" and
    // "maps/arena-2" with the program's own extension.
    std::string stem = files::without_extension(source.path);
    // A list line loses two extensions: without ".scen" it is "maps/arena.map", without ".map" it
    // is "maps/arena". The line number keeps problems of one list apart.
    if (source.names_line())
        stem = files::without_extension(stem) + "-" + std::to_string(source.scen_line);
    return files::SaveTarget("", stem, extension, header);
}

} // namespace

std::optional<OpenedScenario> open_scenario(const std::string& file, std::ostream& err,
                                            const std::string& costs_file)
{
    std::optional<OpenedScenario> opened;
    if (file.empty()) {
        opened.emplace(OpenedScenario{Scenario{}, save_target_for({}, false, Scenario{})});
    } else {
        const ScenarioSource source = source_for_argument(file);
        auto loaded = load_scenario(source);
        if (!loaded.value) {
            err << "pathmoor: " << loaded.error << std::endl;
            return std::nullopt;
        }
        // The target expects the file's own header, before any costs.
        files::SaveTarget target =
            save_target_for(source, loaded.value->own_format, loaded.value->scenario);
        opened.emplace(OpenedScenario{std::move(loaded.value->scenario), std::move(target)});
    }
    // Costs come last because their bounds are the loaded map's extent. apply_costs_file has
    // already reported a failure.
    if (!costs_file.empty() && !apply_costs_file(opened->scenario, costs_file, err))
        return std::nullopt;
    return opened;
}

bool save_scenario(const Scenario& scenario, files::SaveTarget& target, std::ostream& err)
{
    // Checked before write_scenario, which turns coordinates into unsigned indexes: a cell at x =
    // -1 would ask for an enormous row.
    if (!fits_file_format(scenario)) {
        err << "pathmoor: not saved: the scenario reaches beyond " << MAX_GRID_SIDE << " x "
            << MAX_GRID_SIDE << " cells" << std::endl;
        return false;
    }
    return files::save_and_report("pathmoor", target, write_scenario(scenario), err);
}

files::CellExtent scenario_extent(const Scenario& scenario)
{
    files::CellExtent extent;
    if (const auto box = scenario.placed_bounds())
        extent.reach(box->last.x, box->last.y);
    // reach takes a cell, not a count, so a map 512 columns wide reaches column 511. A wall at
    // column 600 makes the extent 601 columns.
    if (scenario.map_extent)
        extent.reach(scenario.map_extent->columns - 1LL, scenario.map_extent->rows - 1LL);
    return extent;
}

const char* extent_name(const Scenario& scenario)
{
    const files::CellExtent extent = scenario_extent(scenario);
    const bool the_map = scenario.map_extent && extent.columns == scenario.map_extent->columns &&
                         extent.rows == scenario.map_extent->rows;
    return the_map ? "the map" : "the scenario";
}

} // namespace pathmoor
