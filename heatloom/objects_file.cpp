/*
 * Turns placed objects into text and back. Reading runs from read_objects through parse_objects,
 * which stops at the first bad line and reports its line and column, both counted from 1. The
 * result names kinds without pointing at any object type; put_objects then ties each cell to one
 * of the presets. The map's objects point into those presets, so the presets must outlive them.
 */
#include "objects_file.hpp"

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
const files::TextLimits OBJECT_LIMITS{256, MAX_OBJECT_LINES + 1};

const char* kind_name(const ObjectType* kind, const Presets& presets)
{
    // Kinds are told apart by address, not by content. A null pointer, or a copy of the enemy type
    // held elsewhere, is therefore written as ally.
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
        break;
    }
    return &presets.ot_ally;
}

// The text is a view into the split line, so a word must not outlive that line; the column counts
// from 1.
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
        // The last word runs to the end of the line. Even an empty line yields one empty word, so
        // words[0] exists for the caller.
        if (space == std::string_view::npos)
            return words;
        begin = space + 1;
    }
}

} // namespace

std::string write_objects(const Objects& objects, const Presets& presets)
{
    std::string text(OBJECTS_HEADER);
    text += '\n';
    for (const auto& entry : objects) {
        const Object& object = entry.second;
        text += kind_name(object.object_type, presets);
        text += ' ' + std::to_string(object.x) + ' ' + std::to_string(object.y) + '\n';
    }
    return text;
}

Read<Placements> parse_objects(const files::TextLines& text, std::string_view file)
{
    using Result = Read<Placements>;
    // Checking for no lines first keeps lines[0] from being read in an empty file, which then
    // fails with the same message.
    if (text.lines.empty() || text.lines[0] != OBJECTS_HEADER)
        return Result::failure(located(file, 1, 1,
                                       "not a heatloom objects file (the first line must read \"" +
                                           std::string(OBJECTS_HEADER) + "\")"));
    Placements placements;
    for (std::size_t index = 1; index < text.lines.size(); ++index) {
        const std::string& line = text.lines[index];
        if (line.empty())
            continue;
        const std::size_t number = index + 1;
        const std::vector<Word> words = split_words(line);
        const std::optional<Kind> kind = kind_named(words[0].text);
        if (!kind)
            return Result::failure(located(file, number, 1, "expected ally, enemy or building"));
        // The search can start after the first word, because a word that named a kind isn't empty.
        const auto empty_word = std::find_if(words.begin() + 1, words.end(),
                                             [](const Word& word) { return word.text.empty(); });
        if (words.size() != 3 || empty_word != words.end()) {
            // An empty word is reported first, where it stands. Otherwise a fourth word is
            // reported at the space before it, so "ally 3 4 5" gives column 9, and a short line
            // just past its end, so "ally 3" gives column 7.
            const std::size_t column = empty_word != words.end() ? empty_word->column
                                       : words.size() > 3        ? words[3].column - 1
                                                                 : line.size() + 1;
            return Result::failure(
                located(file, number, column, "expected \"KIND COLUMN ROW\" with single spaces"));
        }
        int cell[2] = {};
        for (int i = 0; i < 2; ++i) {
            const Word& word = words[1 + static_cast<std::size_t>(i)];
            const auto value = files::parse_int(word.text, INT_MIN, INT_MAX);
            if (!value)
                return Result::failure(located(
                    file, number, word.column,
                    std::string(i == 0 ? "column" : "row") + " must be a whole number from " +
                        std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX)));
            cell[i] = *value;
        }
        // Assigning through the index lets a later line replace the kind; emplace would keep the
        // earlier one.
        placements[std::make_pair(cell[0], cell[1])] = *kind;
    }
    return {std::move(placements), {}};
}

Read<Placements> read_objects(const std::string& path)
{
    const auto text = files::read_text_lines(path, OBJECT_LIMITS);
    if (!text.value)
        return Read<Placements>::failure(text.error);
    return parse_objects(*text.value, path);
}

void put_objects(InfluenceMap& map, const Placements& placements, Presets& presets)
{
    // Old objects go first, since emplace leaves an existing cell's object as it is.
    map.objects.clear();
    for (const auto& [cell, kind] : placements)
        map.objects.emplace(cell, Object(cell.first, cell.second, preset_of(kind, presets)));
    // One update after the loop serves all the new objects.
    map.Update();
}

} // namespace heatloom
