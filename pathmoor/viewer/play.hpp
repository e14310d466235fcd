#pragma once

// Playing a search forward on its own at a chosen rate.

#include "search/search.hpp"
#include "viewer/timeline.hpp"

#include <chrono>
#include <string>

namespace AStar {

// Playing a search forward on its own at a chosen rate of expansions per
// second. The viewer's loop asks, once a pass, how many expansions are due
// since the pass before: the owed expansions build up with the real time
// that passed, so a rate above the display's pace gives several expansions
// per frame and a slow frame is made up in the next one. A stall (the
// window dragged, the machine busy) counts as a tenth of a second at most,
// so the search never leaps ahead by more than that after it, and one pass
// never makes more than a tenth of a second's worth of expansions (104,857
// at the top rate) however far behind the machine falls.
class Play {
public:
    using Clock = std::chrono::steady_clock;

    // The rates are powers of two: + doubles, - halves.
    static constexpr long long MIN_RATE = 1;
    static constexpr long long MAX_RATE = 1LL << 20; // 1,048,576 expansions a second
    static constexpr long long START_RATE = 16;
    static constexpr Clock::duration MAX_CATCH_UP = std::chrono::milliseconds(100);

    bool playing() const { return playing_; }
    long long rate() const { return rate_; }

    // Starting play makes the first expansion due at once; the next ones
    // follow at the rate.
    void start(Clock::time_point now);
    void pause() { playing_ = false; }
    void toggle(Clock::time_point now);

    // `steps` doublings (negative: halvings), kept within the rates.
    void change_rate(int steps);

    // The whole expansions owed since the last call (or the start); the
    // fraction left over carries to the next call. Nothing while paused.
    long long due(Clock::time_point now);

private:
    bool playing_ = false;
    long long rate_ = START_RATE;
    double owed_ = 0.0;
    Clock::time_point last_{};
};

// What one batch of a viewer's keys asks of its timeline and its play.
struct BatchKeys {
    TimelineMove move = TimelineMove::None;
    bool play_toggled = false;
    int rate_steps = 0;
};

// Moves the timeline of `state` as a batch of keys asks, at `now`: the rate
// changes; a timeline key pauses the play and moves as it always did; P
// plays or pauses; then the expansions the play owes go forward one by one,
// each traced as Space would trace it. Play stops at the end of the search
// and does not start there.
void apply_keys(const BatchKeys& keys, Timeline& timeline, Play& play, const SearchState& state,
                Play::Clock::time_point now);

// The viewer's title: "Pathmoor!" while paused, the rate beside it while
// playing.
std::string viewer_title(const Play& play);

// A count with its thousands set apart: 1048576 as "1,048,576".
std::string grouped_thousands(long long count);

} // namespace AStar
