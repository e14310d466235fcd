// The installed programs' command line and start without a display, run as
// a user would run them. Every case runs with DISPLAY unset or naming no
// server, so that --help and --version are seen to need no display and no
// case can open a window.

#include "display_variable.hpp"
#include "process.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::Outcome;

// Runs the program to its end with DISPLAY set to `display` (unset for
// nothing).
Outcome run(const std::string& binary, const std::vector<std::string>& args,
            const std::optional<std::string>& display)
{
    const test_support::DisplayVariable variable(display);
    return test_support::run_to_end(binary, args);
}

struct Program {
    std::string name;
    std::string binary;
};

const Program PROGRAMS[] = {{"pathmoor", PATHMOOR_BIN}, {"heatloom", HEATLOOM_BIN}};

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST(StartUp, HelpGoesToStandardOutputAndEndsWithStatusZero)
{
    for (const Program& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const Outcome help = run(program.binary, {"--help"}, std::nullopt);
        EXPECT_EQ(help.status, 0);
        ASSERT_FALSE(help.out.empty());
        EXPECT_EQ(help.out.front(), "Usage: " + program.name + " [--help | --version]");
        EXPECT_TRUE(contains(help.out, "standard output")) << "the help says where the trace goes";
        EXPECT_TRUE(contains(help.out, "Escape")) << "the help lists the keys";
        EXPECT_TRUE(help.err.empty());
    }
}

TEST(StartUp, VersionIsTheNameAndTheProjectsVersion)
{
    for (const Program& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const Outcome version = run(program.binary, {"--version"}, std::nullopt);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::vector<std::string>{program.name + " " + GRIDBENCH_VERSION});
        EXPECT_TRUE(version.err.empty());
    }
}

TEST(StartUp, AnyOtherArgumentGetsTheUsageOnStandardErrorAndStatusTwo)
{
    const std::vector<std::vector<std::string>> wrong = {{"--bogus"}, {"-s"}, {"--help", "now"}};
    for (const Program& program : PROGRAMS) {
        for (const auto& args : wrong) {
            SCOPED_TRACE(program.name + " " + args.front());
            // With a display named, so that a program that ignored the
            // argument would start rather than fail for want of one.
            const Outcome bad = run(program.binary, args, ":bogus");
            EXPECT_EQ(bad.status, 2);
            EXPECT_TRUE(bad.out.empty()) << "first line: " << bad.out.front();
            ASSERT_GE(bad.err.size(), 2U);
            EXPECT_EQ(bad.err[0], program.name + ": unrecognised argument '" + args.back() + "'");
            EXPECT_EQ(bad.err[1], "Usage: " + program.name + " [--help | --version]");
        }
    }
}

TEST(StartUp, WithoutADisplayOneLineSaysWhyAndTheStatusIsOne)
{
    if (!GRIDBENCH_X11)
        GTEST_SKIP() << "needs the display check of the X11 build (GRIDBENCH_X11)";
    struct Case {
        std::optional<std::string> display;
        std::string says;
    };
    const Case cases[] = {{std::nullopt, "DISPLAY is not set"},
                          {"", "DISPLAY is not set"},
                          {":bogus", "':bogus'"},
                          {":65000", "':65000'"}};
    for (const Program& program : PROGRAMS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program.name + " with DISPLAY=" + c.display.value_or("(unset)"));
            const Outcome start = run(program.binary, {}, c.display);
            // Not 134 (abort) nor a signal (-1): a plain failure.
            EXPECT_EQ(start.status, 1);
            EXPECT_TRUE(start.out.empty()) << "first line: " << start.out.front();
            ASSERT_EQ(start.err.size(), 1U) << "standard error:\n"
                                            << ::testing::PrintToString(start.err);
            EXPECT_EQ(start.err[0].rfind(program.name + ": ", 0), 0U) << start.err[0];
            EXPECT_NE(start.err[0].find(c.says), std::string::npos) << start.err[0];
        }
    }
}

} // namespace
