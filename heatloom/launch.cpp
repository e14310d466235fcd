/*
 * Turns the command line into either a Launch, which says what to run, or an exit status.
 * read_command_line picks the form by the first argument: none gives a default Launch, --field
 * goes to read_field_launch, a lone file name is stored, and the rest falls to the cli helper.
 * Options of --field are looked up in a table whose functions check a value and store it in the
 * Launch.
 */
#include "launch.hpp"

#include "files/number_field.hpp"
#include "usage.hpp"

#include <string_view>

namespace heatloom {

namespace {

// An option of --field that takes a value: its name, and what stores the
// value (returning what is wrong with it, or nothing).
struct ValueOption {
    std::string_view name;
    std::optional<std::string> (*store)(Launch& launch, std::string_view value);
};

std::optional<std::string> store_size(Launch& launch, std::string_view value)
{
    // Without an 'x', find returns npos and the first substr takes the whole value.
    const std::size_t x = value.find('x');
    const auto columns = files::parse_int(value.substr(0, x), 1, MAX_FIELD_SIDE);
    // The npos test matters: npos + 1 wraps to 0, so a plain "17" would otherwise be read as
    // 17x17.
    const auto rows = x == std::string_view::npos
                          ? std::nullopt
                          : files::parse_int(value.substr(x + 1), 1, MAX_FIELD_SIDE);
    if (!columns || !rows)
        return "--size wants COLSxROWS, each from 1 to " + std::to_string(MAX_FIELD_SIDE) +
               ", not '" + std::string(value) + "'";
    launch.size = FieldSize{*columns, *rows};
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

// A further option with a value needs only a store function and a row here.
const ValueOption FIELD_OPTIONS[] = {
    {"--size", store_size},
    {"--view", store_view},
};

const ValueOption* field_option(std::string_view name)
{
    for (const ValueOption& option : FIELD_OPTIONS) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// heatloom --field FILE [OPTION VALUE]...
std::variant<Launch, int> read_field_launch(int argc, const char* const argv[], std::ostream& err)
{
    Launch launch;
    launch.field = true;
    // Starts at 2, past the program's name and --field itself.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (const ValueOption* option = field_option(arg)) {
            if (i + 1 == argc)
                return cli::usage_error(PROGRAM, std::string(arg) + " needs a value", err);
            // ++i consumes the value, so it is not taken for the file on the next turn, even if it
            // starts with '-'. A repeated option overwrites the earlier value.
            if (const auto wrong = option->store(launch, argv[++i]))
                return cli::usage_error(PROGRAM, *wrong, err);
        } else if (launch.file.empty() && !arg.empty() && arg.front() != '-') {
            // Only the first plain argument becomes the file; a second one is reported as
            // unrecognised.
            launch.file = arg;
        } else {
            return cli::usage_error(PROGRAM, "unrecognised argument '" + std::string(arg) + "'",
                                    err);
        }
    }
    if (launch.file.empty())
        return cli::usage_error(PROGRAM, "--field needs a FILE", err);
    return launch;
}

} // namespace

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    if (argc <= 1)
        return Launch{};
    const std::string_view first = argv[1];
    if (first == "--field")
        return read_field_launch(argc, argv, err);
    // A file name is accepted only on its own, so two plain arguments go to the cli helper below.
    if (argc == 2 && !first.empty() && first.front() != '-') {
        Launch launch;
        launch.file = argv[1];
        return launch;
    }
    // --help, --version and everything wrong.
    if (const auto status = cli::handle_command_line(argc, argv, PROGRAM, out, err))
        return *status;
    return Launch{};
}

} // namespace heatloom
