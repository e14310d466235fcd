// The process runner the program tests stand on: what a program is given
// reaches it, and what it writes and how it ends come back whole.

#include "process.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

namespace {

using test_support::Outcome;
using test_support::run_to_end;
using test_support::StartOptions;

StartOptions with_input(const std::string& input)
{
    StartOptions options;
    options.input = input;
    return options;
}

TEST(RunToEnd, InputOutputErrorsAndStatus)
{
    const Outcome run =
        run_to_end("sh", {"-c", "cat; echo oops >&2; exit 3"}, with_input("one\ntwo\nlast"));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, (std::vector<std::string>{"one", "two", "last"}));
    EXPECT_EQ(run.err, std::vector<std::string>{"oops"});

    const Outcome killed = run_to_end("sh", {"-c", "kill -9 $$"});
    EXPECT_EQ(killed.status, -1) << "ended by a signal";
}

// More than a pipe holds, each way: neither a program that reads all of it
// nor one that reads none of it stalls the run.
TEST(RunToEnd, InputLargerThanAPipeHolds)
{
    std::string input;
    for (int line = 0; line < 20000; ++line)
        input += std::to_string(line) + " " + std::string(40, 'x') + "\n";
    const Outcome copied = run_to_end("cat", {}, with_input(input));
    EXPECT_EQ(copied.status, 0);
    ASSERT_EQ(copied.out.size(), 20000U);
    EXPECT_EQ(copied.out.back(), "19999 " + std::string(40, 'x'));

    const Outcome unread = run_to_end("true", {}, with_input(input));
    EXPECT_EQ(unread.status, 0);
}

TEST(RunToEnd, AddressSpaceLimit)
{
    StartOptions limited;
    limited.address_space_kib = 100000;
    EXPECT_EQ(run_to_end("sh", {"-c", "ulimit -v"}, limited).out,
              std::vector<std::string>{"100000"});
    // Without the option, the test's own limit.
    rlimit own{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &own), 0);
    const std::string inherited =
        own.rlim_cur == RLIM_INFINITY ? "unlimited" : std::to_string(own.rlim_cur / 1024);
    EXPECT_EQ(run_to_end("sh", {"-c", "ulimit -v"}).out, std::vector<std::string>{inherited});
}

} // namespace
