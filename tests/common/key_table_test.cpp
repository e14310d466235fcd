/*
 * Checks one shared table of key rows from four sides: a key event or bare key code gives an
 * action, an action gives back a key, a state gives the panel's lines, and the rows alone give the
 * help text. The rows are built once, on the first call of table(), and stay constant. Several
 * expectations depend on their order and on which texts are null, so changing one row can shift
 * results in more than one test.
 */
#include "frame/key_table.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using grid::KeyModifiers;
using Key = sf::Keyboard;

enum class Act { PlainS, Save, Write, Digit, Other };

struct Shown {
    bool on = false;
};

using Table = grid::KeyTable<Act, Shown>;

std::string on_line(const Shown& shown)
{
    return shown.on ? "X: on" : "";
}

// S alone, Ctrl+S and E without modifiers, as the editors bind them; a
// digit whatever is held; X's line tells the state.
const Table& table()
{
    // A null second text keeps a row out of the help, and a null third keeps its fixed line off
    // the panel. "1" and "1 again" both bind Num1 so that order has something to decide.
    static const Table rows = {
        {"Ctrl+S", "save", "Ctrl+S: save", {{Key::S, Act::Save}}, KeyModifiers::Control},
        {"S", nullptr, nullptr, {{Key::S, Act::PlainS}}, KeyModifiers::None},
        {"E", "write", nullptr, {{Key::E, Act::Write}}, KeyModifiers::None},
        {"1", nullptr, "1: one", {{Key::Num1, Act::Digit}, {Key::Numpad1, Act::Digit}}},
        {"1 again", nullptr, nullptr, {{Key::Num1, Act::Other}}},
        {"X", nullptr, nullptr, {}, KeyModifiers::Any, on_line},
    };
    return rows;
}

sf::Event::KeyEvent key(Key::Key code, bool control = false, bool alt = false, bool shift = false,
                        bool system = false)
{
    sf::Event::KeyEvent event{};
    event.code = code;
    event.control = control;
    event.alt = alt;
    event.shift = shift;
    event.system = system;
    return event;
}

TEST(KeyTable, AKeyActsOnlyWithTheModifiersItsRowWants)
{
    struct Case {
        const char* what;
        sf::Event::KeyEvent key;
        std::optional<Act> action;
    };
    // Shift never blocks a row here, while Alt and the system key block the Ctrl+S row:
    // Ctrl+Shift+S still saves, Ctrl+Alt+S finds nothing.
    const std::vector<Case> cases = {
        {"Ctrl+S", key(Key::S, true), Act::Save},
        {"Ctrl+Shift+S", key(Key::S, true, false, true), Act::Save},
        {"S alone", key(Key::S), Act::PlainS},
        {"Shift+S", key(Key::S, false, false, true), Act::PlainS},
        {"Ctrl+Alt+S", key(Key::S, true, true), std::nullopt},
        {"Ctrl+system S", key(Key::S, true, false, false, true), std::nullopt},
        {"E alone", key(Key::E), Act::Write},
        {"Ctrl+E", key(Key::E, true), std::nullopt},
        {"Alt+E", key(Key::E, false, true), std::nullopt},
        {"1 with Ctrl and Alt", key(Key::Num1, true, true), Act::Digit},
        {"keypad 1", key(Key::Numpad1), Act::Digit},
        {"a key no row binds", key(Key::Q), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::key_action(table(), c.key), c.action) << c.what;
}

TEST(KeyTable, TheFirstRowThatBindsAKeyDecidesAndNamesTheLatchKey)
{
    EXPECT_EQ(grid::key_action(table(), Key::Num1), Act::Digit);
    // Digit has two keys, and the first in its row is the one named.
    EXPECT_EQ(grid::key_for(table(), Act::Digit), Key::Num1);
    EXPECT_EQ(grid::key_for(table(), Act::Write), Key::E);
    EXPECT_EQ(grid::key_for(Table{}, Act::Write), Key::Unknown);
}

TEST(KeyTable, PanelListsTheRowsThatShowALineInOrder)
{
    EXPECT_EQ(grid::key_panel_lines(table(), "Keys", Shown{false}),
              (std::vector<std::string>{"Keys", "Ctrl+S: save", "1: one"}));
    EXPECT_EQ(grid::key_panel_lines(table(), "Keys", Shown{true}),
              (std::vector<std::string>{"Keys", "Ctrl+S: save", "1: one", "X: on"}));
}

TEST(KeyTable, HelpPutsTheTextsInOneColumnAfterTheKeys)
{
    // The texts start after 17 characters: two spaces, the keys padded to 13, two more spaces. A
    // 14-character key pushes its text one column right instead of losing the gap.
    EXPECT_EQ(grid::key_help_text(table()),
              "  Ctrl+S         save\n"
              "  E              write\n");
    EXPECT_EQ(grid::key_help_row("13 characters", "a"), "  13 characters  a\n");
    EXPECT_EQ(grid::key_help_row("fourteen chars", "a"), "  fourteen chars  a\n");
    EXPECT_EQ(grid::key_help_row("V", "first\nsecond"),
              "  V              first\n"
              "                 second\n");
}

} // namespace
