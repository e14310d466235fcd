/*
 * Turns a running search into YAML text, one line per event. The caller's state is given an
 * observer that passes each event to the writer, which turns the event into a type word and the
 * tile into a cell number, a parent number and its G, H and F. The header has to come first, since
 * the event lines are items of the list it opens. Nothing is kept between events, so each line
 * shows the tile as it stood at that moment.
 */
#include "formats/search_trace.hpp"

#include "search/search_names.hpp"

#include <array>
#include <charconv>

namespace pathmoor {

namespace {

// Each event's cell, a square of one unit at its column and row, in the
// colour the viewer gives its type, kept on screen after the event.
constexpr std::string_view HEADER_AND_VIEW =
    "version: 1.4.0\n"
    "views:\n"
    "  main:\n"
    "    - $: rect\n"
    "      width: 1\n"
    "      height: 1\n"
    "      x: ${{ $.x }}\n"
    "      y: ${{ $.y }}\n"
    "      fill: ${{ color[$.type] }}\n"
    "      clear: false\n"
    "events:\n";

std::string_view event_type(AStar::SearchEvent event)
{
    switch (event) {
    case AStar::SearchEvent::Expanding:
        return "expanding";
    case AStar::SearchEvent::Generating:
        return "generating";
    case AStar::SearchEvent::Updating:
        return "updating";
    case AStar::SearchEvent::Closing:
        break;
    }
    return "closing";
}

std::string_view mark_type(TraceMark mark)
{
    switch (mark) {
    case TraceMark::Source:
        return "source";
    case TraceMark::Destination:
        return "destination";
    case TraceMark::End:
        break;
    }
    return "end";
}

// A double as the shortest text of 17 significant digits, which reads back
// as the same double; no locale enters.
void write_double(std::ostream& out, double value)
{
    // The longest result is 24 characters: a sign, 17 digits, a point and an exponent such as
    // e-308. It fits, so the error code needs no check.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::general, 17);
    out.write(text.data(), written.ptr - text.data());
}

} // namespace

SearchTraceWriter::SearchTraceWriter(std::ostream& out, int columns) : out_(out), columns_(columns)
{
}

void SearchTraceWriter::write_header()
{
    out_ << HEADER_AND_VIEW;
}

void SearchTraceWriter::write_event(AStar::SearchEvent event, const AStar::Tile& tile)
{
    write_line(event_type(event), tile);
}

void SearchTraceWriter::write_mark(TraceMark mark, const AStar::Tile& tile)
{
    write_line(mark_type(mark), tile);
}

AStar::SearchObserver SearchTraceWriter::observer()
{
    // Holds a bare pointer to this writer, which must stay in place for as long as the observer is
    // in use.
    return [this](AStar::SearchEvent event, const AStar::Tile& tile) { write_event(event, tile); };
}

void SearchTraceWriter::write_line(std::string_view type, const AStar::Tile& tile)
{
    const auto number = [this](const AStar::Position& pos) {
        // Widened before multiplying, so a large grid cannot overflow int. With 512 columns, the
        // cell at x 3, y 2 is 2 * 512 + 3 = 1027.
        return static_cast<long long>(pos.y) * columns_ + pos.x;
    };
    out_ << "  - { type: " << type << ", id: " << number(tile.pos) << ", pId: ";
    if (tile.parent != nullptr)
        out_ << number(tile.parent->pos);
    else
        out_ << "null";
    out_ << ", x: " << tile.pos.x << ", y: " << tile.pos.y << ", g: ";
    write_double(out_, tile.G);
    out_ << ", h: ";
    write_double(out_, tile.H);
    out_ << ", f: ";
    write_double(out_, tile.F);
    out_ << " }\n";
}

bool write_search_trace(AStar::SearchState& state, AStar::Position start, std::ostream& console,
                        std::ostream& out)
{
    SearchTraceWriter writer(out, state.N());
    writer.write_header();
    writer.write_mark(TraceMark::Source, state.tile_at(start.x, start.y));
    writer.write_mark(TraceMark::Destination, state.target_tile());
    state.observe(writer.observer());
    state.run_to_end(console);
    // The observer points at the local writer, so it is removed before that goes out of scope.
    state.observe(nullptr);
    // A search that runs out of open tiles gets no end mark.
    if (state.found())
        writer.write_mark(TraceMark::End, state.target_tile());
    return out.good();
}

std::string search_trace_name(const std::string& prefix, double weight)
{
    return prefix + "-" + AStar::weight_label(weight) + ".trace.yaml";
}

} // namespace pathmoor
