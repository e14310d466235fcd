/*
 * Turns placed objects and walls into text and back, and loads the result into a map. Reading goes
 * from a path to limited text lines, then to one parser for objects files or another for octile
 * maps, and ends in placements keyed by cell, which put_objects moves into an InfluenceMap. A
 * placement holds its kind as an index, so the same Kinds list has to serve from parsing to
 * put_objects. Failures travel back as located error texts in the Read result, and parsing stops
 * at the first one.
 */
#include "formats/objects_file.hpp"

#include "files/number_field.hpp"
#include "formats/line_words.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace heatloom {

using files::located;
using files::Read;

namespace {

// kind_named compares with its own literal "wall", so the two spellings must change together or
// saved walls stop loading.
const std::string WALL_WORD = "wall";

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

// What the file calls an object's kind: its name, or the first kind's for
// an object of no kind of the list.
const std::string& kind_name(const ObjectType* kind, const Kinds& kinds)
{
    // An index outside the list means the kind was not found. Falling back to entry 0 needs a list
    // that is not empty.
    const std::size_t index = kinds.index_of(kind);
    return kinds.at(index < kinds.size() ? index : 0).name;
}

std::optional<Kind> kind_named(std::string_view name, const Kinds& kinds)
{
    // Tested before the list, so a listed kind called "wall" can't be reached from a file.
    if (name == "wall")
        return Kind::Wall;
    const ObjectType* kind = kinds.named(name);
    if (kind == nullptr)
        return std::nullopt;
    // Kind has int as its fixed underlying type, so an index beyond the named enumerators, such as
    // 3, is still a valid value.
    return Kind{static_cast<int>(kinds.index_of(kind))};
}

// "expected ally, enemy, building or wall" for the presets.
std::string expected_kinds(const Kinds& kinds)
{
    std::string names;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        names += kinds.at(i).name + ", ";
    // Drops the last ", ". Without the check, size() - 2 would wrap around for an empty list.
    if (!names.empty())
        names.resize(names.size() - 2);
    return "expected " + names + " or wall";
}

const Kinds& presets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Kinds kinds = preset_kinds();
    return kinds;
}

} // namespace

std::string write_objects(const Objects& objects, const Kinds& kinds)
{
    return write_objects(objects, Walls{}, kinds);
}

std::string write_objects(const Objects& objects, const Walls& walls, const Kinds& kinds,
                          const std::optional<FieldCells>& field)
{
    std::string text(OBJECTS_HEADER);
    text += '\n';
    if (field)
        text +=
            "field " + std::to_string(field->columns) + ' ' + std::to_string(field->rows) + '\n';
    auto line = [&text](const std::string& kind, int x, int y) {
        text += kind;
        text += ' ' + std::to_string(x) + ' ' + std::to_string(y) + '\n';
    };
    // Both in cell order, merged; a cell holds one or the other.
    auto wall = walls.begin();
    // Pairs compare by column first: walls (1, 5) and (3, 0) with an object at (2, 9) come out as
    // wall, object, wall. If a cell did hold both, its wall would follow its object and win when
    // read back.
    for (const auto& [cell, object] : objects) {
        for (; wall != walls.end() && *wall < cell; ++wall)
            line(WALL_WORD, wall->first, wall->second);
        // The order follows the map's key but the numbers come from the object, so the two must
        // agree, as put_objects makes them.
        line(kind_name(object.object_type, kinds), object.x, object.y);
    }
    for (; wall != walls.end(); ++wall)
        line(WALL_WORD, wall->first, wall->second);
    return text;
}

