// What Escape and the close button do with unsaved work, fed events as the
// editor loop takes them, one batch a pass.

#include "frame/quit_guard.hpp"

#include "events.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using test_events::of_type;
using test_events::press;
using test_events::release;

const sf::Event CLOSE = of_type(sf::Event::Closed);
const sf::Event ESCAPE = press(sf::Keyboard::Escape);
const sf::Event ESCAPE_UP = release(sf::Keyboard::Escape);
const sf::Event CLICK = of_type(sf::Event::MouseButtonPressed);
// Compared with the whole error output, so SAID means asked exactly once and SAID + SAID twice.
// "demo" is the name each guard is given.
const std::string SAID = "demo: unsaved changes: Ctrl+S saves, Escape again quits\n";

TEST(QuitGuard, ASessionWithAFileAsksOnceBeforeLosingAnEdit)
{
    struct Case {
        std::string what;
        bool has_file;
        bool unsaved;
        std::vector<std::vector<sf::Event>> batches;
        int closes_at; // the batch whose events close the window; -1: none
        std::string said;
    };
    // A first Escape or close with an edit only asks; the next one closes, and the two may be
    // mixed. A press repeated in a later batch without a release is no second answer, yet two
    // presses in one batch are. Another key or a click withdraws the question, so the Escape after
    // it asks again and nothing closes.
    const std::vector<Case> cases = {
        {"no file: the close button quits", false, true, {{CLOSE}}, 0, ""},
        {"no file: Escape is left to the window's look", false, true, {{ESCAPE}}, -1, ""},
        {"a file, nothing edited", true, false, {{ESCAPE}}, 0, ""},
        {"an edit: Escape, Escape", true, true, {{ESCAPE, ESCAPE_UP}, {ESCAPE}}, 1, SAID},
        {"an edit: close, close", true, true, {{CLOSE}, {CLOSE}}, 1, SAID},
        {"an edit: Escape, then close", true, true, {{ESCAPE, ESCAPE_UP}, {CLOSE}}, 1, SAID},
        {"a held Escape asks once", true, true, {{ESCAPE}, {ESCAPE}, {ESCAPE}}, -1, SAID},
        {"two quick taps in one batch", true, true, {{ESCAPE, ESCAPE}}, 0, SAID},
        {"a key puts the notice away",
         true,
         true,
         {{ESCAPE, ESCAPE_UP}, {press(sf::Keyboard::Num1)}, {ESCAPE}},
         -1,
         SAID + SAID},
        {"a click puts the notice away",
         true,
         true,
         {{ESCAPE, ESCAPE_UP}, {CLICK}, {CLOSE}},
         -1,
         SAID + SAID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid::QuitGuard guard("demo", c.has_file, [&c] { return c.unsaved; });
        std::ostringstream err;
        int closed_at = -1;
        for (std::size_t b = 0; b < c.batches.size(); ++b) {
            guard.start_batch();
            for (const sf::Event& event : c.batches[b]) {
                // The guard is called before closed_at is tested, so it still sees the events
                // after a close, and only the first closing batch is kept.
                if (guard.closes(event, err) && closed_at < 0)
                    closed_at = static_cast<int>(b);
            }
        }
        EXPECT_EQ(closed_at, c.closes_at);
        EXPECT_EQ(err.str(), c.said);
    }
}

TEST(QuitGuard, ASaveGivesTheSessionAFileAndPutsTheNoticeAway)
{
    bool unsaved = true;
    // The guard asks through the reference each time, so changing unsaved below changes its
    // answer.
    grid::QuitGuard guard("demo", false, [&unsaved] { return unsaved; });
    std::ostringstream err;
    // Without this call the guard would have no file, and the later close with an edit would quit
    // unasked.
    guard.saved();
    unsaved = false;
    guard.start_batch();
    EXPECT_TRUE(guard.closes(CLOSE, err)) << "saved: nothing to lose";
    unsaved = true;
    EXPECT_FALSE(guard.closes(CLOSE, err));
    EXPECT_TRUE(guard.notice());
    guard.saved();
    EXPECT_FALSE(guard.notice());
    // One notice in all: the close after the save wrote nothing.
    EXPECT_EQ(err.str(), SAID);
}

} // namespace
