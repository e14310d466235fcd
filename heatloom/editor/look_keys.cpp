/*
 * Offers each event to both key toggles, changing the look when one switches.
 */
#include "editor/look_keys.hpp"

namespace heatloom {

void LookKeys::feed(const sf::Event& event)
{
    if (view_key_.switches(event))
        look_.view = next_view(look_.view);
    if (front_line_key_.switches(event))
        look_.front_line = !look_.front_line;
}

} // namespace heatloom
