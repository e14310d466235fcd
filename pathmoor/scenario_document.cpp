/*
 * Loads a scenario together with the place its saves will go, writes it back, measures it, and
 * prints its search trace. The scenario and its save target travel as a pair from open_scenario,
 * so a later save needs no second look at the original argument. The trace route opens the file
 * the same way but ignores the target and sends the search's lines to standard output, while
 * messages go to the caller's error stream.
 */
#include "scenario_document.hpp"

#include "files/block_output.hpp"
#include "frame/command_line.hpp"
#include "scenario_file.hpp"
#include "search.hpp"

#include <algorithm>
#include <unistd.h>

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
    if (source.scen_line != 0)
        stem = files::without_extension(stem) + "-" + std::to_string(source.scen_line);
    return files::SaveTarget("", stem, extension, header);
}

} // namespace

std::optional<OpenedScenario> open_scenario(const std::string& file, std::ostream& err)
{
    if (file.empty())
        return OpenedScenario{Scenario{}, save_target_for({}, false, Scenario{})};
    const ScenarioSource source = source_for_argument(file);
    auto loaded = load_scenario(source);
    if (!loaded.value) {
        err << "pathmoor: " << loaded.error << std::endl;
        return std::nullopt;
    }
    // Built before the return moves the scenario out, because the target's header is made from it.
    files::SaveTarget target =
        save_target_for(source, loaded.value->own_format, loaded.value->scenario);
    return OpenedScenario{std::move(loaded.value->scenario), std::move(target)};
}

void save_scenario(const Scenario& scenario, files::SaveTarget& target, std::ostream& err)
{
    // Checked before the target is touched, so a refused scenario writes nothing.
    if (!fits_file_format(scenario)) {
        err << "pathmoor: not saved: the scenario reaches beyond " << MAX_GRID_SIDE << " x "
            << MAX_GRID_SIDE << " cells" << std::endl;
        return;
    }
    std::string saved_as;
    if (const auto error = target.save(write_scenario(scenario), saved_as))
        err << "pathmoor: " << *error << std::endl;
    else
        err << "pathmoor: saved " << saved_as << std::endl;
}

CellExtent scenario_extent(const Scenario& scenario)
{
    CellExtent extent;
    // A cell at column 4 needs 5 columns. Adding 1LL widens first, so even the largest int
    // coordinate cannot overflow.
    auto reach = [&extent](const AStar::Position& pos) {
        extent.columns = std::max(extent.columns, pos.x + 1LL);
        extent.rows = std::max(extent.rows, pos.y + 1LL);
    };
    if (scenario.pstart)
        reach(*scenario.pstart);
    if (scenario.ptarget)
        reach(*scenario.ptarget);
    for (const AStar::Position& cell : scenario.unwalkables)
        reach(cell);
    // The map's last cell stands for its whole area: width 512 gives column 511, which reach turns
    // back into 512.
    if (scenario.map_extent)
        reach(AStar::Position(scenario.map_extent->width - 1, scenario.map_extent->height - 1));
    return extent;
}

bool viewer_can_open(const SearchRequest& request, int block_size, std::ostream& err)
{
    // Widened before multiplying, since cells times block size could overflow an int.
    const long long width = static_cast<long long>(request.N) * block_size;
    const long long height = static_cast<long long>(request.M) * block_size;
    if (width <= MAX_VIEWER_PIXELS && height <= MAX_VIEWER_PIXELS)
        return true;
    err << "pathmoor: the search area is " << request.N << " x " << request.M
        << " cells, too large for a viewer window (at most " << MAX_VIEWER_PIXELS / block_size
        << " x " << MAX_VIEWER_PIXELS / block_size << "); pathmoor --trace FILE prints its trace"
        << std::endl;
    return false;
}

bool write_trace(const Scenario& scenario, std::ostream& trace)
{
    const auto request = scenario.launch(trace);
    if (!request)
        return false;
    // Each weight gets a fresh state, so the second search inherits no open or closed tiles from
    // the first.
    for (const double weight : {1.0, 10.0}) {
        AStar::SearchState state(request->start, request->target, request->N, request->M,
                                 request->unwalkables_list, weight);
        while (!state.ended())
            state.expand(trace);
        state.report(trace);
    }
    return true;
}

int run_trace(const std::string& file, std::ostream& err)
{
    const auto opened = open_scenario(file, err);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    files::BlockOutput out(STDOUT_FILENO);
    const bool searched = write_trace(opened->scenario, out.stream());
    // Finished even when no search ran, so that a write failure is reported in either case and
    // takes precedence.
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << "pathmoor: " << failure << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    return searched ? 0 : cli::EXIT_BAD_FILE;
}

} // namespace pathmoor
