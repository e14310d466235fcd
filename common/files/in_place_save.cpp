#include "in_place_save.hpp"

#include "save_calls.hpp"
#include "temporary_file.hpp"
#include "text_file.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace files {

namespace {

std::string failure(const std::string& path, const std::string& doing, int error)
{
    return located(path, 0, 0, doing + ": " + std::strerror(error));
}

// Copies the first `size` bytes of `from` to the start of `to`, through a
// small buffer whatever the size. Returns the error, or 0.
int copy_bytes(int from, int to, off_t size)
{
    std::array<char, std::size_t{64} * 1024> buffer{};
    for (off_t at = 0; at < size;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : EIO;
        if (!write_all_at(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)), at))
            return errno;
        at += got;
    }
    return 0;
}

// The new bytes over the old: room first, so that a full disk mostly fails
// before a byte changes, then the bytes (`write_new`, which returns the
// error or 0), the length and the flush.
int write_over(int fd, const std::function<int(int)>& write_new, off_t size, off_t old_size)
{
    if (size > old_size && save_calls().reserve(fd, size) != 0)
        return errno;
    if (const int error = write_new(fd))
        return error;
    if (save_calls().resize(fd, size) != 0 || save_calls().flush(fd) != 0)
        return errno;
    return 0;
}

// The old bytes back from the aside copy. Returns the error, or 0.
int put_back(int fd, int aside, off_t old_size)
{
    if (const int error = copy_bytes(aside, fd, old_size))
        return error;
    if (save_calls().resize(fd, old_size) != 0 || save_calls().flush(fd) != 0)
        return errno;
    return 0;
}

// Writes the `size` new bytes that `write_new` puts at the start of the file
// over `file`, with the old ones kept aside until they are.
std::optional<std::string> rewrite_with(const std::string& path, const std::string& file,
                                        const std::function<int(int)>& write_new, off_t size,
                                        const struct stat& info)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return failure(path, "cannot save", errno);
    const std::string folder = folder_of(file);
    clear_stale_temporaries(folder);
    Temporary aside;
    int error = open_temporary(folder, true, aside);
    if (error != 0) {
        ::close(fd);
        return failure(path, "cannot save (no temporary file in its folder)", error);
    }
    // Nothing changes until the old bytes are safe on the disk.
    error = copy_bytes(fd, aside.fd, info.st_size);
    if (error == 0 && save_calls().flush(aside.fd) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        return failure(path, "cannot save", error);
    }
    error = write_over(fd, write_new, size, info.st_size);
    std::optional<std::string> result;
    if (error != 0) {
        result = failure(path, "cannot save", error);
        if (const int lost = put_back(fd, aside.fd, info.st_size))
            *result +=
                std::string("; the old contents could not be put back: ") + std::strerror(lost);
    }
    ::close(fd);
    return result;
}

} // namespace

std::optional<std::string> rewrite_in_place(const std::string& path, const std::string& file,
                                            std::string_view contents, const struct stat& info)
{
    return rewrite_with(
        path, file, [contents](int fd) { return write_all_at(fd, contents) ? 0 : errno; },
        static_cast<off_t>(contents.size()), info);
}

std::optional<std::string> rewrite_in_place_from(const std::string& path, const std::string& file,
                                                 int source, off_t size, const struct stat& info)
{
    return rewrite_with(
        path, file, [source, size](int fd) { return copy_bytes(source, fd, size); }, size, info);
}

} // namespace files
