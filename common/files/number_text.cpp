#include "number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace files {

namespace {

constexpr int DIGITS = 6;

// Powers of ten, all exact in a long double.
constexpr long double POWERS[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L,  1e5L,
                                  1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L};

// The values the fast path takes: decimal exponents -5 to 14 (and their
// neighbours while the exponent is settled).
constexpr double FAST_LOW = 1e-5;
constexpr double FAST_HIGH = 1e15;

// The standard library's exact formatting in the style the stream uses
// (printf's %g): for the rare values the fast path leaves alone.
char* write_slow(char* out, double value)
{
    return std::to_chars(out, out + NUMBER_TEXT_SIZE, value, std::chars_format::general, DIGITS)
        .ptr;
}

// magnitude * 10^(5 - exponent): the six significant digits before the
// decimal point. One rounding in 64 bits of mantissa at most.
long double scaled(double magnitude, int exponent)
{
    const int shift = DIGITS - 1 - exponent;
    if (shift >= 0)
        return static_cast<long double>(magnitude) * POWERS[shift];
    return static_cast<long double>(magnitude) / POWERS[-shift];
}

char* write_digits(char* out, const char* digits, int count)
{
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

// The six digits with the trailing zeros of the part after `whole` digits
// dropped: how many digits are left.
int kept_digits(const char* digits, int whole)
{
    int kept = DIGITS;
    while (kept > whole && digits[kept - 1] == '0')
        --kept;
    return kept;
}

char* write_exponent_form(char* out, const char* digits, int exponent)
{
    const int kept = kept_digits(digits, 1);
    *out++ = digits[0];
    if (kept > 1) {
        *out++ = '.';
        out = write_digits(out, digits + 1, kept - 1);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int size = exponent < 0 ? -exponent : exponent;
    *out++ = static_cast<char>('0' + size / 10);
    *out++ = static_cast<char>('0' + size % 10);
    return out;
}

char* write_fixed_form(char* out, const char* digits, int exponent)
{
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int zero = 0; zero < -exponent - 1; ++zero)
            *out++ = '0';
        return write_digits(out, digits, kept_digits(digits, 0));
    }
    const int whole = exponent + 1;
    const int kept = kept_digits(digits, whole);
    out = write_digits(out, digits, whole);
    if (kept > whole) {
        *out++ = '.';
        out = write_digits(out, digits + whole, kept - whole);
    }
    return out;
}

bool reads_back(const char* begin, const char* end, double value)
{
    // strtod wants a terminated text; a number is short.
    const std::string text(begin, end);
    return std::strtod(text.c_str(), nullptr) == value;
}

} // namespace

char* write_number(char* out, double value)
{
    if (value == 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        *out++ = '0';
        return out;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude >= FAST_LOW && magnitude < FAST_HIGH))
        return write_slow(out, value);

    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    long double x = scaled(magnitude, exponent);
    if (x >= 1e6L)
        x = scaled(magnitude, ++exponent);
    else if (x < 1e5L)
        x = scaled(magnitude, --exponent);
    const long double whole = std::floor(x);
    const long double fraction = x - whole;
    // Within reach of a tie the rounding of the exact binary value decides,
    // which the exact formatting gets right.
    if (std::fabs(fraction - 0.5L) < 1e-6L)
        return write_slow(out, value);
    auto significant = static_cast<long>(whole) + (fraction > 0.5L ? 1 : 0);
    if (significant == 1000000) {
        significant = 100000;
        ++exponent;
    }

    char digits[DIGITS];
    for (int place = DIGITS - 1; place >= 0; --place) {
        digits[place] = static_cast<char>('0' + significant % 10);
        significant /= 10;
    }
    if (value < 0)
        *out++ = '-';
    if (exponent < -4 || exponent >= DIGITS)
        return write_exponent_form(out, digits, exponent);
    return write_fixed_form(out, digits, exponent);
}

char* write_exact_number(char* out, double value)
{
    // The shortest forms are tried first, so that every value six digits
    // hold is written as it always was; 17 digits hold any double.
    char* end = write_number(out, value);
    for (int digits = DIGITS + 1; digits <= 17 && !reads_back(out, end, value); ++digits)
        end = std::to_chars(out, out + NUMBER_TEXT_SIZE, value, std::chars_format::general, digits)
                  .ptr;
    return end;
}

std::string number_text(double value)
{
    char text[NUMBER_TEXT_SIZE];
    return std::string(text, write_number(text, value));
}

} // namespace files
