#pragma once

namespace grid {

// Lets the memory that drawing a frame allocates and frees be reused by the
// next frame instead of being handed back to the system after every frame.
// A software renderer allocates and frees megabytes per frame for a large
// window; with the C library's defaults each frame then pays a page fault
// for every 4 KiB page it touches again, which cost more CPU than the
// drawing itself. Call once, at the start of the program.
void keep_freed_memory();

} // namespace grid
