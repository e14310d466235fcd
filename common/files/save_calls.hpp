#pragma once

// The system calls of a save that a test must see or refuse: whether the
// data is flushed cannot be observed from outside, a test on one file
// system must still reach the paths taken on others, and a failure must be
// injectable at every step of a save in place.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace files {

// Each returns what the system call returns, with errno set on failure.
struct SaveCalls {
    // fsync(fd).
    int (*flush)(int fd);
    // A file without a name in `folder` (open with O_TMPFILE), or -1.
    int (*open_unnamed)(const char* folder, mode_t mode);
    // Gives the unnamed file of `fd` the name `path`, failing if it is taken
    // (linkat).
    int (*name_unnamed)(int fd, const char* path);
    // rename that fails if `to` is taken (renameat2 with RENAME_NOREPLACE).
    int (*rename_noreplace)(const char* from, const char* to);
    // pwrite(fd, bytes, size, offset).
    ssize_t (*write_at)(int fd, const void* bytes, size_t size, off_t offset);
    // ftruncate(fd, size).
    int (*resize)(int fd, off_t size);
    // Room for `size` bytes from the start: posix_fallocate, but -1 and
    // errno on failure.
    int (*reserve)(int fd, off_t size);
};

// The calls saves make; a test replaces members and puts them back.
SaveCalls& save_calls();
// The real ones.
SaveCalls system_save_calls();

// Writes all of `bytes` from `offset` on; false with errno set on failure.
bool write_all_at(int fd, std::string_view bytes, off_t offset = 0);

// The folder that holds `path`: "." for a bare name.
std::string folder_of(const std::string& path);

// A rename or a new name is on the disk only once its folder is.
void sync_folder(const std::string& path);

} // namespace files
