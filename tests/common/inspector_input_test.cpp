#include "panel/inspector_input.hpp"

#include "events.hpp"

#include <gtest/gtest.h>

#include <sstream>

using grid::InspectorInput;
using grid::MissingFontNotice;

namespace {

using test_events::moved;
using test_events::of_type;
using test_events::press;
using test_events::release;

// A font that is never drawn with: only whether there is one counts here.
const sf::Font SOME_FONT;

TEST(InspectorInput, IKeySwitchesAndThePanelFollowsThePointerWhileOn)
{
    MissingFontNotice notice;
    std::ostringstream errors;
    InspectorInput inspector([] { return &SOME_FONT; }, notice, errors);
    EXPECT_FALSE(inspector.on()) << "off at start-up";

    inspector.feed(moved(30, 40));
    EXPECT_EQ(inspector.panel_pointer(), std::nullopt) << "off: no panel";
    inspector.feed(press(sf::Keyboard::I));
    EXPECT_TRUE(inspector.on());
    EXPECT_EQ(inspector.font(), &SOME_FONT);
    EXPECT_EQ(inspector.panel_pointer(), sf::Vector2i(30, 40));

    // A key held into the next batch repeats its press; only a release
    // lets I switch again.
    inspector.start_batch();
    inspector.feed(press(sf::Keyboard::I));
    EXPECT_TRUE(inspector.on());
    inspector.feed(release(sf::Keyboard::I));

    inspector.feed(moved(-5, 300)); // dragging out of the window
    EXPECT_EQ(inspector.panel_pointer(), sf::Vector2i(-5, 300));
    inspector.feed(of_type(sf::Event::MouseLeft));
    EXPECT_EQ(inspector.panel_pointer(), std::nullopt);
    inspector.feed(of_type(sf::Event::MouseEntered));
    EXPECT_EQ(inspector.panel_pointer(), std::nullopt) << "no place until it moves";
    inspector.feed(moved(7, 8));
    EXPECT_EQ(inspector.panel_pointer(), sf::Vector2i(7, 8));

    for (sf::Keyboard::Key other : {sf::Keyboard::Space, sf::Keyboard::Num1, sf::Keyboard::J}) {
        inspector.feed(press(other));
        inspector.feed(release(other));
    }
    EXPECT_TRUE(inspector.on()) << "other keys do not switch";

    // A release that went to another window while it had no focus.
    inspector.feed(press(sf::Keyboard::I));
    EXPECT_FALSE(inspector.on());
    inspector.feed(of_type(sf::Event::LostFocus));
    inspector.feed(press(sf::Keyboard::I));
    EXPECT_TRUE(inspector.on());
    EXPECT_EQ(errors.str(), "");
}

TEST(InspectorInput, WithoutAFontItStaysOffAndTheProgramSaysSoOnce)
{
    MissingFontNotice notice; // one per program, shared by its windows
    std::ostringstream errors;
    InspectorInput first([] { return nullptr; }, notice, errors);
    InspectorInput second([] { return nullptr; }, notice, errors);
    // The second round tries another window on the same notice, the third the first window again:
    // three presses that may write one line between them.
    for (InspectorInput* inspector : {&first, &second, &first}) {
        inspector->feed(moved(10, 10));
        inspector->feed(press(sf::Keyboard::I));
        inspector->feed(release(sf::Keyboard::I));
        EXPECT_FALSE(inspector->on());
        EXPECT_EQ(inspector->panel_pointer(), std::nullopt);
    }
    // Counting lines catches silence (0) as well as a repeated notice.
    std::istringstream lines(errors.str());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, 1) << errors.str();
}

} // namespace
