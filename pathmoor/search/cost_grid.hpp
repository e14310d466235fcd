#pragma once

// What entering each cell of a search area costs, column first like the
// tiles (x * M + y). The costs are shared, never copied, between whoever
// read them and every search over them: a map's worth of costs is millions
// of numbers, held once.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace AStar {

class CostGrid {
public:
    // Every cell costs 1.
    CostGrid() = default;
    // Costs of the search's own (none when empty).
    CostGrid(std::vector<double> costs) // NOLINT(google-explicit-constructor)
        : CostGrid(costs.empty() ? nullptr
                                 : std::make_shared<const std::vector<double>>(std::move(costs)))
    {
    }
    CostGrid(std::initializer_list<double> costs) : CostGrid(std::vector<double>(costs)) {}
    // Costs held elsewhere too (none when null or empty).
    CostGrid(
        std::shared_ptr<const std::vector<double>> costs) // NOLINT(google-explicit-constructor)
        : cells_(costs != nullptr && !costs->empty() ? std::move(costs) : nullptr),
          data_(cells_ != nullptr ? cells_->data() : nullptr)
    {
    }

    // Whether every cell costs 1.
    bool empty() const { return data_ == nullptr; }
    std::size_t size() const { return cells_ != nullptr ? cells_->size() : 0; }
    double operator[](std::size_t cell) const { return data_[cell]; }
    // The costs as one list; empty when every cell costs 1.
    const std::vector<double>& values() const
    {
        static const std::vector<double> none;
        return cells_ != nullptr ? *cells_ : none;
    }
    // Whether the costs are the very numbers `other` holds, not a copy.
    bool shares(const std::shared_ptr<const std::vector<double>>& other) const
    {
        return cells_ != nullptr && cells_ == other;
    }

private:
    std::shared_ptr<const std::vector<double>> cells_;
    const double* data_ = nullptr; // cells_'s numbers, read at every step
};

} // namespace AStar
