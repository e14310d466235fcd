#include "atomic_save.hpp"

#include "text_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::string failure(const std::string& path, const char* doing, int error)
{
    return located(path, 0, 0, std::string(doing) + ": " + std::strerror(error));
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

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The rename is on the disk only once its folder is.
void sync_folder(const std::string& path)
{
    // POSIX's open is variadic, for a mode that only a new file takes.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A temporary file beside `path` holding `contents`, flushed to the disk;
// its name in `temp`. Returns the failure line, or nothing.
std::optional<std::string> write_temporary(const std::string& path, std::string_view contents,
                                           std::string& temp)
{
    temp = folder_of(path) + "/.saving-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failure(path, "cannot save (no temporary file in its folder)", errno);
    // mkstemp makes the file private; a saved scenario reads like any file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    int error = 0;
    if (!write_all(fd, contents))
        error = errno != 0 ? errno : EIO;
    else if (::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return failure(path, "cannot save", error);
    }
    return std::nullopt;
}

// Whether the file at `path` begins with `header` and a line end.
bool begins_with(const std::string& path, std::string_view header)
{
    // POSIX's open is variadic, for a mode that only a new file takes.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string start(header.size() + 2, '\0');
    std::size_t have = 0;
    while (have < start.size()) {
        const ssize_t got = ::read(fd, start.data() + have, start.size() - have);
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    start.resize(have);
    if (start.compare(0, header.size(), header) != 0)
        return false;
    if (have == header.size())
        return true; // the header alone, without a line end
    const char after = start[header.size()];
    return after == '\n' || (after == '\r' && have == header.size() + 2 && start.back() == '\n');
}

} // namespace

bool name_taken(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string free_name(const std::string& stem, const std::string& extension)
{
    std::string name = stem + extension;
    for (int n = 2; name_taken(name); ++n) {
        name = stem;
        name.append("-").append(std::to_string(n)).append(extension);
    }
    return name;
}

std::optional<std::string> replace_file(const std::string& path, std::string_view contents,
                                        std::string_view header)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return located(path, 0, 0, "not saved: not a regular file");
        if (!begins_with(path, header))
            return located(path, 0, 0, "not saved: the file now holds something else");
    }
    std::string temp;
    if (auto error = write_temporary(path, contents, temp))
        return error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure(path, "cannot save", error);
    }
    sync_folder(path);
    return std::nullopt;
}

std::optional<std::string> create_file(const std::string& path, std::string_view contents)
{
    std::string temp;
    if (auto error = write_temporary(path, contents, temp))
        return error;
    // A link, unlike a rename, fails when the name is already taken.
    const int linked = ::link(temp.c_str(), path.c_str());
    const int error = errno;
    ::unlink(temp.c_str());
    if (linked != 0)
        return failure(path, "cannot save", error);
    sync_folder(path);
    return std::nullopt;
}

} // namespace files

namespace files {

SaveTarget::SaveTarget(std::string own_file, std::string stem, std::string extension,
                       std::string header)
    : own_file_(std::move(own_file)),
      stem_(std::move(stem)),
      extension_(std::move(extension)),
      header_(std::move(header))
{
}

std::optional<std::string> SaveTarget::save(std::string_view contents, std::string& saved_as)
{
    saved_as.clear();
    if (!own_file_.empty()) {
        if (auto error = replace_file(own_file_, contents, header_))
            return error;
        saved_as = own_file_;
        return std::nullopt;
    }
    const std::string name = free_name(stem_, extension_);
    if (auto error = create_file(name, contents))
        return error;
    own_file_ = name;
    saved_as = name;
    return std::nullopt;
}

std::string without_extension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot <= name_start)
        return path;
    return path.substr(0, dot);
}

} // namespace files
