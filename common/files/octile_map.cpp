/*
 * Turns octile map text into a grid of blocked cells and back. Both ways in, from lines already
 * split and from a path, give each line with its number from 1 to the same line-by-line parser and
 * then ask it once for the result, so they accept the same maps and word their faults alike. The
 * parser must see the lines in order, because the size lines fix the grid that the rows fill.
 * Writing goes straight from the grid to text and shares no state with reading.
 */
#include "octile_map.hpp"

#include "number_field.hpp"

#include <algorithm>

namespace files {

namespace {

// "NAME VALUE", header line `number` (from 1) of a map, VALUE a map side.
Read<int> map_size_line(std::string_view line, std::string_view file, std::size_t number,
                        std::string_view name)
{
    // The space belongs to the prefix, so in "height 12" the value starts at index 7 and a bad one
    // is reported at column 8.
    const std::string prefix = std::string(name) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return Read<int>::failure(located(
            file, number, 1, "expected \"" + std::string(name) + " N\" in the map's header"));
    const auto value = parse_int(line.substr(prefix.size()), 1, MAX_MAP_SIDE);
    if (!value)
        return Read<int>::failure(located(file, number, prefix.size() + 1,
                                          std::string(name) + " must be a number from 1 to " +
                                              std::to_string(MAX_MAP_SIDE)));
    return {*value, {}};
}

// The faults of the first and the fourth line, read or missing.
std::string not_octile_map(std::string_view file)
{
    return located(file, 1, 1, "not an octile map (the first line must read \"type octile\")");
}

std::string no_map_line(std::string_view file)
{
    return located(file, 4, 1, "expected \"map\" after the map's size");
}

// Takes a map's lines one by one as they are read, so that the map's text
// is never held whole. The first fault is kept and reported at the end, in
// the order a reader of the whole text finds them: the header, then too few
// rows, then the rows' cells, then lines after the last row.
class MapLines {
public:
    explicit MapLines(std::string_view file) : file_(file) {}

    void take(std::string_view line, std::size_t number)
    {
        // Counted even after a fault, since finish() needs the full number of lines to tell
        // whether rows are missing.
        lines_ = number;
        if (!fault_.empty())
            return;
        switch (number) {
        case 1:
            if (line != "type octile")
                fault_ = not_octile_map(file_);
            return;
        case 2:
            fault_ = size_from(map_size_line(line, file_, 2, "height"), map_.height);
            return;
        case 3:
            fault_ = size_from(map_size_line(line, file_, 3, "width"), map_.width);
            return;
        case 4:
            if (line != "map") {
                fault_ = no_map_line(file_);
                return;
            }
            // Both sides are at least 1 here, as a fault in either size line would have returned
            // above. The grid starts with every cell free, so rows only mark blocked ones.
            map_.blocked = CellBitmap(map_.width, map_.height);
            header_read_ = true;
            return;
        default:
            take_row(line, number);
        }
    }

    Read<OctileMap> finish()
    {
        // Without a header there is no row count to check against, so this comes first.
        if (!header_read_)
            return Read<OctileMap>::failure(fault_.empty() ? missing_header_line() : fault_);
        const auto rows = static_cast<std::size_t>(map_.height);
        if (lines_ < 4 + rows)
            return Read<OctileMap>::failure(located(file_, lines_ + 1, 0,
                                                    "the map ends after " +
                                                        std::to_string(lines_ - 4) + " of " +
                                                        std::to_string(rows) + " rows"));
        if (!fault_.empty())
            return Read<OctileMap>::failure(fault_);
        return {std::move(map_), {}};
    }

private:
    // Stores a good size in `side` and returns "", which leaves fault_ meaning "no fault"; a bad
    // size leaves `side` alone.
    static std::string size_from(const Read<int>& size, int& side)
    {
        if (!size.value)
            return size.error;
        side = *size.value;
        return {};
    }

    // Called only when no fault was kept, so the lines that did come were right and the text
    // simply stopped within the first four.
    std::string missing_header_line()
    {
        switch (lines_) {
        case 0:
            return not_octile_map(file_);
        case 1:
            return located(file_, 2, 0, "missing \"height N\"");
        case 2:
            return located(file_, 3, 0, "missing \"width N\"");
        default: // 3 lines
            return no_map_line(file_);
        }
    }

    void take_row(std::string_view row, std::size_t number)
    {
        const auto rows = static_cast<std::size_t>(map_.height);
        const auto columns = static_cast<std::size_t>(map_.width);
        if (number > 4 + rows) {
            if (!row.empty())
                fault_ = located(file_, number, 1,
                                 "more rows than the map's height of " + std::to_string(rows));
            return;
        }
        if (row.size() != columns) {
            // Points at the first missing or surplus cell: for width 5, a row of 3 gives column 4
            // and a row of 8 gives column 6.
            fault_ = located(file_, number, std::min(row.size(), columns) + 1,
                             "the row has " + std::to_string(row.size()) + " cells; the map is " +
                                 std::to_string(columns) + " wide");
            return;
        }
        const auto y = static_cast<int>(number - 5);
        for (std::size_t x = 0; x < columns; ++x) {
            switch (row[x]) {
            case '.':
            case 'G':
            case 'S':
                break;
            case '@':
            case 'O':
            case 'T':
            case 'W':
                map_.blocked.set_blocked(static_cast<int>(x), y, true);
                break;
            default:
                fault_ = located(file_, number, x + 1,
                                 "unexpected " + shown_byte(static_cast<unsigned char>(row[x])) +
                                     " (passable: . G S; blocked: @ O T W)");
                return;
            }
        }
    }

    // A view, so the caller's name must outlive the parser.
    std::string_view file_;
    OctileMap map_;
    std::size_t lines_ = 0;
    std::string fault_; // the first fault found, or ""
    bool header_read_ = false;
};

} // namespace

bool looks_like_map(const TextLines& text)
{
    // Looser than the parser's own test: another "type " line passes here and then gets the
    // parser's fault.
    return !text.lines.empty() && text.lines[0].compare(0, 5, "type ") == 0;
}

Read<OctileMap> parse_octile_map(const TextLines& text, std::string_view file)
{
    MapLines map(file);
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        map.take(text.lines[i], i + 1);
    return map.finish();
}

Read<OctileMap> read_octile_map(const std::string& path)
{
    MapLines map(path);
    const std::string error =
        read_text_lines_into(path, OCTILE_MAP_LIMITS,
                             [&map](std::string_view line, std::size_t number) {
                                 map.take(line, number);
                             });
    // A reading error wins over any fault in the lines taken so far.
    if (!error.empty())
        return Read<OctileMap>::failure(error);
    return map.finish();
}

// The grid knows only blocked or free, so a map read with G, S, O, T or W is written back with '.'
// and '@' alone.
std::string octile_map_text(const CellBitmap& blocked)
{
    std::string text = std::string(OCTILE_MAP_HEADER) + "\nheight " +
                       std::to_string(blocked.height()) + "\nwidth " +
                       std::to_string(blocked.width()) + "\nmap\n";
    // The extra one per row is its line end: a grid 3 wide and 2 high adds 8 characters.
    text.reserve(text.size() + static_cast<std::size_t>(blocked.width() + 1) *
                                   static_cast<std::size_t>(blocked.height()));
    for (int y = 0; y < blocked.height(); ++y) {
        for (int x = 0; x < blocked.width(); ++x)
            text += blocked.blocked(x, y) ? '@' : '.';
        text += '\n';
    }
    return text;
}

} // namespace files
