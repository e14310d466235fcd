// Starts of both programs on an X server that resets whenever its last
// client leaves, as a bare Xvfb or Xvnc does in headless and remote setups,
// with no other client on it: neither the test nor a window manager holds a
// connection, so a program that let go of the server between its check of
// the display and the windowing library's own connection would find the
// server resetting and fail to start.

#include "display_variable.hpp"
#include "xdriver.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using xdriver::Millis;

// A private X server started without -noreset; DISPLAY names it while the
// object lives.
class ResettingServer {
public:
    ResettingServer()
    {
        server_ = std::make_unique<xdriver::Process>(
            "Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", "640x480x24",
                                             "-nolisten", "tcp"});
        const auto number = server_->read_line();
        if (number && !number->empty())
            display_ = ":" + *number;
        display_variable_.emplace(display_);
    }
    ~ResettingServer()
    {
        display_variable_.reset();
        kill(server_->pid(), SIGTERM);
        server_->wait_exit(Millis(5000));
    }
    ResettingServer(const ResettingServer&) = delete;
    ResettingServer& operator=(const ResettingServer&) = delete;

    bool started() const { return !display_.empty(); }
    std::string why_not() { return server_->stderr_text(); }

private:
    std::unique_ptr<xdriver::Process> server_;
    std::string display_;
    std::optional<test_support::DisplayVariable> display_variable_;
};

// Each start that gets past the check of the display must get past the
// windowing library's connection too: the program still runs a while after
// its banner, until the test ends it. A start while the server is still
// resetting after the previous program left is refused at the check, with
// the program's own message and status 1; it is tried again.
void start_repeatedly(const std::string& binary, const std::string& banner, int starts)
{
    int started = 0;
    for (int attempt = 1; attempt <= 3 * starts && started < starts; ++attempt) {
        SCOPED_TRACE(binary + ", attempt " + std::to_string(attempt));
        xdriver::Process program(binary);
        const auto first = program.read_line();
        if (!first) {
            EXPECT_EQ(program.wait_exit(), 1) << "stderr:\n" << program.stderr_text();
            xdriver::sleep_for(Millis(300));
            continue;
        }
        ASSERT_EQ(*first, banner);
        EXPECT_FALSE(program.wait_exit(Millis(700)).has_value())
            << "the program ended at start-up; stderr:\n"
            << program.stderr_text();
        kill(program.pid(), SIGTERM);
        program.wait_exit();
        ++started;
        xdriver::sleep_for(Millis(300)); // the server resets now
    }
    EXPECT_EQ(started, starts) << "the server refused too many starts";
}

TEST(ResettingServer, BothProgramsStartEveryTimeWithNoOtherClient)
{
    ResettingServer server;
    ASSERT_TRUE(server.started()) << "Xvfb did not start: " << server.why_not();
    start_repeatedly(HEATLOOM_BIN, "Heatloom!", 8);
    start_repeatedly(PATHMOOR_BIN, "Pathmoor!", 8);
}

} // namespace
