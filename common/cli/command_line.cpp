#include "command_line.hpp"

#include <cerrno>
#include <cstring>
#include <string_view>

#ifndef GRIDBENCH_VERSION
#error "GRIDBENCH_VERSION must name the project's version (set by the build)"
#endif

namespace cli {

std::string project_version()
{
    return GRIDBENCH_VERSION;
}

namespace {

// The status after an answer on `out`: 0, or 1 when it could not be
// written (a full disk, a closed output), said on `err`, since a script
// that reads the answer would otherwise take nothing for it.
int answered(const Program& program, const std::ostream& out, std::ostream& err)
{
    if (out.good())
        return 0;
    err << program.name
        << ": cannot write the output: " << (errno != 0 ? std::strerror(errno) : "write error")
        << std::endl;
    return EXIT_CANNOT_WRITE;
}

} // namespace

std::optional<int> handle_command_line(int argc, const char* const argv[], const Program& program,
                                       std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return std::nullopt;

    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        errno = 0;
        out << program.usage << std::flush;
        return answered(program, out, err);
    }
    if (argc == 2 && first == "--version") {
        errno = 0;
        out << program.name << ' ' << project_version() << std::endl;
        return answered(program, out, err);
    }

    // Name the first argument that is out of place: an unknown one, or any
    // argument after an option that takes none.
    const std::string_view wrong = (first == "--help" || first == "--version") ? argv[2] : first;
    return usage_error(program, "unrecognised argument '" + std::string(wrong) + "'", err);
}

int usage_error(const Program& program, const std::string& what, std::ostream& err)
{
    err << program.name << ": " << what << "\n" << program.usage << std::flush;
    return EXIT_USAGE;
}

} // namespace cli
