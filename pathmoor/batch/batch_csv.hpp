#pragma once

// The CSV of a batch run: its header and one row per problem.

#include "batch/batch_run.hpp"

#include <cstddef>
#include <string>

namespace pathmoor {

// A cost with 8 decimals, as .scen files publish lengths, so that the two
// compare as text.
std::string batch_cost_text(double cost);

// The CSV header, and the row of a problem, each ending with '\n'.
std::string batch_header();
std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row);

} // namespace pathmoor
