/*
 * Runs the command-line reader in-process on made-up argument lists and compares what it returns
 * and what it writes to the streams it is given. handle_command_line either answers with an exit
 * status or returns nothing to let the program start; read_launch gives either a status or a
 * launch filled in from a table of modes. DEMO supplies the name and usage text for both.
 */
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const cli::Program DEMO{"demo", "Usage: demo [--help | --version]\n"};

struct Case {
    std::vector<std::string> args; // after the program's own name
    std::optional<int> status;     // nothing: the program starts
    std::string out;
    std::string err;
};

// The whole of standard error for a refused argument: the line naming it, then the usage text,
// which ends its own line.
std::string usage_error(const std::string& argument)
{
    return "demo: unrecognised argument '" + argument + "'\n" + DEMO.usage;
}

TEST(CommandLine, AnswersHelpAndVersionAndRejectsEverythingElse)
{
    const std::string version_line = "demo " + std::string(GRIDBENCH_VERSION) + "\n";
    // With two arguments the one named is the first that does not fit: after --help it is
    // --version, but before --help it is extra. An empty argument is refused, not skipped.
    const std::vector<Case> cases = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, DEMO.usage, ""},
        {{"--version"}, 0, version_line, ""},
        // Only the two long options exist, spelled out, alone.
        {{"-h"}, cli::EXIT_USAGE, "", usage_error("-h")},
        {{"--vers"}, cli::EXIT_USAGE, "", usage_error("--vers")},
        {{"scenario.txt"}, cli::EXIT_USAGE, "", usage_error("scenario.txt")},
        {{""}, cli::EXIT_USAGE, "", usage_error("")},
        {{"--"}, cli::EXIT_USAGE, "", usage_error("--")},
        {{"--help", "--version"}, cli::EXIT_USAGE, "", usage_error("--version")},
        {{"--version", "extra"}, cli::EXIT_USAGE, "", usage_error("extra")},
        {{"extra", "--help"}, cli::EXIT_USAGE, "", usage_error("extra")},
    };
    for (const Case& c : cases) {
        // The path differs from the name in DEMO, so the expected messages show that the name
        // comes from the Program and not from argv[0].
        std::vector<const char*> argv{"/usr/bin/demo"};
        std::string shown = "demo";
        for (const std::string& arg : c.args) {
            argv.push_back(arg.c_str());
            shown += " '" + arg + "'";
        }
        argv.push_back(nullptr);
        SCOPED_TRACE(shown);

        std::ostringstream out, err;
        const auto status = cli::handle_command_line(static_cast<int>(argv.size()) - 1, argv.data(),
                                                     DEMO, out, err);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

// An answer that cannot be written is a failure, not an answer.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails)
{
    for (const char* answer : {"--help", "--version"}) {
        SCOPED_TRACE(answer);
        const char* argv[] = {"demo", answer, nullptr};
        std::ostream lost(nullptr); // every write fails
        std::ostringstream err;
        EXPECT_EQ(cli::handle_command_line(2, argv, DEMO, lost, err), 1);
        // rfind from position 0 finds the prefix only at the very start. The reason after the
        // colon is left open.
        EXPECT_EQ(err.str().rfind("demo: cannot write the output: ", 0), 0U) << err.str();
    }
}

TEST(CommandLine, VersionIsTheProjectsVersion)
{
    EXPECT_EQ(cli::project_version(), GRIDBENCH_VERSION);
}

} // namespace

namespace {

// A program with an editor that takes a flag, and a mode that needs FILE
// and takes a value.
struct DemoLaunch {
    bool run = false;
    bool fast = false;
    std::string level;
    // Set by read_launch itself: no entry of DEMO_MODES fills it.
    std::string file;
};

// Each mode has its name, what choosing it sets, whether it must have a FILE, and its options. The
// nameless mode applies when no mode is given. An option fills either the second slot, for a
// handler that takes a value, or the third, for a plain flag.
const std::vector<cli::Mode<DemoLaunch>> DEMO_MODES = {
    {"", nullptr, false, {{"--fast", nullptr, [](DemoLaunch& l) { l.fast = true; }}}},
    {"--run",
     [](DemoLaunch& l) { l.run = true; },
     true,
     {{"--level",
       [](DemoLaunch& l, std::string_view v) -> std::optional<std::string> {
           // A returned text refuses the value and becomes the error after the program's name;
           // nothing returned accepts it.
           if (v == "?")
               return std::string("--level wants a name");
           l.level = v;
           return std::nullopt;
       }}}},
};

TEST(CommandLine, ModesTakeTheirOwnOptionsAroundOneFile)
{
    struct LaunchCase {
        std::vector<std::string> args;
        std::optional<int> status; // nothing: a launch
        std::string read;          // run/fast/level/file, or the first error line
    };
    // An option of --run used without it is told which mode it needs, while --fast under --run is
    // simply unrecognised. Two files name the first in the nameless mode, but the second under
    // --run, which takes one.
    const std::vector<LaunchCase> cases = {
        {{}, std::nullopt, "0 0  "},
        {{"f", "--fast"}, std::nullopt, "0 1  f"},
        {{"--fast", "f"}, std::nullopt, "0 1  f"},
        {{"--run", "--level", "x", "f"}, std::nullopt, "1 0 x f"},
        {{"--run", "f", "--level", "x"}, std::nullopt, "1 0 x f"},
        {{"--run"}, 2, "demo: --run needs a FILE"},
        {{"--run", "f", "--level"}, 2, "demo: --level needs a value"},
        {{"--run", "f", "--level", "?"}, 2, "demo: --level wants a name"},
        // An unset variable's empty value is refused, not taken as none.
        {{"--run", "f", "--level", ""}, 2, "demo: --level needs a value, not an empty one"},
        {{"--run", "f", "--fast"}, 2, "demo: unrecognised argument '--fast'"},
        {{"--level", "x", "f"}, 2, "demo: --level needs --run"},
        {{"--run", "f", "g"}, 2, "demo: unrecognised argument 'g'"},
        {{"f", "g"}, 2, "demo: unrecognised argument 'f'"},
        {{"f", "--run"}, 2, "demo: --run comes first, before its FILE and options"},
        {{"--fast", "--run", "f"}, 2, "demo: --run comes first, before its FILE and options"},
        {{"--help", "f"}, 2, "demo: unrecognised argument 'f'"},
    };
    for (const LaunchCase& c : cases) {
        std::vector<const char*> argv{"demo"};
        for (const std::string& arg : c.args)
            argv.push_back(arg.c_str());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::ostringstream out, err;
        const auto got = cli::read_launch(static_cast<int>(argv.size()), argv.data(), DEMO,
                                          DEMO_MODES, out, err);
        if (c.status) {
            ASSERT_TRUE(std::holds_alternative<int>(got));
            EXPECT_EQ(std::get<int>(got), *c.status);
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.read);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<DemoLaunch>(got)) << err.str();
        const DemoLaunch& l = std::get<DemoLaunch>(got);
        // to_string turns the flags into 0 or 1; an unset level and file leave just the two
        // spaces, as in the first case.
        EXPECT_EQ(std::to_string(l.run) + " " + std::to_string(l.fast) + " " + l.level + " " +
                      l.file,
                  c.read);
    }
}

} // namespace
