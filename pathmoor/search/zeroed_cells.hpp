#pragma once

// One value per cell of a grid, every value starting as zero bytes without
// the grid being written: fresh memory from the system comes zeroed, so a
// search on a large map pays only for the pages its cells touch.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace AStar {

template <typename T>
class ZeroedCells {
    static_assert(std::is_trivially_copyable_v<T>, "cells start as zero bytes");

public:
    explicit ZeroedCells(std::size_t count)
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): calloc alone skips zeroing fresh pages
        : cells_(static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T))))
    {
        if (cells_ == nullptr)
            throw std::bad_alloc();
    }

    T& operator[](std::size_t index) { return cells_.get()[index]; }
    const T& operator[](std::size_t index) const { return cells_.get()[index]; }
    T* data() { return cells_.get(); }
    const T* data() const { return cells_.get(); }

private:
    struct Free {
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): pairs the calloc above
        void operator()(T* cells) const { std::free(cells); }
    };
    std::unique_ptr<T[], Free> cells_;
};

} // namespace AStar
