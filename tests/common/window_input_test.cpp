#include "frame/window_input.hpp"

#include "events.hpp"

#include <gtest/gtest.h>

namespace {

using test_events::lost_focus;

using test_events::key;

// Escape is looked at once a pass, after the pass's events. Each case is a
// pass's events in order, then what the look says; the passes run one after
// another on one window's input.
TEST(WindowInputKeyLook, TapsBetweenTwoLooksCountOnceAndHeldKeysAtEveryLook)
{
    using E = sf::Event;
    const sf::Keyboard::Key esc = sf::Keyboard::Escape;
    struct Pass {
        std::vector<sf::Event> events;
        bool down;
    };
    const std::vector<Pass> passes = {
        {{}, false},
        {{key(E::KeyPressed, esc), key(E::KeyReleased, esc)}, true}, // a tap
        {{}, false},                                                 // counted once
        {{key(E::KeyPressed, esc)}, true},                           // held
        {{}, true},
        {{key(E::KeyReleased, esc)}, false},
        {{key(E::KeyPressed, sf::Keyboard::A), key(E::KeyReleased, sf::Keyboard::A)}, false},
        {{key(E::KeyPressed, esc), lost_focus()}, true}, // released elsewhere
        {{}, false},
    };
    grid::WindowInput input;
    for (std::size_t k = 0; k < passes.size(); ++k) {
        for (const sf::Event& event : passes[k].events)
            input.feed(event);
        EXPECT_EQ(input.take_key_down(esc), passes[k].down) << "pass " << k;
    }
}

TEST(WindowInputKeyLook, ATapSurvivesForgettingHeldKeys)
{
    grid::WindowInput input;
    input.feed(key(sf::Event::KeyPressed, sf::Keyboard::Escape));
    input.release_all();
    EXPECT_FALSE(input.is_key_down(sf::Keyboard::Escape));
    EXPECT_TRUE(input.take_key_down(sf::Keyboard::Escape));
    EXPECT_FALSE(input.take_key_down(sf::Keyboard::Unknown));
}

} // namespace
