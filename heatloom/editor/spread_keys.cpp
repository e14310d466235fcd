#include "editor/spread_keys.hpp"

#include <algorithm>
#include <cmath>

namespace heatloom {

namespace {

bool faster_key(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::Add || key == sf::Keyboard::Equal;
}

bool slower_key(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::Subtract || key == sf::Keyboard::Hyphen;
}

} // namespace

bool SpreadKeys::feed(const sf::Event& event)
{
    if (toggle_.switches(event)) {
        look_.on = !look_.on;
        return true;
    }
    if (event.type != sf::Event::KeyPressed)
        return false;
    const SpreadLook before = look_;
    double& decay = look_.settings.decay;
    const sf::Keyboard::Key key = event.key.code;
    if (key == sf::Keyboard::LBracket && decay / 2 >= LEAST_DECAY)
        decay /= 2;
    else if (key == sf::Keyboard::RBracket)
        decay = std::min(decay * 2, MOST_DECAY);
    else if (faster_key(key))
        look_.rate = std::min(look_.rate * 2, MOST_RATE);
    else if (slower_key(key))
        look_.rate = std::max(look_.rate / 2, LEAST_RATE);
    return look_ != before;
}

int SpreadClock::steps_due(double seconds, double rate)
{
    const double most = std::max(1.0, std::ceil(rate / 10.0));
    owed_ = std::min(owed_ + seconds * rate, most);
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
}

} // namespace heatloom
