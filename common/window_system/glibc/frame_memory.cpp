#include "window_system/window_system.hpp"

#include <malloc.h>

namespace grid {

void configure_allocator()
{
    // A window's frame buffers are megabytes each, and every resize makes the
    // graphics driver free them and allocate new ones. By default the C
    // library raises its threshold for serving blocks from mappings of their
    // own to the size of the largest one freed, so that later frame buffers
    // come from the heap; small blocks settle between them there, the freed
    // ones can be neither returned nor reused, and the heap grows by a frame
    // buffer every few resizes. A fixed threshold (the library's initial one)
    // keeps every large block in a mapping that goes back to the system when
    // it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A software renderer allocates and frees megabytes of small blocks while
    // it draws a large frame. By default all free memory above 128 KiB at the
    // top of the heap goes back to the system after every frame, so the next
    // frame pays a page fault for every 4 KiB page it touches again, which
    // costs more CPU than the drawing itself. Up to 16 MiB stay for reuse
    // while the program draws; release_kept_memory gives them back once it
    // stops.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

void release_kept_memory()
{
    // With no padding the library also returns the whole free pages between
    // blocks in use, not only the free top of each heap.
    malloc_trim(0);
}

} // namespace grid
