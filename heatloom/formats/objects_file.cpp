#include "formats/objects_file.hpp"

#include "files/number_field.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace heatloom {

using files::located;
using files::Read;

namespace {

// "building -2147483648 -2147483648" and room to spare.
const files::TextLimits OBJECT_LIMITS{MAX_OBJECT_LINE, MAX_OBJECT_LINES + 1};
// Either an objects file or a map, told apart by the first line.
const files::TextLimits OBJECTS_OR_MAP_LIMITS{
    std::max<std::size_t>(MAX_OBJECT_LINE, std::size_t(files::MAX_MAP_SIDE)), MAX_OBJECT_LINES + 1};

// The limits of the kind of file whose first line this is.
files::TextLimits limits_after(const std::string& first_line)
{
    return files::looks_like_map(files::TextLines{{first_line}}) ? files::OCTILE_MAP_LIMITS
                                                                 : OBJECT_LIMITS;
}

const char* kind_name(const ObjectType* kind, const Presets& presets)
{
    if (kind == &presets.ot_enemy)
        return "enemy";
    if (kind == &presets.ot_building)
        return "building";
    return "ally";
}

std::optional<Kind> kind_named(std::string_view name)
{
    if (name == "ally")
        return Kind::Ally;
    if (name == "enemy")
        return Kind::Enemy;
    if (name == "building")
        return Kind::Building;
    if (name == "wall")
        return Kind::Wall;
    return std::nullopt;
}

ObjectType* preset_of(Kind kind, Presets& presets)
{
    switch (kind) {
    case Kind::Enemy:
        return &presets.ot_enemy;
    case Kind::Building:
        return &presets.ot_building;
    case Kind::Ally:
    case Kind::Wall:
        break;
    }
    return &presets.ot_ally;
}

struct Word {
    std::string_view text;
    std::size_t column;
};

// The words of a line between single spaces; an empty word (two spaces, a
// space at either end) is kept so that it is reported where it is.
std::vector<Word> split_words(std::string_view line)
{
    std::vector<Word> words;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t space = line.find(' ', begin);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back({line.substr(begin, end - begin), begin + 1});
        if (space == std::string_view::npos)
            return words;
        begin = space + 1;
    }
}

} // namespace

std::string write_objects(const Objects& objects, const Presets& presets)
{
    return write_objects(objects, Walls{}, presets);
}

std::string write_objects(const Objects& objects, const Walls& walls, const Presets& presets,
                          const std::optional<FieldCells>& field)
{
    std::string text(OBJECTS_HEADER);
    text += '\n';
    if (field)
        text +=
            "field " + std::to_string(field->columns) + ' ' + std::to_string(field->rows) + '\n';
    auto line = [&text](const char* kind, int x, int y) {
        text += kind;
        text += ' ' + std::to_string(x) + ' ' + std::to_string(y) + '\n';
    };
    // Both in cell order, merged; a cell holds one or the other.
    auto wall = walls.begin();
    for (const auto& [cell, object] : objects) {
        for (; wall != walls.end() && *wall < cell; ++wall)
            line("wall", wall->first, wall->second);
        line(kind_name(object.object_type, presets), object.x, object.y);
    }
    for (; wall != walls.end(); ++wall)
        line("wall", wall->first, wall->second);
    return text;
}

