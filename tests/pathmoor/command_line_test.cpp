// pathmoor's command line: the modes, the movement rule and the options that
// reach a batch run.

#include "batch/batch.hpp"
#include "commands/launch.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using AStar::MoveRule;
using namespace pathmoor;

// The program's arguments after its name, and the command line they make,
// for the failure messages.
struct Arguments {
    // The program's name fills slot 0, so a case's own arguments start at index 1. No null pointer
    // closes the list: a reader has only the count passed with it to go by.
    std::vector<const char*> argv = {"pathmoor"};
    std::string shown;

    // Only the pointers are copied, not the text behind them, so the arguments must outlive this
    // object; the tables here pass string literals, which do.
    explicit Arguments(const std::vector<const char*>& args)
    {
        argv.insert(argv.end(), args.begin(), args.end());
        for (const char* arg : args)
            shown += std::string(arg) + " ";
    }
};

// A command line refused: status 2, this first line on standard error,
// then the usage.
struct Refused {
    // Given without the program's name, which Arguments puts in front.
    std::vector<const char*> args;
    // Compared whole with the first line, without its newline, so a change of wording in a message
    // has to be made here too.
    std::string error;
};

// A failed ASSERT returns from this function alone, so the caller's loop still goes on to the next
// refused command line.
void expect_refused(const Refused& refused)
{
    Arguments arguments(refused.args);
    SCOPED_TRACE(arguments.shown);
    std::ostringstream out, err;
    // The result holds either an exit status or a Launch; get_if gives null for the one it does
    // not hold, which is how the tests tell a refusal from an accepted line.
    const auto got =
        read_command_line(static_cast<int>(arguments.argv.size()), arguments.argv.data(), out, err);
    // Must stay an ASSERT: the next line dereferences the same pointer.
    ASSERT_NE(std::get_if<int>(&got), nullptr);
    EXPECT_EQ(*std::get_if<int>(&got), 2);
    // With no newline in the text, find gives npos and substr takes all of it, so a message of one
    // unfinished line is still compared in full.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), refused.error);
    EXPECT_NE(err.str().find("Usage: pathmoor"), std::string::npos);
}

