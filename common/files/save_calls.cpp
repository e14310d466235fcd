/*
 * Puts the system calls of a save behind one shared table of function pointers, and builds the
 * complete write and the folder flush on it. The table is looked up afresh at each call, so a
 * replaced member takes effect from the next call on.
 */
#include "save_calls.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace files {

namespace {

int system_flush(int fd)
{
    return ::fsync(fd);
}

int system_open_unnamed(const char* folder, mode_t mode)
{
    // POSIX's open is variadic, for a mode that only a new file takes.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    return ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

int system_name_unnamed(int fd, const char* path)
{
    // Naming the file by its descriptor's entry needs no privilege, unlike
    // AT_EMPTY_PATH.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The descriptor's entry is a symbolic link; without AT_SYMLINK_FOLLOW the call would try to
    // link that entry and not the file behind it.
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}

int system_rename_noreplace(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int system_reserve(int fd, off_t size)
{
    // posix_fallocate returns its error and does not set errno, so it is carried over here.
    const int error = ::posix_fallocate(fd, 0, size);
    if (error == 0)
        return 0;
    errno = error;
    return -1;
}

} // namespace

SaveCalls system_save_calls()
{
    return SaveCalls{
        system_flush, system_open_unnamed, system_name_unnamed, system_rename_noreplace,
        ::pwrite,     ::ftruncate,         system_reserve};
}

SaveCalls& save_calls()
{
    static SaveCalls calls = system_save_calls();
    return calls;
}

bool write_all_at(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        // Cleared so that a write of 0 bytes, which sets no errno, is told from a real error and
        // becomes EIO.
        errno = 0;
        const ssize_t wrote = save_calls().write_at(fd, bytes.data(), bytes.size(), offset);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (errno == 0)
                errno = EIO;
            return false;
        }
        // A short write goes on where it stopped: 4 of 10 bytes written at offset 0 leave 6 for
        // offset 4.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
        offset += wrote;
    }
    return true;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void sync_folder(const std::string& path)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: a folder that cannot be opened or flushed is not reported to the caller.
    if (fd >= 0) {
        save_calls().flush(fd);
        ::close(fd);
    }
}

} // namespace files
