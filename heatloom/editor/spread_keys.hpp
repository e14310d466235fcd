#pragma once

// T, [ and ], + and -: spreading influence in the editor, how fast it
// fades, and how many steps it takes a second.

#include "editor/field_keys.hpp"
#include "field/spread.hpp"
#include "field/views.hpp"
#include "frame/key_toggle.hpp"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <string>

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

// The keys of spreading: the editor window's events turn it on and off
// through the key of FieldAction::Spread, once per press; the dispatch
// halves and doubles the decay ([ and ], from LEAST_DECAY to MOST_DECAY) and
// the steps a second (- and +, from 1 to 1000), held keys repeating. Each
// call says whether it changed anything.
class SpreadKeys {
public:
    static constexpr double LEAST_DECAY = 0.001;
    static constexpr double LEAST_RATE = 1.0;
    static constexpr double MOST_RATE = 1000.0;

    explicit SpreadKeys(const SpreadSettings& settings = {}) { look_.settings = settings; }
    // Call before the events of each pass of the editor loop.
    void start_batch() { toggle_.start_batch(); }
    bool feed(const sf::Event& event);
    bool fade_slower();
    bool fade_faster();
    bool faster();
    bool slower();
    const SpreadLook& look() const { return look_; }

private:
    SpreadLook look_;
    grid::KeyToggle toggle_{grid::key_for(field_key_table(), FieldAction::Spread)};
};

// The line the editor's top-left corner shows: the view's label (nothing
// for net) and, while spreading is on, how it spreads: "view: tension;
// spreading: momentum 0.8, decay 0.4, 10 steps a second".
std::string corner_label(MapView view, const SpreadLook& spread);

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
