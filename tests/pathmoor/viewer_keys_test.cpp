// The viewer's keys, fed event by event without a window.

#include "viewer/viewer_keys.hpp"

#include "events.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using AStar::TimelineMove;
using AStar::ViewerKeys;

namespace {

using test_events::press;
using test_events::release;

// Never loaded from a file: these tests need only its address, as a font pointer that is not null.
const sf::Font SOME_FONT;

TEST(ViewerKeys, TheLastTimelineKeyOfABatchDecidesItsOneMove)
{
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    ViewerKeys keys([] { return &SOME_FONT; }, notice, errors);
    struct Case {
        const char* batch;
        std::vector<sf::Event> events;
        TimelineMove move;
    };
    // Two presses of Space in one batch still ask for one Forward, and a release or a key off the
    // timeline leaves the move already chosen.
    const std::vector<Case> cases = {
        {"nothing", {}, TimelineMove::None},
        {"two Space presses",
         {press(sf::Keyboard::Space), press(sf::Keyboard::Space)},
         TimelineMove::Forward},
        {"Right", {press(sf::Keyboard::Right)}, TimelineMove::Forward},
        {"Left, then a release",
         {press(sf::Keyboard::Left), release(sf::Keyboard::Left)},
         TimelineMove::Back},
        {"Space, then Home",
         {press(sf::Keyboard::Space), press(sf::Keyboard::Home)},
         TimelineMove::First},
        {"End, then another key",
         {press(sf::Keyboard::End), press(sf::Keyboard::Q)},
         TimelineMove::Last},
        {"only releases", {release(sf::Keyboard::Space)}, TimelineMove::None},
    };
    for (const Case& c : cases) {
        // Clears the last case's move. One ViewerKeys serves all cases, so without this the batch
        // of releases alone would still report the Last from the case before it.
        keys.start_batch();
        for (const sf::Event& event : c.events)
            keys.feed(event);
        EXPECT_EQ(keys.move(), c.move) << c.batch;
    }
}

TEST(ViewerKeys, CAndDSwitchOncePerPressHoweverLongHeld)
{
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    ViewerKeys keys([] { return &SOME_FONT; }, notice, errors);
    EXPECT_FALSE(keys.counters());
    EXPECT_FALSE(keys.difference());
    for (const sf::Keyboard::Key code : {sf::Keyboard::C, sf::Keyboard::D}) {
        auto on = [&] { return code == sf::Keyboard::C ? keys.counters() : keys.difference(); };
        keys.feed(press(code));
        EXPECT_TRUE(on());
        // A new batch clears the move but not the latch, so the press that follows is taken as a
        // repeat; the release after it makes the next press count and switch off.
        keys.start_batch();
        keys.feed(press(code)); // the keyboard repeating a key held since the last batch
        EXPECT_TRUE(on());
        keys.feed(release(code));
        keys.feed(press(code));
        EXPECT_FALSE(on());
        // A release that went to another window: focus lost clears the latch.
        keys.feed(test_events::lost_focus());
        keys.feed(press(code));
        EXPECT_TRUE(on());
        EXPECT_EQ(keys.move(), TimelineMove::None) << "C and D do not move";
    }
    EXPECT_EQ(errors.str(), "");
}

TEST(ViewerKeys, PPlaysAfterTheLastTimelineKeyAndEveryRatePressCounts)
{
    struct Case {
        const char* batch;
        std::vector<sf::Event> events;
        bool play_toggled;
        int rate_steps;
    };
    using K = sf::Keyboard;
    // A second press of P in the same batch counts as a new tap, so two cancel out, while a press
    // in a later batch without a release is a repeat. A timeline key after P drops the toggle.
    // Rate keys have no latch: Add, Equal, Equal gives 3, and Hyphen, Subtract, Add gives -1 - 1 +
    // 1 = -1.
    const std::vector<Case> cases = {
        {"P", {press(K::P), release(K::P)}, true, 0},
        {"two taps of P, the release between them lost", {press(K::P), press(K::P)}, false, 0},
        {"Space, then P", {press(K::Space), press(K::P), release(K::P)}, true, 0},
        {"P, then Space", {press(K::P), release(K::P), press(K::Space)}, false, 0},
        {"+ on the keypad, = and + held",
         {press(K::Add), press(K::Equal), press(K::Equal)},
         false,
         3},
        {"- on the main row and the keypad, one +",
         {press(K::Hyphen), press(K::Subtract), press(K::Add)},
         false,
         -1},
    };
    // New keys for each case, since some end with a key still held and that would carry over.
    for (const Case& c : cases) {
        grid::MissingFontNotice notice;
        std::ostringstream errors;
        ViewerKeys keys([] { return &SOME_FONT; }, notice, errors);
        keys.start_batch();
        for (const sf::Event& event : c.events)
            keys.feed(event);
        EXPECT_EQ(keys.play_toggled(), c.play_toggled) << c.batch;
        EXPECT_EQ(keys.rate_steps(), c.rate_steps) << c.batch;
        EXPECT_FALSE(keys.key_help()) << c.batch;
    }
}

TEST(ViewerKeys, PAndF1SwitchOncePerPressHoweverLongHeld)
{
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    ViewerKeys keys([] { return &SOME_FONT; }, notice, errors);
    keys.start_batch();
    keys.feed(press(sf::Keyboard::F1));
    keys.feed(press(sf::Keyboard::P));
    EXPECT_TRUE(keys.key_help());
    EXPECT_TRUE(keys.play_toggled());
    // Held into the next batch: the keyboard's repeats switch nothing.
    keys.start_batch();
    keys.feed(press(sf::Keyboard::F1));
    keys.feed(press(sf::Keyboard::P));
    // key_help is a lasting switch and stays on, while play_toggled tells of the current batch
    // alone and falls back to false.
    EXPECT_TRUE(keys.key_help());
    EXPECT_FALSE(keys.play_toggled());
    EXPECT_EQ(keys.move(), TimelineMove::None) << "P and F1 do not move";
}

TEST(ViewerKeys, CountersStayOffWithoutAFontAndSaySoOnce)
{
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    // The cast makes the lambda return a font pointer like the getters of the other tests; a bare
    // nullptr would make its return type std::nullptr_t.
    ViewerKeys keys([] { return static_cast<const sf::Font*>(nullptr); }, notice, errors);
    // Four refused presses in all, each released so that the next counts as new, against one line
    // of output.
    for (int i = 0; i < 2; ++i) {
        for (const sf::Keyboard::Key code : {sf::Keyboard::C, sf::Keyboard::F1}) {
            keys.feed(press(code));
            keys.feed(release(code));
        }
        EXPECT_FALSE(keys.counters());
        EXPECT_FALSE(keys.key_help());
    }
    const std::string said = errors.str();
    EXPECT_NE(said, "");
    // The first newline must be the last character. In an empty string both sides would be npos,
    // so the check before this one is needed too.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    // The difference view needs no font.
    keys.feed(press(sf::Keyboard::D));
    EXPECT_TRUE(keys.difference());
}

} // namespace
