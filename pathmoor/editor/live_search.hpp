#pragma once

// The search the editor keeps on screen while the scenario is edited: the
// first search of a request, started again after every edit, advanced by
// the editor's loop a slice at a time between frames, and never traced.

#include "editor/scenario.hpp"
#include "search/astar_records.hpp"
#include "search/search.hpp"
#include "search/search_list.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pathmoor {

// What a live frame shows: two equal scenes draw the same frame. The
// generation counts the searches started, so that a restarted search
// never reads as the one before it.
struct LiveScene {
    std::uint64_t generation = 0;
    int expanded = 0;
    bool ended = false;

    bool operator==(const LiveScene& other) const
    {
        return generation == other.generation && expanded == other.expanded && ended == other.ended;
    }
};

class LiveSearch {
public:
    using Clock = std::chrono::steady_clock;

    // Expansions made between two looks at the clock: a few tens of
    // microseconds of work, so that a slice ends close to its time.
    static constexpr int EXPANSIONS_BETWEEN_CLOCKS = 128;
    // The work one pass of the editor's loop gives the search.
    static constexpr Clock::duration SLICE = std::chrono::milliseconds(8);
    // While the search runs, frames show its progress this often; every
    // frame drawn is time the search does not get.
    static constexpr Clock::duration PROGRESS_FRAMES = std::chrono::milliseconds(100);

    LiveSearch(AStar::SearchSettings settings, AStar::MoveRule rule)
        : settings_(settings), rule_(rule)
    {
    }

    // Starts the search again from the start when the scenario changed
    // since the last call (or at the first call); otherwise does nothing.
    void follow(const Scenario& scenario);
    // The same scenario searched with other settings, from the start.
    void change_settings(AStar::SearchSettings settings);
    // The scenario changed in this cell (its own cells): the picture of the
    // next search repaints it.
    void edited(const AStar::Position& cell) { edits_.push_back(cell); }

    // Expands until about `until`, at least one slice of expansions, unless
    // the search has ended; reports the end (the path built) once it has.
    void advance(Clock::time_point until);
    void advance() { advance(Clock::now() + SLICE); }
    // Whether the search has expansions left to make.
    bool running() const { return state_ != nullptr && !state_->ended(); }

    // The search, or null without a start or a target.
    const AStar::SearchState* state() const { return state_.get(); }
    // The start and the target in the area's cells. Precondition: state()
    // is not null.
    AStar::Position start() const { return request_->start; }
    AStar::Position target() const { return request_->target; }
    // The cell of the scenario that is the search area's (0, 0).
    AStar::Position origin() const { return origin_; }
    // How many searches have been started: a new one after every edit.
    std::uint64_t generation() const { return generation_; }

    // Whether every search started since the last call of
    // take_changed_cells() has gone on in the same area as the one before
    // it, and the cells (in the area's cells) whose picture may differ from
    // that search's: the cells it reached and the cells edited. Both start
    // afresh after the call.
    bool continued() const { return continued_; }
    std::vector<AStar::Position> take_changed_cells();

    // The scene at `now`: while the search runs, its expansions are shown
    // at the first pass of a search and then every PROGRESS_FRAMES; its end
    // at once.
    LiveScene scene(Clock::time_point now);

    // The line at the bottom of the window: the path's cost and the count
    // of expanded cells, "no path", or what is missing.
    std::string status() const;

private:
    void start(const Scenario& scenario);
    void note_changed_cells(const std::optional<SearchRequest>& request);
    void retire_search();

    AStar::SearchSettings settings_;
    AStar::MoveRule rule_;
    std::optional<std::uint64_t> followed_revision_;
    const Scenario* followed_ = nullptr;
    // The request the search reads its cells and costs from, declared
    // first so that the search goes before it.
    std::unique_ptr<SearchRequest> request_;
    std::unique_ptr<AStar::SearchState> state_;
    // The search the last edit replaced, with its request, until the new
    // one has ended.
    std::unique_ptr<SearchRequest> retired_request_;
    std::unique_ptr<AStar::SearchState> retired_state_;
    AStar::Position origin_{0, 0};
    const char* missing_ = nullptr;
    std::uint64_t generation_ = 0;
    std::vector<AStar::Position> edits_;
    bool continued_ = true;
    std::vector<AStar::Position> changed_;
    LiveScene shown_;
    Clock::time_point shown_at_{};
};

} // namespace pathmoor
