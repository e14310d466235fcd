#pragma once

namespace grid {

// Sets how the C library's allocator treats the memory that windows and
// frames take and give back; open_window calls it before the first window.
// Anything else that draws frames the way the programs do (the benchmarks)
// calls it first too.
void configure_allocator();

} // namespace grid
