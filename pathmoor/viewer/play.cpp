/*
 * Turns elapsed time into whole expansions and applies a batch of keys to a timeline. Starting
 * sets the time mark that due() measures from, so paused time is never owed. The keys act before
 * the owed expansions are counted, so a new rate already covers the time since the last pass.
 */
#include "viewer/play.hpp"

#include <algorithm>
#include <cmath>

namespace AStar {

void Play::start(Clock::time_point now)
{
    playing_ = true;
    owed_ = 1.0;
    last_ = now;
}

void Play::toggle(Clock::time_point now)
{
    if (playing_)
        pause();
    else
        start(now);
}

void Play::change_rate(int steps)
{
    for (; steps > 0 && rate_ < MAX_RATE; --steps)
        rate_ *= 2;
    for (; steps < 0 && rate_ > MIN_RATE; ++steps)
        rate_ /= 2;
}

long long Play::due(Clock::time_point now)
{
    if (!playing_)
        return 0;
    // At rate 16, a 250 ms gap counts as 100 ms and adds 1.6: from nothing owed, 1 is due and 0.6
    // carries over.
    const Clock::duration elapsed = std::clamp(now - last_, Clock::duration::zero(), MAX_CATCH_UP);
    last_ = now;
    owed_ += static_cast<double>(rate_) * std::chrono::duration<double>(elapsed).count();
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<long long>(whole);
}

void apply_keys(const BatchKeys& keys, Timeline& timeline, Play& play, const SearchState& state,
                Play::Clock::time_point now)
{
    play.change_rate(keys.rate_steps);
    if (keys.move != TimelineMove::None) {
        play.pause();
        timeline.apply(keys.move);
    }
    // A move has already paused the play, so a move and P in one batch leave it playing.
    if (keys.play_toggled && !state.ended())
        play.toggle(now);
    for (long long due = play.due(now); due > 0 && !state.ended(); --due)
        timeline.apply(TimelineMove::Forward);
    if (state.ended())
        play.pause();
}

std::string viewer_title(const Play& play)
{
    if (!play.playing())
        return "Pathmoor!";
    return "Pathmoor! - playing, " + grouped_thousands(play.rate()) + " expansions/s";
}

std::string grouped_thousands(long long count)
{
    std::string digits = std::to_string(count);
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    // Working from the right keeps the earlier positions valid: 1048576 becomes 1048,576, then
    // 1,048,576.
    for (std::size_t i = digits.size(); i > first + 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

} // namespace AStar