TEST(CommandLine, TheMovementRuleAndTheBatchOptions)
{
    struct Case {
        std::vector<const char*> args;
        bool trace, batch;
        // 0 stands for no --jobs given. It cannot be confused with a request, since the refused
        // table has '--jobs 0' turned away.
        int jobs;
        MoveRule rule;
    };
    const MoveRule cut = MoveRule::CornerCutting, no_cut = MoveRule::NoCornerCutting;
    // Corner cutting is what a line without the flag gets, and the flag counts before or after the
    // FILE, even between --trace and its FILE. Shards count from 0, so 2/3 here is the last of
    // three, while 3/3 is refused below.
    const Case cases[] = {
        {{}, false, false, 0, cut},
        {{"--no-corner-cutting"}, false, false, 0, no_cut},
        {{"a.map", "--no-corner-cutting"}, false, false, 0, no_cut},
        {{"--trace", "--no-corner-cutting", "a.map"}, true, false, 0, no_cut},
        {{"--batch", "a.scen"}, false, true, 0, cut},
        {{"--batch", "a.scen", "--jobs", "3", "--no-corner-cutting"}, false, true, 3, no_cut},
        {{"--batch", "a.scen", "b.scen", "--shard", "2/3", "--check-optimal", "--plot", "p.svg"},
         false,
         true,
         0,
         cut},
        {{"--trace", "a.map", "--posthoc", "p", "--png", "q", "--no-corner-cutting"},
         true,
         false,
         0,
         no_cut},
    };
    // Refused with status 2 and this first line on standard error.
    const Refused refused[] = {
        {{"--batch"}, "pathmoor: --batch needs a FILE"},
        {{"--batch", "a.scen", "--shard", "3/3"},
         "pathmoor: --shard wants I/N, a shard I from 0 to N - 1 of N, not '3/3'"},
        {{"--batch", "a.scen", "--shard", "1"},
         "pathmoor: --shard wants I/N, a shard I from 0 to N - 1 of N, not '1'"},
        {{"--batch", "a.scen", "--shard", "0/2000001"},
         "pathmoor: --shard wants at most 2000000 shards, as many as a run holds problems, not "
         "'0/2000001'"},
        {{"--costs", "c.costs", "--trace", "a.map"},
         "pathmoor: --trace comes first, before its FILE and options"},
        {{"--trace", "a.map", "b.map"}, "pathmoor: unrecognised argument 'b.map'"},
        {{"--batch", "a.scen", "--jobs", "0"},
         "pathmoor: --jobs wants a number from 1 to 256, not '0'"},
        {{"--batch", "a.scen", "--jobs"}, "pathmoor: --jobs needs a value"},
        {{"--trace", "a.map", "--jobs", "2"}, "pathmoor: --jobs needs --batch"},
        {{"--plot", "p.svg"}, "pathmoor: --plot needs --batch"},
        {{"a.map", "--check-optimal"}, "pathmoor: --check-optimal needs --batch"},
        {{"--trace", "a.map", "--shard", "0/2"}, "pathmoor: --shard needs --batch"},
        {{"--batch", "a.scen", "--check-optimal", "--costs", "c.costs"},
         "pathmoor: --check-optimal cannot take --costs: the published lengths are for costs of "
         "1, there are none for other costs"},
        {{"--trace", "a.map", "--costs", ""}, "pathmoor: --costs needs a value, not an empty one"},
        {{"--batch", "a.scen", "--plot", ""}, "pathmoor: --plot needs a value, not an empty one"},
        {{"--trace", "--no-corner-cutting"}, "pathmoor: --trace needs a FILE"},
        {{"a.map", "--png", "q"}, "pathmoor: --png needs --trace"},
        {{"--batch", "a.scen", "--posthoc", "p"}, "pathmoor: --posthoc needs --trace"},
        {{"--trace", "a.map", "--posthoc", ""},
         "pathmoor: --posthoc wants a PREFIX for the files' names"},
    };
    // Several rows sit just past a limit: shard 3 of 3, 2000001 shards where 2000000 is the most,
    // and 0 jobs where 1 is the least.
    for (const Refused& r : refused)
        expect_refused(r);
    for (const Case& c : cases) {
        Arguments arguments(c.args);
        SCOPED_TRACE(arguments.shown);
        // Fresh streams for each case, so the failure message below shows only this command line's
        // errors.
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(arguments.argv.size()),
                                           arguments.argv.data(), out, err);
        const Launch* launch = std::get_if<Launch>(&got);
        // Unlike in expect_refused, a failure here leaves the whole test, so later rows and the
        // checks after the loop do not run.
        ASSERT_NE(launch, nullptr) << err.str();
        EXPECT_EQ(launch->trace, c.trace);
        EXPECT_EQ(launch->batch, c.batch);
        EXPECT_EQ(launch->options.jobs, c.jobs);
        EXPECT_EQ(launch->options.rule, c.rule);
    }
    // The files beside the trace are named as given.
    const char* trace_argv[] = {"pathmoor", "--trace", "a.map", "--png", "q", "--posthoc", "p"};
    std::ostringstream trace_out, trace_err;
    // The count is written by hand and must match the array: the name and six arguments make 7.
    const auto traced = read_command_line(7, trace_argv, trace_out, trace_err);
    ASSERT_NE(std::get_if<Launch>(&traced), nullptr) << trace_err.str();
    EXPECT_EQ(std::get_if<Launch>(&traced)->posthoc, "p");
    EXPECT_EQ(std::get_if<Launch>(&traced)->png, "q");

    // Every batch option reaches the run.
    const char* argv[] = {"pathmoor",        "--batch", "a.scen", "b.scen", "--shard", "2/3",
                          "--check-optimal", "--plot",  "p.svg",  "--jobs", "5"};
    std::ostringstream out, err;
    // Eleven entries with the program's name; an option added to the array needs this number
    // raised as well.
    const auto got = read_command_line(11, argv, out, err);
    ASSERT_NE(std::get_if<Launch>(&got), nullptr);
    // Goes one stage further than the tables above: the parsed Launch is turned into the options a
    // batch run takes, so a value lost between the two shows up here.
    const BatchOptions options = batch_options(*std::get_if<Launch>(&got), true);
    EXPECT_EQ(options.files, (std::vector<std::string>{"a.scen", "b.scen"}));
    EXPECT_EQ(options.shard.index, 2U);
    EXPECT_EQ(options.shard.count, 3U);
    EXPECT_TRUE(options.check_optimal);
    EXPECT_EQ(options.plot, "p.svg");
    EXPECT_EQ(options.jobs, 5);
}

