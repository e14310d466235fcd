#pragma once

// A chart of a batch run, per bucket: the mean nodes expanded at weight 1.0
// and 10.0 (log scale) and the mean cost ratio of weight 10.0 to 1.0, as an
// SVG file that a browser opens.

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
    double expanded_w1 = 0.0;
    double expanded_w10 = 0.0;
    double cost_ratio = 0.0; // 0: no problem of the bucket has both costs
};

// Sums per bucket as the rows arrive.
class BucketTally {
public:
    void add(const BatchProblem& problem, const BatchRow& row);
    // The buckets by number when every name is one, else as first seen.
    std::vector<BucketMeans> means() const;

private:
    struct Sums {
        std::size_t order = 0;
        std::size_t problems = 0;
        double expanded_w1 = 0.0;
        double expanded_w10 = 0.0;
        std::size_t ratios = 0;
        double cost_ratio = 0.0;
    };
    std::map<std::string, Sums> sums_;
};

// The chart's title: the command that made it, with the files it was given
// (the first few, then how many more) and `options`, those that change its
// numbers.
std::string plot_title(const std::vector<std::string>& files,
                       const std::vector<std::string>& options);

// The chart's SVG text, beginning with PLOT_HEADER, under `title`. Buckets
// that are all numbers stand along the axis by their numbers; others are
// spread evenly in their order.
std::string plot_svg(const std::vector<BucketMeans>& buckets, const std::string& title);

} // namespace pathmoor
