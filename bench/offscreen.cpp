/*
 * Renders benchmark frames into a texture, with no window, and blocks until the drawing is done.
 */
#include "offscreen.hpp"

#include <SFML/OpenGL.hpp>

#include <stdexcept>

namespace bench {

std::string size_name(sf::Vector2u size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

Offscreen::Offscreen(sf::Vector2u size, sf::Vector2f drawing_area)
{
    if (!texture_.create(size.x, size.y))
        throw std::runtime_error("cannot create a " + size_name(size) +
                                 " render texture (is DISPLAY set?)");
    // The view stretches over the whole texture: an area 400 wide on 800 pixels draws at double
    // scale.
    texture_.setView(sf::View(sf::FloatRect({0.f, 0.f}, drawing_area)));
}

void Offscreen::finish()
{
    texture_.display();
    // glFinish waits on the current context, so the texture's own must be active first.
    if (texture_.setActive(true))
        glFinish();
}

} // namespace bench
