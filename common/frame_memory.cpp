#include "frame_memory.hpp"

#include <malloc.h>

namespace grid {

void keep_freed_memory()
{
    // Free memory at the top of the heap stays mapped up to 64 MiB (the
    // default hands back everything above 128 KiB) ...
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // ... and blocks up to 32 MiB come from the heap, where they can be
    // reused, instead of being mapped and unmapped one by one.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

} // namespace grid
