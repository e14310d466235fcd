#include "commands/launch.hpp"

#include "cli/command_line.hpp"
#include "commands/usage.hpp"
#include "files/number_field.hpp"
#include "files/octile_map.hpp"

namespace heatloom {

namespace {

std::optional<std::string> store_size(Launch& launch, std::string_view value)
{
    const std::size_t x = value.find('x');
    const auto columns = files::parse_int(value.substr(0, x), 1, files::MAX_MAP_SIDE);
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
    if (!k || *k < 0.0 || *k > 1000000.0)
        return "--k wants a number from 0 to 1000000, not '" + std::string(value) + "'";
    launch.k = *k;
    return std::nullopt;
}

std::optional<std::string> store_side(Launch& launch, std::string_view value)
{
    if (value != "allies" && value != "enemies")
        return "--side wants allies or enemies, not '" + std::string(value) + "'";
    launch.side = value == "allies" ? Side::Allies : Side::Enemies;
    return std::nullopt;
}

std::optional<std::string> store_png(Launch& launch, std::string_view value)
{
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
    static const std::vector<cli::Mode<Launch>> all = {
        {"", nullptr, false, {}},
        {"--field",
         [](Launch& launch) { launch.field = true; },
         true,
         {{"--size", store_size}, {"--view", store_view}, {"--png", store_png}}},
        {"--costs",
         [](Launch& launch) { launch.costs = true; },
         true,
         {{"--size", store_size}, {"--k", store_k}, {"--side", store_side}}},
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
