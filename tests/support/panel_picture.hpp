#pragma once

// Finds an inspector panel in a rendered picture and checks it, for the
// picture tests of the panel and of the frames that carry it.

#include "panel/text_panel.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace panel_picture {

struct Box {
    int left = -1, top = -1, right = -1, bottom = -1; // inclusive; left -1: none

    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The smallest rectangle holding every pixel for which `wanted` holds.
inline Box box_where(const sf::Image& image, const std::function<bool(sf::Color)>& wanted)
{
    Box box;
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            if (!wanted(image.getPixel(x, y)))
                continue;
            if (box.left < 0 || int(x) < box.left)
                box.left = int(x);
            if (box.top < 0)
                box.top = int(y);
            box.right = std::max(box.right, int(x));
            box.bottom = int(y);
        }
    }
    return box;
}

// The panel's frame colour appears nowhere else in the pictures tested.
inline Box panel_box(const sf::Image& image)
{
    return box_where(image, [](sf::Color c) { return c == grid::PANEL_FRAME; });
}

// The frame runs along all four sides of the box, so no side was cut off by
// the window's edge; inside it the box is filled and holds text.
inline ::testing::AssertionResult whole_panel(const sf::Image& image, const Box& box)
{
    using grid::PANEL_FRAME;
    if (box.left < 0)
        return ::testing::AssertionFailure() << "no panel drawn";
    for (int x = box.left; x <= box.right; ++x) {
        if (image.getPixel(x, box.top) != PANEL_FRAME ||
            image.getPixel(x, box.bottom) != PANEL_FRAME)
            return ::testing::AssertionFailure() << "no frame at column " << x;
    }
    for (int y = box.top; y <= box.bottom; ++y) {
        if (image.getPixel(box.left, y) != PANEL_FRAME ||
            image.getPixel(box.right, y) != PANEL_FRAME)
            return ::testing::AssertionFailure() << "no frame at row " << y;
    }
    if (image.getPixel(box.left + 2, box.top + 2) != grid::PANEL_FILL)
        return ::testing::AssertionFailure() << "not filled";
    int text = 0;
    for (int y = box.top + 1; y < box.bottom; ++y)
        for (int x = box.left + 1; x < box.right; ++x)
            text += image.getPixel(x, y).r > 200 ? 1 : 0;
    if (text < 20)
        return ::testing::AssertionFailure() << "no text";
    return ::testing::AssertionSuccess();
}

// Every pixel outside `box` (all of them for no box) is the same in both.
inline ::testing::AssertionResult same_outside(const sf::Image& a, const sf::Image& b,
                                               const Box& box = {})
{
    if (a.getSize() != b.getSize())
        return ::testing::AssertionFailure() << "sizes differ";
    for (unsigned y = 0; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            if (box.left >= 0 && box.holds(int(x), int(y)))
                continue;
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace panel_picture
