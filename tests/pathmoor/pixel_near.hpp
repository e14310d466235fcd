#pragma once

// A pixel of a rendered picture checked against the colour it should have,
// within 2 per channel: the software renderer may round a blended edge.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

inline ::testing::AssertionResult near(const sf::Image& image, int x, int y, sf::Color expected)
{
    const sf::Color got = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
    if (close(got.r, expected.r) && close(got.g, expected.g) && close(got.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}
