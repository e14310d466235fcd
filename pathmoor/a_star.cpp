/*
 * Drives one search from its window: each frame shown may ask for a single expansion. Once the
 * search has ended, the report is printed and final frames follow until the viewer stops them.
 */
#include "a_star.hpp"

#include "search.hpp"
#include "viewer.hpp"

#include <iostream>

namespace AStar {

void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, double weight)
{
    SearchState state(start_pos, target_pos, N, M, unwalkables, weight);
    SearchViewer viewer(state, start_pos, target_pos, unwalkables);

    while (!state.ended()) {
        const SearchViewer::StepRequest request = viewer.show_step_frame();
        if (request.closed)
            return;
        if (request.step)
            state.expand(std::cout);
    }
    state.report(std::cout);
    while (viewer.show_final_frame()) {
    }
}

} // namespace AStar
