#pragma once

// A window's keys as one table: each row names its keys as --help shows
// them, says what they do on the F1 panel and in --help, and binds each key
// code to the action the window's dispatch runs. The dispatch, the panel and
// the help all read the same rows, so a key added to a window is one row.

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace grid {

// The modifiers a row's keys want. Shift never matters (it makes "=" a
// "+").
enum class KeyModifiers {
    Any,     // held or not, the key acts
    None,    // not with Ctrl, Alt or the system key
    Control, // with Ctrl, not with Alt or the system key
};

inline bool modifiers_match(KeyModifiers wanted, const sf::Event::KeyEvent& key)
{
    switch (wanted) {
    case KeyModifiers::Any:
        return true;
    case KeyModifiers::None:
        return !key.control && !key.alt && !key.system;
    case KeyModifiers::Control:
        return key.control && !key.alt && !key.system;
    }
    return false;
}

// One key code and the action its press asks for.
template <class Action>
struct KeyBinding {
    sf::Keyboard::Key code;
    Action action;
};

// The state a table's panel_text functions read, for a window whose panel
// tells nothing of its state (or that has no panel).
struct NoKeyState {};

// One row of a window's keys. A row with no bindings documents input that
// another part of the window takes (the mouse, Escape, zoom and fit).
template <class Action, class State = NoKeyState>
struct KeyRow {
    using Bindings = std::vector<KeyBinding<Action>>;
    using PanelText = std::string (*)(const State& state);

    // A constructor rather than an aggregate's defaults, which the compiler
    // this builds with fails on for a vector in a class template.
    KeyRow(const char* keys_, const char* help_, const char* panel_, Bindings bindings_ = {},
           KeyModifiers modifiers_ = KeyModifiers::Any, PanelText panel_text_ = nullptr)
        : keys(keys_),
          help(help_),
          panel(panel_),
          bindings(std::move(bindings_)),
          modifiers(modifiers_),
          panel_text(panel_text_)
    {
    }

    // The keys as --help names them ("Home, End"); the README and the
    // manual pages are checked against these names.
    const char* keys;
    // What --help says they do; later lines after '\n'. Null: not in
    // --help.
    const char* help;
    // The F1 panel's line. Null: not on the panel (or, with panel_text,
    // told by it).
    const char* panel;
    Bindings bindings;
    KeyModifiers modifiers;
    // The panel's line when it tells the window's state; an empty line is
    // left out.
    PanelText panel_text;
};

template <class Action, class State = NoKeyState>
using KeyTable = std::vector<KeyRow<Action, State>>;

// The action of the first row that binds the pressed key and whose
// modifiers match; nothing for a key that no row binds.
template <class Action, class State>
std::optional<Action> key_action(const KeyTable<Action, State>& table,
                                 const sf::Event::KeyEvent& key)
{
    for (const KeyRow<Action, State>& row : table) {
        if (!modifiers_match(row.modifiers, key))
            continue;
        for (const KeyBinding<Action>& binding : row.bindings) {
            if (binding.code == key.code)
                return binding.action;
        }
    }
    return std::nullopt;
}

// The same for a key pressed with no modifier held.
template <class Action, class State>
std::optional<Action> key_action(const KeyTable<Action, State>& table, sf::Keyboard::Key code)
{
    sf::Event::KeyEvent key{};
    key.code = code;
    return key_action(table, key);
}

// The first key bound to the action, for a latch that watches one key's
// presses and releases (grid::KeyToggle); Unknown when none is.
template <class Action, class State>
sf::Keyboard::Key key_for(const KeyTable<Action, State>& table, Action action)
{
    for (const KeyRow<Action, State>& row : table) {
        for (const KeyBinding<Action>& binding : row.bindings) {
            if (binding.action == action)
                return binding.code;
        }
    }
    return sf::Keyboard::Unknown;
}

// The F1 panel: the title, then each row's line in the table's order.
template <class Action, class State>
std::vector<std::string> key_panel_lines(const KeyTable<Action, State>& table, const char* title,
                                         const State& state = {})
{
    std::vector<std::string> lines = {title};
    for (const KeyRow<Action, State>& row : table) {
        std::string line = row.panel_text != nullptr ? row.panel_text(state)
                           : row.panel != nullptr    ? std::string(row.panel)
                                                     : std::string();
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The lines --help gives a row: the keys indented by 2 and the help from
// column 17 (2 columns after longer keys), its later lines from column 17.
std::string key_help_row(const char* keys, const char* help);

// --help's lines for the rows that have help, in the table's order.
template <class Action, class State>
std::string key_help_text(const KeyTable<Action, State>& table)
{
    std::string text;
    for (const KeyRow<Action, State>& row : table) {
        if (row.help != nullptr)
            text += key_help_row(row.keys, row.help);
    }
    return text;
}

} // namespace grid
