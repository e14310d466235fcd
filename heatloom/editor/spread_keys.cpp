/*
 * Adjusts spreading by key, words its state for the corner, and turns elapsed time into whole
 * steps.
 */
#include "editor/spread_keys.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace heatloom {

bool SpreadKeys::feed(const sf::Event& event)
{
    if (!toggle_.switches(event))
        return false;
    look_.on = !look_.on;
    return true;
}

bool SpreadKeys::fade_slower()
{
    double& decay = look_.settings.decay;
    // Refuses a halving that would pass the floor rather than clamping to it: 0.0015 stays, as
    // 0.00075 is under 0.001.
    if (decay / 2 < LEAST_DECAY)
        return false;
    decay /= 2;
    return true;
}

bool SpreadKeys::fade_faster()
{
    double& decay = look_.settings.decay;
    const double before = decay;
    // Clamps at the top, so the last doubling may be a partial one; false means the decay was
    // already there.
    decay = std::min(decay * 2, MOST_DECAY);
    return decay != before;
}

bool SpreadKeys::faster()
{
    const double before = look_.rate;
    look_.rate = std::min(look_.rate * 2, MOST_RATE);
    return look_.rate != before;
}

bool SpreadKeys::slower()
{
    const double before = look_.rate;
    look_.rate = std::max(look_.rate / 2, LEAST_RATE);
    return look_.rate != before;
}

std::string corner_label(MapView view, const SpreadLook& spread)
{
    std::string label = view_label(view);
    if (!spread.on)
        return label;
    if (!label.empty())
        label += "; ";
    return label + "spreading: momentum " + files::number_text(spread.settings.momentum) +
           ", decay " + files::number_text(spread.settings.decay) + ", " +
           files::number_text(spread.rate) + " steps a second";
}

int SpreadClock::steps_due(double seconds, double rate)
{
    // Rounded up so that slow rates can still reach a whole step: at rate 25 the cap is 3, at rate
    // 1 it is 1, not 0.1.
    const double most = std::max(1.0, std::ceil(rate / 10.0));
    owed_ = std::min(owed_ + seconds * rate, most);
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
}

} // namespace heatloom
