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
    std::optional<SearchRequest> request;
    if (missing_ == nullptr) {
        AStar::SilentTrace silent;
        request = scenario.headless_request(silent);
    }
    note_changed_cells(request);
    edits_.clear();
    retire_search();
    if (!request)
        return;
    request_ = std::make_unique<SearchRequest>(std::move(*request));
    origin_ = request_->origin;
    state_ = std::make_unique<AStar::SearchState>(request_->start, request_->target,
                                                  request_->area_blocked(), settings_, rule_,
                                                  request_->costs);
}

// A search in the same area as the last one differs from it, in the
// picture, only in the cells the last one reached and in the cells edited
// since: those are kept for the picture, which then repaints no others.
void LiveSearch::note_changed_cells(const std::optional<SearchRequest>& request)
{
    const bool same_area = state_ != nullptr && request && request->N == request_->N &&
                           request->M == request_->M && request->origin == origin_;
    if (!same_area) {
        continued_ = false;
        changed_.clear();
        return;
    }
    changed_.reserve(changed_.size() + state_->closed_list().size() + state_->open_list().size() +
                     edits_.size());
    for (const AStar::ListEntry& entry : state_->closed_list())
        changed_.push_back(entry.pos);
    for (const AStar::ListEntry& entry : state_->open_list())
        changed_.push_back(entry.pos);
    for (const AStar::Position& cell : edits_)
        changed_.emplace_back(cell.x - origin_.x, cell.y - origin_.y);
}

// The search an edit replaced is kept until the new one has ended: giving
// a large search's memory back takes longer than a frame, and once the
// search has ended no frame waits for it. An edit before then gives the
// one kept before back at once.
void LiveSearch::retire_search()
{
    retired_state_.reset();
    retired_request_.reset();
    retired_state_ = std::move(state_);
    retired_request_ = std::move(request_);
}

std::vector<AStar::Position> LiveSearch::take_changed_cells()
{
    continued_ = true;
    return std::exchange(changed_, {});
}

void LiveSearch::advance(Clock::time_point until)
{
    if (!running()) {
        retired_state_.reset();
        retired_request_.reset();
        return;
    }
    AStar::SilentTrace silent;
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
