#pragma once

// A chart of a batch run, per bucket: the mean nodes expanded at each
// weight of the list (by default 1.0 and 10.0; log scale) and the mean cost
// ratio of each later weight to the first, as an SVG file that a browser
// opens.

#include "batch/batch_run.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pathmoor {

// The first line of every chart: a file that begins otherwise is never
// replaced by one.
inline constexpr std::string_view PLOT_HEADER = "<!-- pathmoor batch plot -->";

struct BucketMeans {
    std::string bucket;
    std::vector<double> expanded; // per search of the list
    // Per search after the first: its cost over the first's; 0 where no
    // problem of the bucket has both costs.
    std::vector<double> cost_ratios;
};

// Sums per bucket as the rows arrive.
class BucketTally {
public:
    // `searches`: how many searches each row holds.
    explicit BucketTally(std::size_t searches = AStar::SearchList().size()) : searches_(searches) {}
    void add(const BatchProblem& problem, const BatchRow& row);
    // The buckets by number when every name is one, else as first seen.
    std::vector<BucketMeans> means() const;

private:
    struct Sums {
        std::size_t order = 0;
        std::size_t problems = 0;
        std::vector<double> expanded;
        std::vector<std::size_t> ratios;
        std::vector<double> cost_ratios;
    };
    std::size_t searches_;
    std::map<std::string, Sums> sums_;
};

// The chart's title: the command that made it, with the files it was given
// (the first few, then how many more) and `options`, those that change its
// numbers.
std::string plot_title(const std::vector<std::string>& files,
                       const std::vector<std::string>& options);

// The chart's SVG text, beginning with PLOT_HEADER, under `title`, a series
// per weight of `weights`. Buckets that are all numbers stand along the
// axis by their numbers; others are spread evenly in their order.
std::string plot_svg(const std::vector<BucketMeans>& buckets, const std::string& title,
                     const std::vector<double>& weights = AStar::SearchList().weights);

} // namespace pathmoor
