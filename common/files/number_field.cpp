#include "number_field.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace files {

std::optional<int> parse_int(std::string_view text, int low, int high)
{
    // from_chars alone would take a leading minus where none is wanted and
    // never a plus; the files spell numbers one way only.
    if (text.empty() || text.front() == '+' || (low >= 0 && text.front() == '-'))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

namespace {

bool digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::size_t skip_digits(std::string_view text, std::size_t at, std::size_t& count)
{
    for (; at < text.size() && digit(text[at]); ++at)
        ++count;
    return at;
}

bool decimal_shape(std::string_view text)
{
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    at = skip_digits(text, at, digits);
    if (at < text.size() && text[at] == '.')
        at = skip_digits(text, at + 1, digits);
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        std::size_t exponent = 0;
        at = skip_digits(text, at, exponent);
        if (exponent == 0)
            return false;
    }
    return at == text.size();
}

} // namespace

std::optional<double> parse_decimal(std::string_view text)
{
    if (!decimal_shape(text))
        return std::nullopt;
    // The shape leaves strtod no hex and no words to take; the programs
    // keep the C locale, whose point is '.'.
    return std::strtod(std::string(text).c_str(), nullptr);
}

} // namespace files
