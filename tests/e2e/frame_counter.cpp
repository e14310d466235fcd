// Counts the frames a program presents. Preloaded (LD_PRELOAD), it wraps
// glXSwapBuffers and keeps the count in the 8-byte file named by
// FRAME_COUNT_FILE, mapped into memory: a test or a script reads the count
// while the program runs, and the program makes no extra system call per
// frame.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

using SwapFunction = void (*)(void*, unsigned long);

volatile std::uint64_t* frame_count()
{
    // The preloaded glXSwapBuffers has no object of its own to keep the count in.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static volatile std::uint64_t* count = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        const char* path = std::getenv("FRAME_COUNT_FILE");
        const int fd = path != nullptr ? open(path, O_RDWR) : -1;
        if (fd >= 0) {
            void* mapped =
                mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
            if (mapped != MAP_FAILED)
                count = static_cast<volatile std::uint64_t*>(mapped);
        }
    }
    return count;
}

} // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable)
{
    static SwapFunction real = nullptr;
    if (real == nullptr)
        real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    if (volatile std::uint64_t* count = frame_count())
        *count = *count + 1;
}
