#include "editor/live_search.hpp"

#include "files/number_text.hpp"
#include "viewer/comparison.hpp"
#include "viewer/play.hpp"

#include <utility>

namespace pathmoor {

void LiveSearch::follow(const Scenario& scenario)
{
    if (followed_ == &scenario && followed_revision_ == scenario.revision)
        return;
    followed_ = &scenario;
    followed_revision_ = scenario.revision;
    start(scenario);
}

void LiveSearch::change_settings(AStar::SearchSettings settings)
{
    settings_ = settings;
    if (followed_ != nullptr)
        start(*followed_);
}

// The request is made as for a search no viewer shows, without the list of
// blocked cells and, on a map, reading the map's cells in place: on a large
// map a copy of them would cost more than many frames. Nothing goes to the
// console: a missing start or target is said on the bottom line instead.
void LiveSearch::start(const Scenario& scenario)
{
    ++generation_;
    missing_ = scenario.pstart == nullptr    ? "no start"
               : scenario.ptarget == nullptr ? "no target"
                                             : nullptr;
    if (missing_ != nullptr) {
        state_.reset();
        request_.reset();
        continued_ = false;
        return;
    }
    AStar::SilentTrace silent;
    std::optional<SearchRequest> request = scenario.launch_search(silent);
    if (reuse_state(*request)) {
        edits_.clear();
        return;
    }
    continued_ = false;
    edits_.clear();
    origin_ = request->origin;
    state_.reset();
    request_ = std::move(request);
    state_ = std::make_unique<AStar::SearchState>(request_->start, request_->target,
                                                  request_->area_blocked(), settings_.weight, rule_,
                                                  request_->costs);
}

// The search of the last edit serves the next one when the area is the
// same and no cell has a cost: it is reset, in time proportional to what it reached,
// instead of a new one being made and the old one's memory given back, both
// of which cost more than a frame on a large map. It reads the blocked cells
// through the request it was made with, which takes the new cells.
bool LiveSearch::reuse_state(SearchRequest& request)
{
    // Costs decide the search's estimate with the blocked cells: a search
    // with costs is made anew.
    if (state_ == nullptr || request.N != request_->N || request.M != request_->M ||
        !(request.origin == origin_) || !request.costs.empty() || !request_->costs.empty() ||
        (request.shared_blocked == nullptr) != (request_->shared_blocked == nullptr) ||
        (request.shared_blocked != nullptr && request.shared_blocked != request_->shared_blocked))
        return false;
    for (const AStar::ListEntry& entry : state_->closed_list())
        changed_.push_back(entry.pos);
    for (const AStar::ListEntry& entry : state_->open_list())
        changed_.push_back(entry.pos);
    for (const AStar::Position& cell : edits_)
        changed_.emplace_back(cell.x - origin_.x, cell.y - origin_.y);
    request_->start = request.start;
    request_->target = request.target;
    if (request.shared_blocked == nullptr)
        request_->blocked = std::move(request.blocked);
    state_->reset(request_->start, request_->target, settings_.weight);
    return true;
}

std::vector<AStar::Position> LiveSearch::take_changed_cells()
{
    continued_ = true;
    return std::exchange(changed_, {});
}

void LiveSearch::advance(Clock::duration budget)
{
    if (!running())
        return;
    AStar::SilentTrace silent;
    const Clock::time_point until = Clock::now() + budget;
    do
        state_->run(EXPANSIONS_BETWEEN_CLOCKS, silent);
    while (!state_->ended() && Clock::now() < until);
    if (state_->ended())
        state_->run_to_end(silent);
}

LiveScene LiveSearch::scene(Clock::time_point now)
{
    const LiveScene current{generation_, state_ ? state_->total_expanded() : 0, !running()};
    const bool fresh = current.generation != shown_.generation;
    if (fresh || current.ended || now - shown_at_ >= PROGRESS_FRAMES) {
        shown_ = current;
        shown_at_ = now;
    }
    return shown_;
}

std::string LiveSearch::status() const
{
    if (missing_ != nullptr)
        return std::string("live search: ") + missing_;
    if (state_ == nullptr)
        return "live search";
    const std::string expanded = AStar::grouped_thousands(state_->total_expanded()) + " expanded";
    if (running())
        return "live search: searching, " + expanded;
    if (!state_->found())
        return "live search: no path, " + expanded;
    const double cost =
        state_->has_costs() ? state_->target_tile().G : AStar::path_cost(state_->path());
    return "live search: cost " + files::number_text(cost) + ", " + expanded;
}

} // namespace pathmoor
