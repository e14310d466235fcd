// Numbers written by the fast formatter against the stream's own default
// formatting, byte for byte.

#include "files/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The end of the text is taken from what write_number returns, so nothing here relies on a
// terminating null in the buffer.
std::string fast(double value)
{
    char text[files::NUMBER_TEXT_SIZE];
    return std::string(text, files::write_number(text, value));
}

// A new stream each time keeps the default format: six significant digits, with an exponent where
// the number is too large or small. 999999.4 gives 999999, but 999999.6 rounds up to 1e+06.
std::string streamed(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Comparing text rather than values tells -0 from 0 and lets NaN match itself. The message uses
// hexfloat because neighbouring doubles look alike in six digits. A failed ASSERT_EQ leaves only
// this helper, so the caller goes on to its next value.
void expect_same(double value)
{
    ASSERT_EQ(fast(value), streamed(value)) << "value bits " << std::hexfloat << value;
}

TEST(NumberText, ChosenValues)
{
    // Many of these sit where rounding to six digits carries into a new power of ten or the
    // notation changes. 1234565 and 1234575 lie exactly halfway between two six-digit results.
    const double inf = std::numeric_limits<double>::infinity();
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               2.0,
                               0.5,
                               1.5,
                               2.5,
                               1e6,
                               999999.0,
                               999999.4,
                               999999.5,
                               999999.6,
                               9.999995,
                               9.9999951,
                               0.0001,
                               0.00009999995,
                               0.000099999,
                               1e-5,
                               1.23456789e-7,
                               1234565.0,
                               1234575.0,
                               0.1,
                               0.3,
                               1.0 / 3.0,
                               100000.0,
                               123456.5,
                               1e15,
                               1e16,
                               1e300,
                               5e-324,
                               inf,
                               -inf,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               2147483647.0})
        expect_same(value);
}

TEST(NumberText, ValuesASearchWrites)
{
    // Sums of straight and diagonal steps, and distances times the weights.
    for (const double weight : {1.0, 10.0, 1.5, 0.5}) {
        for (int straight = 0; straight < 300; straight += 7) {
            for (int diagonal = 0; diagonal < 3000; diagonal += 13) {
                // For example, 7 straight and 13 diagonal steps give 25.38477..., written as
                // 25.3848.
                const double g = straight + diagonal * std::sqrt(2.0);
                expect_same(g);
                expect_same(g * weight);
                expect_same(std::sqrt(static_cast<double>(straight * straight + diagonal)) *
                            weight);
            }
        }
    }
}

TEST(NumberText, WholeNumbersHalvesAndRandomBits)
{
    for (int n = -2000; n <= 2000; ++n) {
        expect_same(n);
        expect_same(n + 0.5);
        // From n = 100 to 999 this needs seven digits and ends in an exact half, as 200000.5 does.
        expect_same(n * 1000.0 + 0.5);
    }
    // The fixed seed makes the engine repeat its sequence, so a failure can be run again.
    std::mt19937_64 rng(2026);
    // Magnitudes across the whole range, then the ones the fast path takes.
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = rng();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        expect_same(value);
    }
    // The exponent is drawn, not the value, so that small magnitudes come up as often as large
    // ones.
    std::uniform_real_distribution<double> exponent(-7.0, 17.0);
    for (int i = 0; i < 50000; ++i) {
        const double value = std::pow(10.0, exponent(rng));
        expect_same(value);
        expect_same(-value);
        // Six-digit decimals and the points halfway to the next one, where
        // the last bits decide the rounding.
        const double rounded = std::stod(streamed(value));
        // Half a unit of the sixth digit: for 123.456 the floor of the logarithm is 2, the unit
        // 0.001 and the half step 0.0005, so the halfway point is 123.4565.
        const double half_step = 0.5 * std::pow(10.0, std::floor(std::log10(rounded)) - 5);
        for (const double near : {rounded, rounded + half_step}) {
            expect_same(near);
            // The halfway point is seldom an exact double, so its neighbours on both sides are
            // tried; 0.0 and 1e300 only give the direction.
            expect_same(std::nextafter(near, 0.0));
            expect_same(std::nextafter(near, 1e300));
        }
    }
}

} // namespace
