#include "commands/trace.hpp"

#include "cli/exit_codes.hpp"
#include "files/headless_run.hpp"
#include "formats/scenario_document.hpp"
#include "search/search.hpp"

#include <unistd.h>

namespace pathmoor {

bool write_trace(const Scenario& scenario, std::ostream& trace, AStar::MoveRule rule,
                 const AStar::SearchList& searches)
{
    const auto request = scenario.launch_search(trace);
    if (!request)
        return false;
    AStar::SearchState state(request->start, request->target, request->area_blocked(), searches[0],
                             rule, request->costs);
    for (std::size_t i = 0; i < searches.size(); ++i) {
        state.reset(request->start, request->target, searches[i]);
        state.run_to_end(trace);
    }
    return true;
}

int run_trace(const std::string& file, std::ostream& err, AStar::MoveRule rule,
              const std::string& costs_file, const AStar::SearchList& searches)
{
    const auto opened = open_scenario(file, err, costs_file);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    return files::run_headless(
        "pathmoor", STDOUT_FILENO,
        [&opened, rule, &searches](std::ostream& out) {
            return write_trace(opened->scenario, out, rule, searches);
        },
        err);
}

} // namespace pathmoor
