#pragma once

// The set-up of a picture test: frames rendered for real into an offscreen
// target, which needs an X display, and read back as an image.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {

// Whether frames can be rendered here: the graphics library needs an X
// display even for an offscreen target.
inline ::testing::AssertionResult has_display()
{
    if (std::getenv("DISPLAY") != nullptr)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rendering needs an X display; run the tests through the test command";
}

// A target of a window's size. With a drawing area, the view is fixed at
// it: exactly what a window created at that size shows after a resize.
struct Canvas {
    Canvas(unsigned width, unsigned height)
    {
        EXPECT_TRUE(has_display());
        EXPECT_TRUE(texture.create(width, height));
    }
    Canvas(unsigned width, unsigned height, unsigned area_width, unsigned area_height)
        : Canvas(width, height)
    {
        texture.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(area_width),
                                               static_cast<float>(area_height))));
    }

    // Presents what was drawn and reads it back.
    const sf::Image& snapshot()
    {
        texture.display();
        image = texture.getTexture().copyToImage();
        return image;
    }

    sf::RenderTexture texture;
    sf::Image image;
};

} // namespace test_support