namespace {

// The objects file's lines: its placements and its field line, if any.
Read<OpenedFile> parse_objects_file(const files::TextLines& text, std::string_view file,
                                    const Kinds& kinds)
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
        // Lines count from 1 in messages, and skipped empty lines still count.
        const std::size_t number = index + 1;
        // A map's rows may be longer; an objects line never is.
        if (line.size() > MAX_OBJECT_LINE)
            return Result::failure(
                located(file, number, MAX_OBJECT_LINE + 1,
                        "line longer than " + std::to_string(MAX_OBJECT_LINE) + " characters"));
        const std::vector<Word> words = split_words(line);
        // split_words gives at least one word even for an empty line, so words[0] exists. "field"
        // takes precedence over a kind of that name.
        const bool field_line = words[0].text == "field";
        if (field_line && opened.map_size)
            return Result::failure(located(file, number, 1, "a second field line"));
        const std::optional<Kind> kind = kind_named(words[0].text, kinds);
        if (!kind && !field_line)
            return Result::failure(located(file, number, 1, expected_kinds(kinds)));
        const auto empty_word = std::find_if(words.begin() + 1, words.end(),
                                             [](const Word& word) { return word.text.empty(); });
        if (words.size() != 3 || empty_word != words.end()) {
            // Points at the first fault: "ally 3  4" gives column 8, the empty word; "ally 3 4 5"
            // gives 9, the space before the extra word; "ally 3" gives 7, just past the end.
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
        // A field line may stand anywhere after the header. For other lines kind is set, since a
        // missing one returned above; assigning through [] lets a later line win, which emplace
        // would not.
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
    return parse_objects(text, file, presets());
}

Read<Placements> parse_objects(const files::TextLines& text, std::string_view file,
                               const Kinds& kinds)
{
    auto opened = parse_objects_file(text, file, kinds);
    // A field line is still checked, but its size is dropped here.
    if (!opened.value)
        return Read<Placements>::failure(opened.error);
    return {std::move(opened.value->placements), {}};
}

// Takes objects files with the preset kinds only; a map fails on its first line.
Read<Placements> read_objects(const std::string& path)
{
    const auto text = files::read_text_lines(path, OBJECT_LIMITS);
    if (!text.value)
        return Read<Placements>::failure(text.error);
    return parse_objects(*text.value, path);
}

Read<OpenedFile> parse_objects_or_map(const files::TextLines& text, std::string_view file)
{
    return parse_objects_or_map(text, file, presets());
}

Read<OpenedFile> parse_objects_or_map(const files::TextLines& text, std::string_view file,
                                      const Kinds& kinds)
{
    // Text that is neither format also goes to the objects parser, whose header check reports it.
    if (!files::looks_like_map(text))
        return parse_objects_file(text, file, kinds);
    const auto map = files::parse_octile_map(text, file);
    if (!map.value)
        return Read<OpenedFile>::failure(map.error);
    OpenedFile opened{{}, FieldCells{map.value->width, map.value->height}, true};
    // Only blocked cells get an entry; open ones are simply absent.
    for (const files::MapCell& cell : map.value->blocked)
        opened.placements.emplace(std::make_pair(cell.x, cell.y), Kind::Wall);
    return {std::move(opened), {}};
}

Read<OpenedFile> read_objects_or_map(const std::string& path, const Kinds& kinds)
{
    // The starting limits leave room for a first line of either format, since the format isn't
    // known before that line is read.
    const auto text = files::read_text_lines(path, OBJECTS_OR_MAP_LIMITS, limits_after);
    if (!text.value)
        return Read<OpenedFile>::failure(text.error);
    return parse_objects_or_map(*text.value, path, kinds);
}

Read<OpenedFile> read_objects_or_map(const std::string& path)
{
    return read_objects_or_map(path, presets());
}

// The map's objects keep pointers into `kinds`, so the list must outlive them and its entries must
// not move. Set the map's width and height first, because the field is computed at that size.
void put_objects(InfluenceMap& map, const Placements& placements, Kinds& kinds)
{
    map.objects.clear();
    map.walls.clear();
    for (const auto& [cell, kind] : placements) {
        // An index outside the list is skipped silently: Kind{5} with three kinds places nothing.
        const int index = static_cast<int>(kind);
        if (kind == Kind::Wall)
            map.walls.insert(cell);
        else if (index >= 0 && static_cast<std::size_t>(index) < kinds.size())
            map.objects.emplace(cell, Object(cell.first, cell.second,
                                             &kinds.at(static_cast<std::size_t>(index))));
    }
    // One update after all insertions; AddObject would recompute the whole field for each object.
    map.Update();
}

} // namespace heatloom