namespace {

// The objects file's lines: its placements and its field line, if any.
Read<OpenedFile> parse_objects_file(const files::TextLines& text, std::string_view file)
{
    using Result = Read<OpenedFile>;
    if (text.lines.empty() || text.lines[0] != OBJECTS_HEADER)
        return Result::failure(located(file, 1, 1,
                                       "not a heatloom objects file (the first line must read \"" +
                                           std::string(OBJECTS_HEADER) + "\")"));
    OpenedFile opened;
    for (std::size_t index = 1; index < text.lines.size(); ++index) {
        const std::string& line = text.lines[index];
        if (line.empty())
            continue;
        const std::size_t number = index + 1;
        // A map's rows may be longer; an objects line never is.
        if (line.size() > MAX_OBJECT_LINE)
            return Result::failure(
                located(file, number, MAX_OBJECT_LINE + 1,
                        "line longer than " + std::to_string(MAX_OBJECT_LINE) + " characters"));
        const std::vector<Word> words = split_words(line);
        const bool field_line = words[0].text == "field";
        if (field_line && opened.map_size)
            return Result::failure(located(file, number, 1, "a second field line"));
        const std::optional<Kind> kind = kind_named(words[0].text);
        if (!kind && !field_line)
            return Result::failure(
                located(file, number, 1, "expected ally, enemy, building or wall"));
        const auto empty_word = std::find_if(words.begin() + 1, words.end(),
                                             [](const Word& word) { return word.text.empty(); });
        if (words.size() != 3 || empty_word != words.end()) {
            const std::size_t column = empty_word != words.end() ? empty_word->column
                                       : words.size() > 3        ? words[3].column - 1
                                                                 : line.size() + 1;
            return Result::failure(
                located(file, number, column, "expected \"KIND COLUMN ROW\" with single spaces"));
        }
        // A field line gives the field's columns and rows, an object line
        // its cell's column and row.
        const int low = field_line ? 1 : INT_MIN;
        const int high = field_line ? files::MAX_MAP_SIDE : INT_MAX;
        int cell[2] = {};
        for (int i = 0; i < 2; ++i) {
            const Word& word = words[1 + static_cast<std::size_t>(i)];
            const auto value = files::parse_int(word.text, low, high);
            if (!value) {
                const char* what =
                    field_line ? (i == 0 ? "columns" : "rows") : (i == 0 ? "column" : "row");
                return Result::failure(located(file, number, word.column,
                                               std::string(what) + " must be a whole number from " +
                                                   std::to_string(low) + " to " +
                                                   std::to_string(high)));
            }
            cell[i] = *value;
        }
        if (field_line)
            opened.map_size = FieldCells{cell[0], cell[1]};
        else
            opened.placements[std::make_pair(cell[0], cell[1])] = *kind;
    }
    return {std::move(opened), {}};
}

} // namespace

Read<Placements> parse_objects(const files::TextLines& text, std::string_view file)
{
    auto opened = parse_objects_file(text, file);
    if (!opened.value)
        return Read<Placements>::failure(opened.error);
    return {std::move(opened.value->placements), {}};
}

Read<Placements> read_objects(const std::string& path)
{
    const auto text = files::read_text_lines(path, OBJECT_LIMITS);
    if (!text.value)
        return Read<Placements>::failure(text.error);
    return parse_objects(*text.value, path);
}

Read<OpenedFile> parse_objects_or_map(const files::TextLines& text, std::string_view file)
{
    if (!files::looks_like_map(text))
        return parse_objects_file(text, file);
    const auto map = files::parse_octile_map(text, file);
    if (!map.value)
        return Read<OpenedFile>::failure(map.error);
    OpenedFile opened{{}, FieldCells{map.value->width, map.value->height}, true};
    for (const files::MapCell& cell : map.value->blocked)
        opened.placements.emplace(std::make_pair(cell.x, cell.y), Kind::Wall);
    return {std::move(opened), {}};
}

Read<OpenedFile> read_objects_or_map(const std::string& path)
{
    const auto text = files::read_text_lines(path, OBJECTS_OR_MAP_LIMITS, limits_after);
    if (!text.value)
        return Read<OpenedFile>::failure(text.error);
    return parse_objects_or_map(*text.value, path);
}

void put_objects(InfluenceMap& map, const Placements& placements, Presets& presets)
{
    map.objects.clear();
    map.walls.clear();
    for (const auto& [cell, kind] : placements) {
        if (kind == Kind::Wall)
            map.walls.insert(cell);
        else
            map.objects.emplace(cell, Object(cell.first, cell.second, preset_of(kind, presets)));
    }
    map.Update();
}

} // namespace heatloom
