// The once-per-press toggle, fed batches of events as a window loop takes
// them.

#include "frame/key_toggle.hpp"

#include "events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_events::press;
using test_events::release;

using test_events::lost_focus;

TEST(KeyToggle, EachPressSwitchesOnceAHeldKeysRepeatsDoNot)
{
    const sf::Keyboard::Key c = sf::Keyboard::C;
    struct Case {
        std::string what;
        std::vector<std::vector<sf::Event>> batches;
        int switches;
    };
    // A second press counts if it shares a batch with the press that switched, but is a repeat in
    // a later batch unless a release or a loss of focus came between. So {c}, {c}, {c, c} switches
    // once, while {c, c} alone switches twice.
    const std::vector<Case> cases = {
        {"a tap in one batch", {{press(c), release(c)}}, 1},
        {"a tap, its release in the next batch", {{press(c)}, {release(c)}}, 1},
        {"two taps in one batch", {{press(c), release(c), press(c), release(c)}}, 2},
        // Two quick taps whose release the window system read as a repeat.
        {"two presses in one batch, no release between", {{press(c), press(c), release(c)}}, 2},
        {"held over three batches",
         {{press(c)}, {press(c)}, {press(c), press(c)}, {release(c)}},
         1},
        {"held, released, pressed again", {{press(c)}, {press(c), release(c)}, {press(c)}}, 2},
        {"its release went to another window", {{press(c)}, {lost_focus()}, {press(c)}}, 2},
        {"other keys", {{press(sf::Keyboard::D), release(c), press(sf::Keyboard::I)}}, 0},
    };
    for (const Case& test : cases) {
        grid::KeyToggle toggle(c);
        int switches = 0;
        for (const auto& batch : test.batches) {
            // Must come before the batch's events: without this boundary a held key's repeats
            // could not be told from two quick taps.
            toggle.start_batch();
            for (const sf::Event& event : batch)
                switches += toggle.switches(event) ? 1 : 0;
        }
        EXPECT_EQ(switches, test.switches) << test.what;
    }
}

} // namespace
