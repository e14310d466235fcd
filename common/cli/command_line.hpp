#pragma once

// The command line of both programs: with no arguments they start; --help
// and --version answer and end; anything else is a usage error.

#include "exit_codes.hpp"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

struct Program {
    std::string name;  // as typed on the command line: "pathmoor"
    std::string usage; // the text --help prints, ending with a line end
};

// The project's version, the one the package carries.
std::string project_version();

// Reads the arguments. Returns nothing when the program should start (no
// arguments); otherwise writes the answer (--help: the usage on `out`;
// --version: name and version on `out`; anything else: what was wrong and
// the usage on `err`) and returns the status the program ends with (an
// answer that cannot be written is said on `err`, status 1).
std::optional<int> handle_command_line(int argc, const char* const argv[], const Program& program,
                                       std::ostream& out, std::ostream& err);

// Writes "NAME: what" and the usage on `err`; returns EXIT_USAGE.
int usage_error(const Program& program, const std::string& what, std::ostream& err);

// One option of a program's command line, read into its `Launch` (a plain
// struct with a `std::string file` member). An option with `store` takes
// the next argument as its value and returns what is wrong with it, or
// nothing (an empty value that it takes is refused after it); an option
// with `set` is a flag.
template <class Launch>
struct Option {
    std::string_view name;
    std::optional<std::string> (*store)(Launch& launch, std::string_view value) = nullptr;
    void (*set)(Launch& launch) = nullptr;
};

// What a program does: the editor (`name` empty: no first argument names
// it) or a mode that a first argument such as "--trace" chooses. `start`
// marks the launch with the mode; a mode with `needs_file` refuses to run
// without FILE. `options` are those the mode takes, in any order around
// FILE. A mode with `more_file` takes further FILEs and hands each to it.
// An option given without the mode that takes it is refused by naming the
// mode ("--plot needs --batch").
template <class Launch>
struct Mode {
    std::string_view name;
    void (*start)(Launch& launch) = nullptr;
    bool needs_file = false;
    std::vector<Option<Launch>> options;
    void (*more_file)(Launch& launch, std::string_view file) = nullptr;
};

namespace detail {

template <class Launch>
const Option<Launch>* find_option(const Mode<Launch>& mode, std::string_view name)
{
    for (const Option<Launch>& option : mode.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// The mode the first argument names, else the editor's (no name).
template <class Launch>
const Mode<Launch>* find_mode(const std::vector<Mode<Launch>>& modes, std::string_view first)
{
    const Mode<Launch>* unnamed = nullptr;
    for (const Mode<Launch>& mode : modes) {
        if (!mode.name.empty() && mode.name == first)
            return &mode;
        if (mode.name.empty())
            unnamed = &mode;
    }
    return unnamed;
}

// The modes with a name that take `arg` as an option, as "--a or --b";
// empty if none does.
template <class Launch>
std::string modes_taking(const std::vector<Mode<Launch>>& modes, std::string_view arg)
{
    std::string names;
    for (const Mode<Launch>& mode : modes) {
        if (mode.name.empty() || find_option(mode, arg) == nullptr)
            continue;
        names += (names.empty() ? "" : " or ") + std::string(mode.name);
    }
    return names;
}

template <class Launch>
bool names_mode(const std::vector<Mode<Launch>>& modes, std::string_view arg)
{
    return std::any_of(modes.begin(), modes.end(), [arg](const Mode<Launch>& mode) {
        return !mode.name.empty() && mode.name == arg;
    });
}

inline bool names_a_file(std::string_view arg)
{
    return !arg.empty() && arg.front() != '-';
}

} // namespace detail

// Reads `PROGRAM [MODE] [FILE] [OPTION...]`: the first argument may choose
// one of `modes`; without one, the mode with an empty name (the editor)
// reads the rest. --help and --version answer as handle_command_line does.
// Returns the launch, or the status to end with once an answer or a wrong
// command line has been written.
template <class Launch>
std::variant<Launch, int> read_launch(int argc, const char* const argv[], const Program& program,
                                      const std::vector<Mode<Launch>>& modes, std::ostream& out,
                                      std::ostream& err)
{
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version")
        return *handle_command_line(argc, argv, program, out, err);
    const Mode<Launch>* mode = detail::find_mode(modes, first);
    Launch launch;
    if (mode == nullptr)
        return usage_error(program, "unrecognised argument '" + std::string(first) + "'", err);
    if (mode->start != nullptr)
        mode->start(launch);
    int i = mode->name.empty() ? 1 : 2;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (const Option<Launch>* option = detail::find_option(*mode, arg)) {
            if (option->set != nullptr) {
                option->set(launch);
                continue;
            }
            if (i + 1 == argc)
                return usage_error(program, std::string(arg) + " needs a value", err);
            if (const auto wrong = option->store(launch, argv[++i]))
                return usage_error(program, *wrong, err);
            // An empty value is what an unset shell variable gives: taking
            // it as "none" would run without what the user meant to give.
            // An option that says more about it has said so above.
            if (argv[i][0] == '\0')
                return usage_error(program, std::string(arg) + " needs a value, not an empty one",
                                   err);
        } else if (launch.file.empty() && detail::names_a_file(arg)) {
            launch.file = arg;
        } else if (mode->more_file != nullptr && detail::names_a_file(arg)) {
            mode->more_file(launch, arg);
        } else if (mode->name.empty() && detail::names_mode(modes, arg)) {
            // The mode was given, only late: say where it goes.
            return usage_error(program,
                               std::string(arg) + " comes first, before its FILE and options", err);
        } else if (const std::string owners = detail::modes_taking(modes, arg); !owners.empty()) {
            // An option of another mode: say which, rather than that it
            // is unknown.
            return usage_error(program, std::string(arg) + " needs " + owners, err);
        } else {
            // Two FILEs for the editor: the first is as much out of place
            // as the second, and the user reads from the left.
            const bool second_file = mode->name.empty() && detail::names_a_file(arg);
            const std::string wrong = second_file ? launch.file : std::string(arg);
            return usage_error(program, "unrecognised argument '" + wrong + "'", err);
        }
    }
    if (mode->needs_file && launch.file.empty())
        return usage_error(program, std::string(mode->name) + " needs a FILE", err);
    return launch;
}

} // namespace cli
