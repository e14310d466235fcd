#pragma once

// The command line of both programs: with no arguments they start; --help
// and --version answer and end; anything else is a usage error.

#include <optional>
#include <ostream>
#include <string>

namespace cli {

// Exit statuses besides 0 (success).
constexpr int EXIT_NO_DISPLAY = 1;
constexpr int EXIT_BAD_FILE = 1;
constexpr int EXIT_USAGE = 2;

struct Program {
    std::string name;  // as typed on the command line: "pathmoor"
    std::string usage; // the text --help prints, ending with a line end
};

// The project's version, the one the package carries.
std::string project_version();

// Reads the arguments. Returns nothing when the program should start (no
// arguments); otherwise writes the answer (--help: the usage on `out`;
// --version: name and version on `out`; anything else: what was wrong and
// the usage on `err`) and returns the status the program ends with.
std::optional<int> handle_command_line(int argc, const char* const argv[], const Program& program,
                                       std::ostream& out, std::ostream& err);

// Writes "NAME: what" and the usage on `err`; returns EXIT_USAGE.
int usage_error(const Program& program, const std::string& what, std::ostream& err);

} // namespace cli
