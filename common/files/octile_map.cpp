#include "octile_map.hpp"

#include "number_field.hpp"

#include <algorithm>

namespace files {

namespace {

// "NAME VALUE" on header line `index` (from 0) of a map, VALUE a map side.
Read<int> map_size_line(const TextLines& text, std::string_view file, std::size_t index,
                        std::string_view name)
{
    const std::string expected = std::string(name) + " N";
    if (index >= text.lines.size())
        return Read<int>::failure(located(file, index + 1, 0, "missing \"" + expected + "\""));
    const std::string& line = text.lines[index];
    const std::string prefix = std::string(name) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return Read<int>::failure(
            located(file, index + 1, 1, "expected \"" + expected + "\" in the map's header"));
    const auto value = parse_int(std::string_view(line).substr(prefix.size()), 1, MAX_MAP_SIDE);
    if (!value)
        return Read<int>::failure(located(file, index + 1, prefix.size() + 1,
                                          std::string(name) + " must be a number from 1 to " +
                                              std::to_string(MAX_MAP_SIDE)));
    return {*value, {}};
}

} // namespace

bool looks_like_map(const TextLines& text)
{
    return !text.lines.empty() && text.lines[0].compare(0, 5, "type ") == 0;
}

Read<OctileMap> parse_octile_map(const TextLines& text, std::string_view file)
{
    using Result = Read<OctileMap>;
    if (text.lines.empty() || text.lines[0] != "type octile")
        return Result::failure(
            located(file, 1, 1, "not an octile map (the first line must read \"type octile\")"));
    const Read<int> height = map_size_line(text, file, 1, "height");
    if (!height.value)
        return Result::failure(height.error);
    const Read<int> width = map_size_line(text, file, 2, "width");
    if (!width.value)
        return Result::failure(width.error);
    if (text.lines.size() < 4 || text.lines[3] != "map")
        return Result::failure(located(file, 4, 1, "expected \"map\" after the map's size"));

    const auto rows = static_cast<std::size_t>(*height.value);
    const auto columns = static_cast<std::size_t>(*width.value);
    if (text.lines.size() < 4 + rows)
        return Result::failure(located(file, text.lines.size() + 1, 0,
                                       "the map ends after " +
                                           std::to_string(text.lines.size() - 4) + " of " +
                                           std::to_string(rows) + " rows"));
    OctileMap map;
    map.width = *width.value;
    map.height = *height.value;
    map.blocked = CellBitmap(map.width, map.height);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::string& row = text.lines[4 + y];
        if (row.size() != columns)
            return Result::failure(located(file, 5 + y, std::min(row.size(), columns) + 1,
                                           "the row has " + std::to_string(row.size()) +
                                               " cells; the map is " + std::to_string(columns) +
                                               " wide"));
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
                map.blocked.set_blocked(static_cast<int>(x), static_cast<int>(y), true);
                break;
            default:
                return Result::failure(located(file, 5 + y, x + 1,
                                               "unexpected " +
                                                   shown_byte(static_cast<unsigned char>(row[x])) +
                                                   " (passable: . G S; blocked: @ O T W)"));
            }
        }
    }
    for (std::size_t index = 4 + rows; index < text.lines.size(); ++index) {
        if (!text.lines[index].empty())
            return Result::failure(located(
                file, index + 1, 1, "more rows than the map's height of " + std::to_string(rows)));
    }
    return {std::move(map), {}};
}

Read<OctileMap> read_octile_map(const std::string& path)
{
    const auto text = read_text_lines(path, OCTILE_MAP_LIMITS);
    if (!text.value)
        return Read<OctileMap>::failure(text.error);
    return parse_octile_map(*text.value, path);
}

} // namespace files
