#pragma once

// The keys the README and the manual pages list for a window, read as names
// that compare with a key table's: "`+` / `-` (main row or keypad)" and
// ".BR + \" or \" \\-" both name + and -; "left click", "left press" and
// "left button" all name the left button.

#include "frame/key_table.hpp"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace key_docs {

using Names = std::set<std::string>;

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string canonical_name(std::string name)
{
    for (const char* article : {"the window's ", "the "}) {
        if (name.rfind(article, 0) == 0)
            name.erase(0, std::string(article).size());
    }
    static const std::map<std::string, std::string> same = {
        {"left click", "left button"},
        {"left press", "left button"},
        {"right click", "right button"},
        {"right press", "right button"},
        {"mouse wheel", "wheel"},
        {"middle drag", "middle button"},
        {"middle button drag", "middle button"},
        {"close window", "close button"},
    };
    const auto found = same.find(name);
    return found == same.end() ? name : found->second;
}

// The names in a list of keys: "1, 2, 3", "Home / End", "Escape or the
// close button"; what is in parentheses and the backticks are left out.
inline Names key_names(const std::string& keys)
{
    std::string text = std::regex_replace(keys, std::regex(R"(\([^)]*\)|`)"), "");
    text = std::regex_replace(text, std::regex(R"(\s*(,| / | or )\s*)"), "|");
    Names names;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, '|');) {
        part = std::regex_replace(part, std::regex(R"(^\s+|\s+$)"), "");
        if (!part.empty())
            names.insert(canonical_name(part));
    }
    return names;
}

// The names a key table gives, every row's.
template <class Action, class State>
Names table_names(const grid::KeyTable<Action, State>& table)
{
    Names names;
    for (const auto& row : table)
        names.merge(key_names(row.keys));
    return names;
}

// The first column of the "| Input | Effect |" table under the README's
// heading line `heading` (up to the next heading).
inline Names readme_names(const std::string& readme, const std::string& heading)
{
    Names names;
    std::istringstream lines(readme);
    bool in_section = false;
    bool in_table = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('#', 0) == 0) {
            in_section = line == heading;
            in_table = false;
        } else if (in_section && line.rfind("| Input |", 0) == 0) {
            in_table = true;
        } else if (in_table && line.rfind("|---", 0) != 0) {
            if (line.rfind('|', 0) != 0) {
                in_table = false;
                continue;
            }
            names.merge(key_names(line.substr(1, line.find('|', 1) - 1)));
        }
    }
    return names;
}

// A tagged paragraph's tag line as plain text: ".BR + \" or \" \\-" as
// "+ or -".
inline std::string roff_text(const std::string& line)
{
    std::string text = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ )"), "");
    text = std::regex_replace(text, std::regex(R"(\\f[BIR]|")"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    return std::regex_replace(text, std::regex(" ,"), ",");
}

// The tags of the manual page's KEYS AND MOUSE BUTTONS section, by the
// line ("In a viewer:") that heads their group; "" for tags before any.
inline std::map<std::string, Names> man_page_names(const std::string& page)
{
    std::map<std::string, Names> groups;
    std::istringstream lines(page);
    bool in_keys = false;
    bool tag_next = false;
    std::string group;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            in_keys = line == ".SH KEYS AND MOUSE BUTTONS";
        } else if (!in_keys) {
            continue;
        } else if (tag_next) {
            groups[group].merge(key_names(roff_text(line)));
            tag_next = false;
        } else if (line == ".TP") {
            tag_next = true;
        } else if (line.rfind("In ", 0) == 0 && line.back() == ':') {
            group = line;
        }
    }
    return groups;
}

// What differs: the documented names no row has, and the rows' names
// that are not documented; empty when both list the same keys.
inline std::string mismatch(const Names& documented, const Names& table)
{
    std::string text;
    for (const std::string& name : documented) {
        if (table.count(name) == 0)
            text += "documented, not in the table: " + name + "\n";
    }
    for (const std::string& name : table) {
        if (documented.count(name) == 0)
            text += "in the table, not documented: " + name + "\n";
    }
    return text;
}

// A key code as the docs name it: the main row's and the keypad's digits
// alike, "=" as the "+" it stands for, "," and "." as the "<" and ">"
// they stand for; with Ctrl, "Ctrl+S"; with Shift, "Shift+Return".
inline std::string code_name(sf::Keyboard::Key code, grid::KeyModifiers modifiers)
{
    using Key = sf::Keyboard;
    std::string name;
    if (code >= Key::A && code <= Key::Z)
        name = std::string(1, static_cast<char>('A' + (code - Key::A)));
    else if (code >= Key::Num0 && code <= Key::Num9)
        name = std::string(1, static_cast<char>('0' + (code - Key::Num0)));
    else if (code >= Key::Numpad0 && code <= Key::Numpad9)
        name = std::string(1, static_cast<char>('0' + (code - Key::Numpad0)));
    else if (code >= Key::F1 && code <= Key::F15)
        name = "F" + std::to_string(code - Key::F1 + 1);
    else {
        static const std::map<Key::Key, std::string> named = {
            {Key::Space, "Space"}, {Key::Return, "Return"}, {Key::Escape, "Escape"},
            {Key::Left, "Left"},   {Key::Right, "Right"},   {Key::Home, "Home"},
            {Key::End, "End"},     {Key::Add, "+"},         {Key::Equal, "+"},
            {Key::Subtract, "-"},  {Key::Hyphen, "-"},      {Key::LBracket, "["},
            {Key::RBracket, "]"},  {Key::Comma, "<"},       {Key::Period, ">"},
        };
        const auto found = named.find(code);
        name = found == named.end() ? "key " + std::to_string(code) : found->second;
    }
    if (modifiers == grid::KeyModifiers::Shift)
        return "Shift+" + name;
    return modifiers == grid::KeyModifiers::Control ? "Ctrl+" + name : name;
}

// The names of the keys a row binds.
template <class Row>
Names bound_names(const Row& row)
{
    Names names;
    for (const auto& binding : row.bindings)
        names.insert(code_name(binding.code, row.modifiers));
    return names;
}

// The rows whose keys as named are not the keys they bind; empty when
// every row that binds keys names them.
template <class Action, class State>
std::string misnamed_rows(const grid::KeyTable<Action, State>& table)
{
    std::string text;
    for (const auto& row : table) {
        if (row.bindings.empty())
            continue;
        const Names bound = bound_names(row);
        if (bound != key_names(row.keys)) {
            text += std::string("\"") + row.keys + "\" binds";
            for (const std::string& name : bound)
                text += " " + name;
            text += "\n";
        }
    }
    return text;
}

inline Names both(Names first, const Names& second)
{
    first.insert(second.begin(), second.end());
    return first;
}

} // namespace key_docs
