/*
 * Turns the command line into a Launch. The table in modes() pairs each option with a store
 * function, and read_command_line hands that table to cli::read_launch. A store function parses
 * its text in full before it touches the Launch: it either sets its field and returns nothing, or
 * returns the message for the user and leaves the Launch as it was. print_kinds works from a
 * Launch already filled in.
 */
#include "commands/launch.hpp"

#include "cli/command_line.hpp"
#include "commands/usage.hpp"
#include "files/number_field.hpp"
#include "files/octile_map.hpp"
#include "formats/kinds_file.hpp"

namespace heatloom {

namespace {

std::optional<std::string> store_size(Launch& launch, std::string_view value)
{
    const std::size_t x = value.find('x');
    const auto columns = files::parse_int(value.substr(0, x), 1, files::MAX_MAP_SIDE);
    // Without an x the rows must be refused here: npos + 1 wraps to 0, so the whole text would be
    // parsed again and "17" would pass as 17x17. With "17x13", x is 2 and the halves are "17" and
    // "13".
    const auto rows = x == std::string_view::npos
                          ? std::nullopt
                          : files::parse_int(value.substr(x + 1), 1, files::MAX_MAP_SIDE);
    if (!columns || !rows)
        return "--size wants COLSxROWS, each from 1 to " + std::to_string(files::MAX_MAP_SIDE) +
               ", not '" + std::string(value) + "'";
    launch.size = files::GridSize{*columns, *rows};
    return std::nullopt;
}

std::optional<std::string> store_view(Launch& launch, std::string_view value)
{
    const auto view = parse_view(std::string(value));
    if (!view)
        return "--view wants one of " + view_names() + ", not '" + std::string(value) + "'";
    launch.view = *view;
    return std::nullopt;
}

std::optional<std::string> store_k(Launch& launch, std::string_view value)
{
    const auto k = files::parse_decimal(value);
    // Both ends are allowed; a weight of 0 makes every cell cost 1, whatever the other side adds.
    if (!k || *k < 0.0 || *k > 1000000.0)
        return "--k wants a number from 0 to 1000000, not '" + std::string(value) + "'";
    launch.k = *k;
    return std::nullopt;
}

std::optional<std::string> store_side(Launch& launch, std::string_view value)
{
    if (value != "allies" && value != "enemies")
        return "--side wants allies or enemies, not '" + std::string(value) + "'";
    // The check above leaves two words, so whatever is not allies is enemies here.
    launch.side = value == "allies" ? Side::Allies : Side::Enemies;
    return std::nullopt;
}

// The farthest walk --safest takes: across the largest field and back.
constexpr int MOST_SAFEST_STEPS = 4 * files::MAX_MAP_SIDE;

std::optional<std::string> store_safest(Launch& launch, std::string_view value)
{
    const std::size_t first = value.find(',');
    // With no first comma, second becomes npos as well; searching from first + 1 would wrap round
    // to the start of the text. For "3,4,10", first is 1 and second is 3, which gives "3", "4" and
    // "10".
    const std::size_t second = first == std::string_view::npos ? first : value.find(',', first + 1);
    std::optional<int> x, y, radius;
    if (second != std::string_view::npos) {
        // The bounds are those of the largest field, because the size of the actual map is not
        // known yet. A cell accepted here can still lie outside a smaller field.
        x = files::parse_int(value.substr(0, first), 0, files::MAX_MAP_SIDE - 1);
        y = files::parse_int(value.substr(first + 1, second - first - 1), 0,
                             files::MAX_MAP_SIDE - 1);
        radius = files::parse_int(value.substr(second + 1), 0, MOST_SAFEST_STEPS);
    }
    if (!x || !y || !radius)
        return "--safest wants X,Y,R: a cell's column and row, each from 0 to " +
               std::to_string(files::MAX_MAP_SIDE - 1) + ", and the steps from 0 to " +
               std::to_string(MOST_SAFEST_STEPS) + ", not '" + std::string(value) + "'";
    launch.safest = SafestQuestion{*x, *y, *radius};
    return std::nullopt;
}

// The most steps --spread takes.
constexpr int MOST_SPREAD_STEPS = 1000000;

std::optional<std::string> store_spread(Launch& launch, std::string_view value)
{
    const auto steps = files::parse_int(value, 0, MOST_SPREAD_STEPS);
    if (!steps)
        return "--spread wants a whole number of steps from 0 to " +
               std::to_string(MOST_SPREAD_STEPS) + ", not '" + std::string(value) + "'";
    launch.spread = *steps;
    return std::nullopt;
}

std::optional<std::string> store_momentum(Launch& launch, std::string_view value)
{
    const auto momentum = files::parse_decimal(value);
    // Written as a range that must hold, then negated, so that a NaN, which fails every
    // comparison, would be refused too. 1 itself is out: a cell that keeps its whole old value
    // would never change.
    if (!momentum || !(*momentum >= 0.0 && *momentum < 1.0))
        return "--momentum wants a number from 0 to below 1, not '" + std::string(value) + "'";
    launch.spreading.momentum = *momentum;
    return std::nullopt;
}

std::optional<std::string> store_decay(Launch& launch, std::string_view value)
{
    const auto decay = files::parse_decimal(value);
    // The same negated form as for momentum, but here the lower end is the one left out: at 0,
    // exp(-D) is 1 and influence would not fade with distance. The message spells out the 10 of
    // MOST_DECAY, so the two must change together.
    if (!decay || !(*decay > 0.0 && *decay <= MOST_DECAY))
        return "--decay wants a number above 0 and at most 10, not '" + std::string(value) + "'";
    launch.spreading.decay = *decay;
    return std::nullopt;
}

std::optional<std::string> store_kinds(Launch& launch, std::string_view value)
{
    // Keeps the name only; the file is not opened while the command line is read.
    launch.kinds_file = std::string(value);
    return std::nullopt;
}

std::optional<std::string> store_png(Launch& launch, std::string_view value)
{
    // An empty name has to be refused, since an empty Launch::png stands for no picture and the
    // option would be dropped without a word.
    if (value.empty())
        return std::string("--png wants the picture's file name");
    launch.png = value;
    return std::nullopt;
}

// The editor, and --field FILE with its options. An option is one more
// entry in its mode's list (cli::Option: a flag, or a value with what
// stores it).
const std::vector<cli::Mode<Launch>>& modes()
{
    // Built on the first call and kept, so the returned reference stays valid. The entry with the
    // empty name is the editor: it has no function to set a flag, so field, costs and print_kinds
    // all stay false. An option that several modes accept is listed in each of them with the same
    // store function, which keeps its range and its message the same everywhere.
    static const std::vector<cli::Mode<Launch>> all = {
        {"",
         nullptr,
         false,
         {{"--kinds", store_kinds}, {"--momentum", store_momentum}, {"--decay", store_decay}}},
        {"--field",
         [](Launch& launch) { launch.field = true; },
         true,
         {{"--size", store_size},
          {"--view", store_view},
          {"--png", store_png},
          {"--safest", store_safest},
          {"--side", store_side},
          {"--spread", store_spread},
          {"--momentum", store_momentum},
          {"--decay", store_decay},
          {"--kinds", store_kinds}}},
        {"--costs",
         [](Launch& launch) { launch.costs = true; },
         true,
         {{"--size", store_size},
          {"--k", store_k},
          {"--side", store_side},
          {"--spread", store_spread},
          {"--momentum", store_momentum},
          {"--decay", store_decay},
          {"--kinds", store_kinds}}},
        {"--print-kinds", [](Launch& launch) { launch.print_kinds = true; }, false, {}},
    };
    return all;
}

} // namespace

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    return cli::read_launch(argc, argv, PROGRAM, modes(), out, err);
}

} // namespace heatloom

namespace heatloom {

int print_kinds(const Launch& launch, std::ostream& out, std::ostream& err)
{
    // Checked before anything is written, so a usage error leaves out empty.
    if (!launch.file.empty())
        return cli::usage_error(PROGRAM, "--print-kinds takes no FILE", err);
    out << write_kinds(preset_kinds()) << std::flush;
    // The flush comes before this test so that a failed write, such as to a full disk, already
    // shows in the stream's state and gives status 1.
    return out ? 0 : 1;
}

} // namespace heatloom
