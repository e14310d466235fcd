#pragma once

// What the frame benchmarks share: the window sizes they run at and an
// offscreen target that finishes every frame before the clock is read.

#include <SFML/Graphics/RenderTexture.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace bench {

// A small window, a full-HD screen and a 4K screen, each filled by a
// maximised window.
const sf::Vector2u WINDOW_SIZES[] = {{400, 300}, {1920, 1080}, {3840, 2160}};

// "3840x2160"
std::string size_name(sf::Vector2u size);

// Registers a benchmark whose CPU time is that of the whole process: the
// software renderer rasterises in threads of its own, and their work is part
// of the cost of a frame. Reported in microseconds.
template <typename Function, typename... Args>
void add(const std::string& name, Function&& function, Args&&... args)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Function>(function),
                                 std::forward<Args>(args)...)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMicrosecond);
}

// A render texture of `size` pixels whose view is `drawing_area`.
class Offscreen {
public:
    Offscreen(sf::Vector2u size, sf::Vector2f drawing_area);

    sf::RenderTarget& target() { return texture_; }
    // Presents the frame and waits until the renderer has carried out every
    // command of it: a software renderer rasterises in threads of its own,
    // after the draw calls have returned.
    void finish();

private:
    sf::RenderTexture texture_;
};

} // namespace bench