// The searches every mode runs: the estimate, the tie rule and the
// weights, in any order and with any mode; wrong values refused.
TEST(CommandLine, TheSearchesEveryModeRuns)
{
    using AStar::Estimate;
    using AStar::TieRule;
    struct Case {
        std::vector<const char*> args;
        AStar::SearchList searches;
    };
    // Ends inside an open quote: each row adds the refused value and the closing quote, so the
    // value '1,' gives "not '1,'".
    const std::string weights_error =
        "pathmoor: --weights wants 1 to 8 finite numbers of 0 or "
        "more, separated by commas, not '";
    // What a row leaves out keeps its default: --heuristic alone still runs weights 1 and 10 with
    // ties by position. Weights keep the order typed, 0 is allowed and exponents are read, so
    // 1,1.5,0,2e1 becomes 1, 1.5, 0 and 20. Eight weights is the most; nine are refused below.
    const Case cases[] = {
        {{}, {}},
        {{"--heuristic", "octile"}, {{1.0, 10.0}, Estimate::Octile, TieRule::Position}},
        {{"--trace", "a.map", "--ties", "high-g", "--heuristic", "zero"},
         {{1.0, 10.0}, Estimate::Zero, TieRule::HighG}},
        {{"--batch", "a.scen", "--weights", "1,1.5,0,2e1", "--ties", "lifo"},
         {{1.0, 1.5, 0.0, 20.0}, Estimate::Euclidean, TieRule::Lifo}},
        {{"a.map", "--weights", "3", "--heuristic", "manhattan", "--ties", "fifo"},
         {{3.0}, Estimate::Manhattan, TieRule::Fifo}},
        {{"--weights", "1,2,3,4,5,6,7,8"}, {{1, 2, 3, 4, 5, 6, 7, 8}}},
    };
    // Refused with status 2 and this first line on standard error.
    const Refused refused[] = {
        {{"--heuristic", "diagonal"},
         "pathmoor: --heuristic wants one of euclidean, octile, chebyshev, manhattan, zero, not "
         "'diagonal'"},
        {{"--ties", "G"},
         "pathmoor: --ties wants one of position, high-g, low-g, lifo, fifo, not 'G'"},
        {{"--heuristic"}, "pathmoor: --heuristic needs a value"},
        {{"--weights", ""}, weights_error + "'"},
        {{"--weights", "1,"}, weights_error + "1,'"},
        {{"--weights", ",1"}, weights_error + ",1'"},
        {{"--weights", "1;2"}, weights_error + "1;2'"},
        {{"--weights", "-1"}, weights_error + "-1'"},
        {{"--weights", "1,1e999"}, weights_error + "1,1e999'"},
        {{"--weights", "nan"}, weights_error + "nan'"},
        {{"--weights", "inf"}, weights_error + "inf'"},
        {{"--weights", "1,2,3,4,5,6,7,8,9"}, weights_error + "1,2,3,4,5,6,7,8,9'"},
        {{"--weights", "1,10,1"},
         "pathmoor: --weights names weight 1 twice: each search's columns and files are named by "
         "its weight"},
        {{"--weights", "2,2.0000001"},
         "pathmoor: --weights names weight 2 twice: each search's columns and files are named by "
         "its weight"},
    };
    // Repeated weights are refused even when not adjacent, as in 1,10,1, and when they differ only
    // past the digits of their name: 2 and 2.0000001 are both named 2. 1e999 is too large for a
    // double, so it fails as not finite.
    for (const Refused& r : refused)
        expect_refused(r);
    for (const Case& c : cases) {
        Arguments arguments(c.args);
        SCOPED_TRACE(arguments.shown);
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(arguments.argv.size()),
                                           arguments.argv.data(), out, err);
        const Launch* launch = std::get_if<Launch>(&got);
        ASSERT_NE(launch, nullptr) << err.str();
        // Compares weights, estimate and tie rule in one go; a failure prints only true or false,
        // so the traced command line is what identifies the row.
        EXPECT_TRUE(launch->options.searches == c.searches);
    }
}

} // namespace
