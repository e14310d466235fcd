#pragma once

// Everything a search holds that a reader can see, as text: counts, the lists
// in their order, the path, and every tile's position, values and parent.
// Two states that read alike to every frame, inspector and counter give the
// same text.

#include "search/search.hpp"

#include <sstream>
#include <string>

inline std::string state_text(const AStar::SearchState& state)
{
    std::ostringstream text;
    text << "expanded " << state.total_expanded() << " found " << state.found() << "\nopen";
    for (const AStar::ListEntry& entry : state.open_list())
        text << " (" << entry.pos.x << "," << entry.pos.y << ")";
    text << "\nclosed";
    for (const AStar::ListEntry& entry : state.closed_list())
        text << " (" << entry.pos.x << "," << entry.pos.y << ")";
    text << "\npath";
    for (const AStar::Position& pos : state.path())
        text << " (" << pos.x << "," << pos.y << ")";
    text.precision(17);
    for (int x = 0; x < state.N(); ++x) {
        for (int y = 0; y < state.M(); ++y) {
            const AStar::Tile& tile = state.tile_at(x, y);
            text << "\n"
                 << tile.pos.x << "," << tile.pos.y << " " << tile.G << " " << tile.H << " "
                 << tile.F;
            if (tile.parent != nullptr)
                text << " <- " << tile.parent->pos.x << "," << tile.parent->pos.y;
        }
    }
    return text.str();
}
