#pragma once

// T, [ and ], + and -: spreading influence in the editor, how fast it
// fades, and how many steps it takes a second.

#include "field/spread.hpp"
#include "frame/key_toggle.hpp"

#include <SFML/Window/Event.hpp>

#include <cstdint>

namespace heatloom {

// What the editor shows of spreading: whether it is on, how it spreads and
// how fast, and how many steps the grids have taken.
struct SpreadLook {
    bool on = false;
    SpreadSettings settings;
    double rate = 10.0; // steps a second
    std::uint64_t steps = 0;

    bool operator==(const SpreadLook& other) const
    {
        return on == other.on && settings == other.settings && rate == other.rate &&
               steps == other.steps;
    }
    bool operator!=(const SpreadLook& other) const { return !(*this == other); }
};

// The keys of spreading, fed by the editor window's events: T turns it on
// and off (once per press); [ and ] halve and double the decay, from
// LEAST_DECAY to MOST_DECAY; + and - (main row or keypad) double and halve
// the steps a second, from 1 to 1000. Held keys repeat.
class SpreadKeys {
public:
    static constexpr double LEAST_DECAY = 0.001;
    static constexpr double LEAST_RATE = 1.0;
    static constexpr double MOST_RATE = 1000.0;

    explicit SpreadKeys(const SpreadSettings& settings = {}) { look_.settings = settings; }
    // Call before the events of each pass of the editor loop.
    void start_batch() { toggle_.start_batch(); }
    // Whether the event changed anything.
    bool feed(const sf::Event& event);
    const SpreadLook& look() const { return look_; }

private:
    SpreadLook look_;
    grid::KeyToggle toggle_{sf::Keyboard::T};
};

// How many steps spreading takes in a pass of the editor loop: `rate` a
// second of the time that passed, the fractions carried to the next pass. A
// long stall (the window dragged, the machine busy) costs at most a tenth
// of a second's steps, and at least one step waits for a whole step's time.
class SpreadClock {
public:
    int steps_due(double seconds, double rate);
    // Nothing is owed: after spreading was off or had settled.
    void restart() { owed_ = 0.0; }

private:
    double owed_ = 0.0;
};

} // namespace heatloom
