#pragma once

// The problems of a batch run: a .scen file read and checked whole, with
// every map it names, before any search.

#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "search/astar_records.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pathmoor {

// The most problems a batch file may hold, and the most maps it may name.
constexpr std::size_t MAX_BATCH_PROBLEMS = 100000;
constexpr std::size_t MAX_BATCH_MAPS = 16;

// A map of a batch, read once and shared read-only by its problems:
// searched whole.
using BatchMap = files::OctileMap;

struct BatchProblem {
    std::size_t line = 0; // in the .scen file, counting from 1
    const BatchMap* map = nullptr;
    AStar::Position start{0, 0};
    AStar::Position target{0, 0};
    std::string optimal; // the published length as the file spells it
    double optimal_value = 0.0;
};

struct BatchSet {
    std::string scen_path; // as given: rows name problems "SCEN:LINE"
    std::vector<std::unique_ptr<BatchMap>> maps;
    std::vector<BatchProblem> problems;
};

// Reads and checks the whole .scen file and its maps: the first fault is
// one line "FILE:LINE:COL: what".
files::Read<BatchSet> read_batch(const std::string& scen_path);

} // namespace pathmoor
