#include "frame/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const cli::Program kDemo{"demo", "Usage: demo [--help | --version]\n"};

struct Case {
    std::vector<std::string> args; // after the program's own name
    std::optional<int> status;     // nothing: the program starts
    std::string out;
    std::string err;
};

std::string usage_error(const std::string& argument)
{
    return "demo: unrecognised argument '" + argument + "'\n" + kDemo.usage;
}

TEST(CommandLine, AnswersHelpAndVersionAndRejectsEverythingElse)
{
    const std::string version_line = "demo " + std::string(GRIDBENCH_VERSION) + "\n";
    const std::vector<Case> cases = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, kDemo.usage, ""},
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
                                                     kDemo, out, err);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(CommandLine, VersionIsTheProjectsVersion)
{
    EXPECT_EQ(cli::project_version(), GRIDBENCH_VERSION);
}

} // namespace
