#include "launch.hpp"

#include "frame/command_line.hpp"
#include "usage.hpp"

namespace pathmoor {

namespace {

// The editor, and --trace FILE. An option is one more entry in its mode's
// list (cli::Option: a flag, or a value with what stores it).
const std::vector<cli::Mode<Launch>>& modes()
{
    static const std::vector<cli::Mode<Launch>> all = {
        {"", nullptr, false, {}},
        {"--trace", [](Launch& launch) { launch.trace = true; }, true, {}},
    };
    return all;
}

} // namespace

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    return cli::read_launch(argc, argv, PROGRAM, modes(), out, err);
}

} // namespace pathmoor
