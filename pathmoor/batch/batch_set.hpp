#pragma once

// The problems of a batch run: one or more .scen files read and checked
// whole, with every map they name, before any search.

#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "formats/costs_file.hpp"
#include "search/astar_records.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pathmoor {

// The most problems one .scen file may hold, and the most files, problems,
// maps and map cells of a whole run: every map is held while the run lasts.
constexpr std::size_t MAX_BATCH_PROBLEMS = 100000;
constexpr std::size_t MAX_BATCH_FILES = 4096;
constexpr std::size_t MAX_RUN_PROBLEMS = 2000000;
constexpr std::size_t MAX_BATCH_MAPS = 1024;
constexpr std::size_t MAX_BATCH_CELLS = std::size_t{1} << 28;

// A map of a batch, read once and shared read-only by its problems:
// searched whole.
using BatchMap = files::OctileMap;

struct BatchProblem {
    std::size_t file = 0; // in BatchSet::scen_paths
    std::size_t line = 0; // in the .scen file, counting from 1
    std::string bucket;
    const BatchMap* map = nullptr;
    AStar::Position start{0, 0};
    AStar::Position target{0, 0};
    std::string optimal; // the published length as the file spells it
    double optimal_value = 0.0;
    // What entering the map's cells costs; null: every cell costs 1.
    const CellCosts* costs = nullptr;
};

struct BatchSet {
    std::vector<std::string> scen_paths; // as given: rows name problems "SCEN:LINE"
    std::vector<std::unique_ptr<BatchMap>> maps;
    std::vector<BatchProblem> problems;
};

// The .scen files that the arguments name, in their order: a folder stands
// for every "*.scen" file in it, sorted by name.
files::Read<std::vector<std::string>> batch_files(const std::vector<std::string>& arguments);

// Reads and checks the whole .scen files, in their order, and their maps
// (each read once): the first fault is one line "FILE:LINE:COL: what".
files::Read<BatchSet> read_batch(const std::vector<std::string>& scen_paths);
inline files::Read<BatchSet> read_batch(const std::string& scen_path)
{
    return read_batch(std::vector<std::string>{scen_path});
}

} // namespace pathmoor
