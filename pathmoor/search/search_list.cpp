/*
 * Turns search settings into text and back, and steps through the choices. Two constant tables
 * pair each estimate and each tie rule with its name, and four templates search or walk whichever
 * table they are given; the public functions only pick the table. Names, lists of names and
 * cycling order therefore all follow from the tables' rows. The rest formats one weight, parses a
 * comma-separated list of them and compares a list's rules with the defaults.
 */
#include "search/search_list.hpp"

#include "files/number_field.hpp"
#include "files/number_text.hpp"

#include <array>
#include <cmath>

namespace AStar {

namespace {

// In the order H and T cycle through them, the default first.
constexpr std::array<std::pair<Estimate, const char*>, 5> ESTIMATE_NAMES{{
    {Estimate::Euclidean, "euclidean"},
    {Estimate::Octile, "octile"},
    {Estimate::Chebyshev, "chebyshev"},
    {Estimate::Manhattan, "manhattan"},
    {Estimate::Zero, "zero"},
}};

constexpr std::array<std::pair<TieRule, const char*>, 5> TIE_RULE_NAMES{{
    {TieRule::Position, "position"},
    {TieRule::HighG, "high-g"},
    {TieRule::LowG, "low-g"},
    {TieRule::Lifo, "lifo"},
    {TieRule::Fifo, "fifo"},
}};

template <class Value, std::size_t Size>
const char* name_of(const std::array<std::pair<Value, const char*>, Size>& names, Value value)
{
    for (const auto& [named, name] : names) {
        if (named == value)
            return name;
    }
    // A value with no row gets the first row's name, so the result is never null.
    return names[0].second;
}

// The match is exact, case included: "Octile" finds nothing.
template <class Value, std::size_t Size>
std::optional<Value> value_named(const std::array<std::pair<Value, const char*>, Size>& names,
                                 std::string_view name)
{
    for (const auto& [value, spelled] : names) {
        if (name == spelled)
            return value;
    }
    return std::nullopt;
}

template <class Value, std::size_t Size>
std::string all_names(const std::array<std::pair<Value, const char*>, Size>& names)
{
    std::string text;
    for (const auto& [value, name] : names)
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// The index wraps by the table's size: from the last of five rows, (4 + 1) % 5 is 0, the first.
template <class Value, std::size_t Size>
Value next_of(const std::array<std::pair<Value, const char*>, Size>& names, Value value)
{
    for (std::size_t i = 0; i < Size; ++i) {
        if (names[i].first == value)
            return names[(i + 1) % Size].first;
    }
    return names[0].first;
}

} // namespace

const char* estimate_name(Estimate estimate)
{
    return name_of(ESTIMATE_NAMES, estimate);
}

const char* tie_rule_name(TieRule ties)
{
    return name_of(TIE_RULE_NAMES, ties);
}

std::optional<Estimate> estimate_named(std::string_view name)
{
    return value_named(ESTIMATE_NAMES, name);
}

std::optional<TieRule> tie_rule_named(std::string_view name)
{
    return value_named(TIE_RULE_NAMES, name);
}

std::string estimate_names()
{
    return all_names(ESTIMATE_NAMES);
}

std::string tie_rule_names()
{
    return all_names(TIE_RULE_NAMES);
}

Estimate next_estimate(Estimate estimate)
{
    return next_of(ESTIMATE_NAMES, estimate);
}

TieRule next_tie_rule(TieRule ties)
{
    return next_of(TIE_RULE_NAMES, ties);
}

std::string weight_text(double weight)
{
    std::string text = files::number_text(weight);
    // A whole number gets its decimal, as 1.0 and 10.0 were always named.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// Compares with a freshly built list, so the defaults are stated only in SearchList's
// initialisers; the weights play no part.
bool SearchList::default_rules() const
{
    const SearchList defaults;
    return estimate == defaults.estimate && ties == defaults.ties;
}

std::optional<std::vector<double>> weights_listed(std::string_view text)
{
    std::vector<double> weights;
    for (;;) {
        const std::size_t comma = text.find(',');
        const auto weight = files::parse_decimal(text.substr(0, comma));
        // The size is tested before the push, so an eighth weight is taken and a ninth refuses the
        // whole text. NaN needs the isfinite test, as it is not less than 0.
        if (!weight || !std::isfinite(*weight) || *weight < 0.0 || weights.size() == MAX_SEARCHES)
            return std::nullopt;
        weights.push_back(*weight + 0.0); // -0 is 0
        if (comma == std::string_view::npos)
            return weights;
        text.remove_prefix(comma + 1);
    }
}

} // namespace AStar
