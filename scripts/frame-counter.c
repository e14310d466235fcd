// Counts the frames a program presents. Preloaded (LD_PRELOAD), it wraps
// glXSwapBuffers and keeps the count in the 8-byte file named by
// FRAME_COUNT_FILE, mapped into memory: a script reads the count while the
// program runs, and the program makes no extra system call per frame.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

typedef void (*swap_function)(void*, unsigned long);

static volatile uint64_t* frame_count(void)
{
    static volatile uint64_t* count;
    static int opened;
    if (!opened) {
        opened = 1;
        const char* path = getenv("FRAME_COUNT_FILE");
        const int fd = path != NULL ? open(path, O_RDWR) : -1;
        if (fd >= 0) {
            void* mapped = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
            if (mapped != MAP_FAILED)
                count = mapped;
        }
    }
    return count;
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    static swap_function real;
    if (real == NULL)
        real = (swap_function)dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    volatile uint64_t* count = frame_count();
    if (count != NULL)
        ++*count;
}
