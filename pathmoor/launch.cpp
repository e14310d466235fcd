#include "launch.hpp"

#include "usage.hpp"

#include <string_view>

namespace pathmoor {

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    if (argc <= 1)
        return Launch{};
    const std::string_view first = argv[1];
    if (first == "--trace") {
        if (argc == 2)
            return cli::usage_error(PROGRAM, "--trace needs a FILE", err);
        if (argc > 3)
            return cli::usage_error(PROGRAM, "unrecognised argument '" + std::string(argv[3]) + "'",
                                    err);
        return Launch{true, argv[2]};
    }
    if (argc == 2 && !first.empty() && first.front() != '-')
        return Launch{false, argv[1]};
    // --help, --version and everything wrong.
    if (const auto status = cli::handle_command_line(argc, argv, PROGRAM, out, err))
        return *status;
    return Launch{};
}

} // namespace pathmoor
