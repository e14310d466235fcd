#include "commands/trace.hpp"

#include "cli/exit_codes.hpp"
#include "files/headless_run.hpp"
#include "formats/scenario_document.hpp"
#include "search/search.hpp"
#include "search/search_list.hpp"

#include <unistd.h>

namespace pathmoor {

bool write_trace(const Scenario& scenario, std::ostream& trace, AStar::MoveRule rule)
{
    const auto request = scenario.launch_search(trace);
    if (!request)
        return false;
    AStar::SearchState state(request->start, request->target, request->area_blocked(),
                             AStar::SEARCH_LIST[0].weight, rule, request->costs);
    for (const AStar::SearchSettings& search : AStar::SEARCH_LIST) {
        state.reset(request->start, request->target, search.weight);
        state.run_to_end(trace);
    }
    return true;
}

int run_trace(const std::string& file, std::ostream& err, AStar::MoveRule rule,
              const std::string& costs_file)
{
    std::optional<OpenedScenario> opened;
    const std::string read = costs_file.empty() ? file : file + " with " + costs_file;
    const int status = files::within_memory(
        "pathmoor", "reading " + read,
        [&] {
            opened = open_scenario(file, err, costs_file);
            return opened ? 0 : cli::EXIT_BAD_FILE;
        },
        err);
    if (status != 0)
        return status;
    return files::within_memory(
        "pathmoor", "the search of " + file,
        [&] {
            return files::run_headless(
                "pathmoor", STDOUT_FILENO,
                [&opened, rule](std::ostream& out) {
                    return write_trace(opened->scenario, out, rule);
                },
                err);
        },
        err);
}

} // namespace pathmoor
