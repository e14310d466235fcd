/*
 * Turns the text of a kinds file into a Kinds and writes a Kinds out again as such text. Reading
 * goes line by line: a line is split into words, the first five fill a newly added ObjectType and
 * the rest its table. A check that fails hands back a Fault with a column, to which parse_kinds
 * adds the file and the line number. The first fault ends the read, so a caller gets either a
 * complete set or one located error.
 */
#include "formats/kinds_file.hpp"

#include "files/number_field.hpp"
#include "formats/line_words.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace heatloom {

using files::located;
using files::Read;

namespace {

// The fault messages below spell these three limits out as digits, so a changed limit needs its
// message changed too.
constexpr std::size_t MAX_NAME = 16;
constexpr int MAX_SIZE = 63;
constexpr double MAX_VALUE = 1000000.0;

// Where a fault is: the line's number and the column from 1.
struct Fault {
    std::size_t column;
    std::string what;
};

// Plain range tests, so the locale plays no part and bytes outside ASCII are refused.
bool name_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::optional<Fault> check_name(const Word& word, const Kinds& kinds)
{
    const std::string_view name = word.text;
    // The empty test comes first because name[0] may only be read when there is a character.
    const bool shaped = !name.empty() && name.size() <= MAX_NAME && name[0] >= 'a' &&
                        name[0] <= 'z' && std::all_of(name.begin(), name.end(), name_character);
    if (!shaped)
        return Fault{word.column,
                     "a kind's name is 1 to 16 of a-z, 0-9, - and _, starting with a "
                     "letter"};
    if (name == "wall" || name == "field")
        return Fault{word.column, "a kind cannot be named " + std::string(name) +
                                      ": objects files use that word"};
    if (kinds.named(name) != nullptr)
        return Fault{word.column, "a second kind named " + std::string(name)};
    return std::nullopt;
}

std::optional<Side> side_named(std::string_view name)
{
    if (name == "allies")
        return Side::Allies;
    if (name == "enemies")
        return Side::Enemies;
    if (name == "neutral")
        return Side::Buildings;
    return std::nullopt;
}

// The reverse of side_named; the file's word for Side::Buildings is "neutral".
const char* side_word(Side side)
{
    switch (side) {
    case Side::Allies:
        return "allies";
    case Side::Enemies:
        return "enemies";
    case Side::Buildings:
        break;
    }
    return "neutral";
}

std::optional<sf::Color> parse_color(std::string_view text)
{
    int channel[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The first two channels must end at a comma, while the last takes all the text left.
        // "0,255,0" gives "0", then "255", then "0"; with a fourth number the last piece would be
        // "3,4" in "1,2,3,4".
        const std::size_t comma = i < 2 ? text.find(',') : std::string_view::npos;
        if (i < 2 && comma == std::string_view::npos)
            return std::nullopt;
        const auto value = files::parse_int(text.substr(0, comma), 0, 255);
        if (!value)
            return std::nullopt;
        channel[i] = *value;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return sf::Color(static_cast<sf::Uint8>(channel[0]), static_cast<sf::Uint8>(channel[1]),
                     static_cast<sf::Uint8>(channel[2]));
}

const char* const KIND_SHAPE =
    "expected \"NAME SIDE R,G,B SIZE RULE V0 V1 ...\" with single spaces";

// The kind's fields before its table: name, side, colour, size and rule.
std::optional<Fault> read_head(const std::vector<Word>& words, ObjectType& kind, const Kinds& kinds)
{
    // The new kind is already in `kinds` by now, so its name is checked before it is stored; the
    // other way round it could be taken for its own duplicate.
    if (auto fault = check_name(words[0], kinds))
        return fault;
    kind.name = std::string(words[0].text);
    const auto side = side_named(words[1].text);
    if (!side)
        return Fault{words[1].column, "side must be allies, enemies or neutral"};
    kind.side = *side;
    const auto color = parse_color(words[2].text);
    if (!color)
        return Fault{words[2].column, "colour must be R,G,B, each a whole number from 0 to 255"};
    kind.object_color = *color;
    const auto size = files::parse_int(words[3].text, 1, MAX_SIZE);
    if (!size)
        return Fault{words[3].column, "size must be a whole number from 1 to 63"};
    kind.influence_size = *size;
    if (words[4].text != "sum" && words[4].text != "diagonal")
        return Fault{words[4].column, "rule must be sum or diagonal"};
    // The test above lets only two words through, so whatever is not "sum" is "diagonal".
    kind.influence_prop_type = words[4].text == "sum" ? 0 : 1;
    return std::nullopt;
}

// Runs after read_head, since the number of values needed depends on the size and rule stored
// there. Values beyond that number are kept as well.
std::optional<Fault> read_table(const std::vector<Word>& words, std::size_t line_end,
                                ObjectType& kind)
{
    for (std::size_t i = 5; i < words.size(); ++i) {
        const auto value = files::parse_decimal(words[i].text);
        // NaN compares false with any limit, so the magnitude test alone would let it in.
        if (!value || !std::isfinite(*value) || std::fabs(*value) > MAX_VALUE)
            return Fault{words[i].column, "value must be a number from -1000000 to 1000000"};
        kind.influence_value.push_back(*value);
    }
    const std::size_t needed = table_length_needed(kind.influence_size, kind.influence_prop_type);
    // The column is the one just past the line's last character, where the next value would have
    // to start.
    if (kind.influence_value.size() < needed)
        return Fault{line_end, "too few values: size " + std::to_string(kind.influence_size) +
                                   " with rule " +
                                   (kind.influence_prop_type == 0 ? "sum" : "diagonal") +
                                   " needs " + std::to_string(needed) + ", not " +
                                   std::to_string(kind.influence_value.size())};
    return std::nullopt;
}

std::optional<Fault> read_kind(std::string_view line, Kinds& kinds)
{
    const std::vector<Word> words = split_words(line);
    const auto empty_word = std::find_if(words.begin(), words.end(),
                                         [](const Word& word) { return word.text.empty(); });
    // Refused before any word is taken by its place, since an empty word would shift the later
    // ones into the wrong fields.
    if (empty_word != words.end())
        return Fault{empty_word->column, KIND_SHAPE};
    // Makes words[0] to words[4] safe to read in read_head. A line of exactly five words passes
    // here and is left for read_table to judge.
    if (words.size() < 5)
        return Fault{line.size() + 1, KIND_SHAPE};
    // Must come before add(), so that the set never grows beyond Kinds::MOST here.
    if (kinds.size() == Kinds::MOST)
        return Fault{1, "more than " + std::to_string(Kinds::MOST) + " kinds"};
    // A fault ends the read, so a kind half read is never used.
    ObjectType& kind = kinds.add();
    if (auto fault = read_head(words, kind, kinds))
        return fault;
    if (auto fault = read_table(words, line.size() + 1, kind))
        return fault;
    return std::nullopt;
}

// The shortest text that reads back as the same double.
std::string exact_text(double value)
{
    // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308,
    // so 32 are enough and the error code needs no test. 64.0 becomes "64".
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

} // namespace

Read<Kinds> parse_kinds(const files::TextLines& text, std::string_view file)
{
    using Result = Read<Kinds>;
    if (text.lines.empty() || text.lines[0] != KINDS_HEADER)
        return Result::failure(located(file, 1, 1,
                                       "not a heatloom kinds file (the first line must read \"" +
                                           std::string(KINDS_HEADER) + "\")"));
    Kinds kinds;
    for (std::size_t index = 1; index < text.lines.size(); ++index) {
        const std::string& line = text.lines[index];
        // Skipped lines still advance the index, so later faults keep their true line numbers. A
        // line holding just a space is not empty and goes to read_kind.
        if (line.empty())
            continue;
        if (const auto fault = read_kind(line, kinds))
            return Result::failure(located(file, index + 1, fault->column, fault->what));
    }
    // A header without kinds is a fault too, placed on the line after the last.
    if (kinds.size() == 0)
        return Result::failure(located(file, text.lines.size() + 1, 1,
                                       "no kinds: a line NAME SIDE R,G,B SIZE RULE V0 V1 ... "
                                       "for each"));
    return {std::move(kinds), {}};
}

Read<Kinds> read_kinds(const std::string& path)
{
    const auto text = files::read_text_lines(path, KINDS_LIMITS);
    if (!text.value)
        return Read<Kinds>::failure(text.error);
    return parse_kinds(*text.value, path);
}

// Checks nothing: the text reads back only if the kinds already keep the limits parse_kinds sets.
// The colour's alpha is not written.
std::string write_kinds(const Kinds& kinds)
{
    std::string text(KINDS_HEADER);
    text += '\n';
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const ObjectType& kind = kinds.at(i);
        const sf::Color color = kind.object_color;
        text += kind.name + ' ' + side_word(kind.side) + ' ' + std::to_string(color.r) + ',' +
                std::to_string(color.g) + ',' + std::to_string(color.b) + ' ' +
                std::to_string(kind.influence_size) +
                (kind.influence_prop_type == 0 ? " sum" : " diagonal");
        for (double value : kind.influence_value)
            text += ' ' + exact_text(value);
        text += '\n';
    }
    return text;
}

std::optional<Kinds> load_kinds(const std::string& file, std::ostream& err)
{
    if (file.empty())
        return preset_kinds();
    auto read = read_kinds(file);
    if (!read.value) {
        err << "heatloom: " << read.error << std::endl;
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without std::move the whole set would
    // be copied.
    return std::move(read.value);
}

} // namespace heatloom
