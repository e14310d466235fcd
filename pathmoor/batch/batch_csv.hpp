#pragma once

// The CSV of a batch run: its header and one row per problem.

#include "batch/batch_run.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace pathmoor {

// A cost with 8 decimals, as .scen files publish lengths, so that the two
// compare as text.
std::string batch_cost_text(double cost);

// The CSV header for the weights of the list's searches, and the row of a
// problem, each ending with '\n'. Per weight W in order, cost_wW and
// expanded_wW, then ratio_wW for each, then us_wW for each; W as %g writes
// it.
std::string batch_header(const std::vector<double>& weights = AStar::SearchList().weights);
std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row);

// A weight as the columns and the summary name it: "1", "10", "2.5".
std::string weight_tag(double weight);

} // namespace pathmoor
