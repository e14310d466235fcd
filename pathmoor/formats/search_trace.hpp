#pragma once

// Searches written as trace files for the field's search-trace viewer: YAML
// of version 1.4.0, a view that draws each event's cell coloured by its
// type, then one line per event, written as the search makes them so that
// a file of any length takes no more memory than one line.

#include "search/search.hpp"

#include <ostream>
#include <string>
#include <string_view>

namespace pathmoor {

// The first line of a trace file: a save writes over no file without it.
inline constexpr std::string_view SEARCH_TRACE_HEADER = "version: 1.4.0";

// What an event of the trace says about its cell, beside what the search's
// own events say: where the search begins and ends.
enum class TraceMark { Source, Destination, End };

// Writes a trace of searches on a grid of `columns` columns to `out`, its
// lines as the events come. An event's cell is numbered row x columns +
// column; its values are written with 17 significant digits, so that they
// read back as the doubles the search held.
class SearchTraceWriter {
public:
    SearchTraceWriter(std::ostream& out, int columns);

    // The version, the view and the start of the events.
    void write_header();
    // One event of `tile` as it is now.
    void write_event(AStar::SearchEvent event, const AStar::Tile& tile);
    void write_mark(TraceMark mark, const AStar::Tile& tile);
    // An observer that writes each event of a search as it happens.
    AStar::SearchObserver observer();

private:
    void write_line(std::string_view type, const AStar::Tile& tile);

    std::ostream& out_;
    int columns_;
};

// Runs `state` from where it is to its end, its console lines on `console`,
// with the events of the whole search, from its source and destination to
// its end, on `out` as a trace file. `state` is observed for the run only.
bool write_search_trace(AStar::SearchState& state, AStar::Position start, std::ostream& console,
                        std::ostream& out);

// The name of the trace file of the search at `weight`: PREFIX-wW.trace.yaml,
// W as %g writes it (PREFIX-w1.trace.yaml, PREFIX-w10.trace.yaml).
std::string search_trace_name(const std::string& prefix, double weight);

} // namespace pathmoor
