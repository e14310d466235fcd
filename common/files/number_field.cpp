#include "number_field.hpp"

#include <charconv>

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

} // namespace files
