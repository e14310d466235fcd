/*
 * Runs a scenario's searches with no window, writes their trace to a stream and, when asked, saves
 * files beside it. run_trace opens the scenario first and only then starts the headless run, which
 * calls write_trace_and_files with the stream it provides. That function keeps one SearchState for
 * the whole run and resets it before each search. Trouble with a saved file does not stop the
 * searches: it is gathered in files_failed, which run_trace turns into an exit status at the end.
 */
#include "commands/trace.hpp"

#include "cli/exit_codes.hpp"
#include "files/atomic_save.hpp"
#include "files/headless_run.hpp"
#include "files/octile_map.hpp"
#include "formats/scenario_document.hpp"
#include "formats/search_trace.hpp"
#include "search/search_list.hpp"

#include <unistd.h>

namespace pathmoor {

namespace {

// Only ever raises `files_failed`, so one flag can be passed through many calls and a later
// success does not hide an earlier failure.
void report_failure(const std::optional<std::string>& failure, std::ostream& err,
                    bool& files_failed)
{
    if (!failure)
        return;
    err << "pathmoor: " << *failure << std::endl;
    files_failed = true;
}

// Whether `path` already holds a map of exactly these cells, as when the
// run reads its scenario from that very map: it is left as it is, with
// whatever its cells say beyond blocked or free.
bool holds_same_map(const std::string& path, const files::CellBitmap& blocked)
{
    if (!files::name_taken(path))
        return false;
    const auto read = files::read_octile_map(path);
    // A file that cannot be read as a map counts as different, so the caller goes on to replace
    // it. The sides are compared before the cells, so the loops below ask only for cells that both
    // maps have.
    if (!read.value || read.value->width != blocked.width() ||
        read.value->height != blocked.height())
        return false;
    for (int x = 0; x < blocked.width(); ++x) {
        for (int y = 0; y < blocked.height(); ++y) {
            if (read.value->blocked.blocked(x, y) != blocked.blocked(x, y))
                return false;
        }
    }
    return true;
}

void write_area_map(const std::string& path, const files::CellBitmap& blocked, std::ostream& err,
                    bool& files_failed)
{
    if (holds_same_map(path, blocked))
        return;
    report_failure(files::replace_file(path, files::octile_map_text(blocked),
                                       files::OCTILE_MAP_HEADER),
                   err, files_failed);
}

// Runs the search `state` is ready for to its end, with its events streamed
// into PREFIX-wW.trace.yaml; a file that may not be written leaves the
// search to run for the console alone.
void run_into_trace_file(AStar::SearchState& state, const SearchRequest& request,
                         const std::string& prefix, std::ostream& trace, std::ostream& err,
                         bool& files_failed)
{
    // The callback both runs the search and writes its events, so the search has already run if
    // the file was written.
    bool written = false;
    const auto failure = files::replace_file_streamed(
        search_trace_name(prefix, state.weight()),
        [&](std::ostream& out) { return write_search_trace(state, request.start, trace, out); },
        SEARCH_TRACE_HEADER, written);
    // Without this run the console would lack the search's trace, and search_ended would be handed
    // a search that had not ended.
    if (!written)
        state.run_to_end(trace);
    report_failure(failure, err, files_failed);
}

} // namespace

bool write_trace(const Scenario& scenario, std::ostream& trace, AStar::MoveRule rule,
                 const AStar::SearchList& searches)
{
    TraceOutputs outputs;
    outputs.rule = rule;
    outputs.searches = searches;
    bool files_failed = false;
    // `trace` can stand in for the error stream here, since with an empty posthoc and no
    // search_ended nothing is reported and files_failed stays false.
    return write_trace_and_files(scenario, trace, outputs, trace, files_failed);
}

bool write_trace_and_files(const Scenario& scenario, std::ostream& trace,
                           const TraceOutputs& outputs, std::ostream& err, bool& files_failed)
{
    const auto request = scenario.headless_request(trace);
    if (!request)
        return false;
    // The map is written once, ahead of the loop, because every search of the run covers the same
    // area.
    if (!outputs.posthoc.empty())
        write_area_map(outputs.posthoc + ".map", request->area_blocked(), err, files_failed);
    const AStar::SearchList& searches = outputs.searches;
    AStar::SearchState state(request->start, request->target, request->area_blocked(), searches[0],
                             outputs.rule, request->costs);
    for (std::size_t i = 0; i < searches.size(); ++i) {
        // The first search is reset too, so each pass starts alike: with two weights, one state is
        // reset twice and run twice.
        state.reset(request->start, request->target, searches[i]);
        if (outputs.posthoc.empty())
            state.run_to_end(trace);
        else
            run_into_trace_file(state, *request, outputs.posthoc, trace, err, files_failed);
        // Called before the next reset, while the state still holds the finished search. A false
        // answer is noted and the remaining searches still run.
        if (outputs.search_ended && !outputs.search_ended(state, *request))
            files_failed = true;
    }
    return true;
}

int run_trace(const std::string& file, std::ostream& err, const TraceOutputs& outputs)
{
    // Declared outside the lambda because the second stage reads it; the lambda gives 0 only when
    // it holds a scenario.
    std::optional<OpenedScenario> opened;
    const std::string read =
        outputs.costs_file.empty() ? file : file + " with " + outputs.costs_file;
    const int read_status = files::within_memory(
        "pathmoor", "reading " + read,
        [&] {
            opened = open_scenario(file, err, outputs.costs_file);
            return opened ? 0 : cli::EXIT_BAD_FILE;
        },
        err);
    if (read_status != 0)
        return read_status;
    bool files_failed = false;
    const int status = files::within_memory(
        "pathmoor", "the search of " + file,
        [&] {
            return files::run_headless(
                "pathmoor", STDOUT_FILENO,
                [&](std::ostream& out) {
                    return write_trace_and_files(opened->scenario, out, outputs, err, files_failed);
                },
                err);
        },
        err);
    // A failure of the run itself keeps its own status; files_failed matters only when that status
    // is 0.
    return status == 0 && files_failed ? cli::EXIT_BAD_FILE : status;
}

} // namespace pathmoor
