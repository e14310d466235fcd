#include "temporary_file.hpp"

#include "save_calls.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

bool is_temporary_name(std::string_view name)
{
    constexpr std::string_view PREFIX = ".saving-";
    if (name.size() != PREFIX.size() + 6 || name.substr(0, PREFIX.size()) != PREFIX)
        return false;
    return std::all_of(name.begin() + PREFIX.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A name of the program's own temporary form in `folder`.
std::string temporary_name(const std::string& folder)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = folder + "/.saving-";
    for (int i = 0; i < 6; ++i)
        name += letters[pick(random)];
    return name;
}

// Whether `name` in the folder of `dir_fd` is still the file open as `fd`:
// a save may have placed it, and another taken the name, since it was
// opened.
bool still_named(int dir_fd, const char* name, int fd)
{
    struct stat named {};
    struct stat held {};
    return ::fstatat(dir_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

} // namespace

void Temporary::discard()
{
    if (!name.empty())
        ::unlink(name.c_str());
    name.clear();
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int open_temporary(const std::string& folder, bool unnamed, Temporary& temp)
{
    if (unnamed) {
        temp.fd = save_calls().open_unnamed(folder.c_str(), 0600);
        // No other program can reach it before it has a name: locked
        // before it gets one.
        if (temp.fd >= 0) {
            ::flock(temp.fd, LOCK_EX | LOCK_NB);
            return 0;
        }
    }
    std::string name = folder + "/.saving-XXXXXX";
    // NOLINTNEXTLINE(android-cloexec-open): mkostemp takes the flag
    temp.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (temp.fd < 0)
        return errno;
    temp.name = name;
    // Until this lock a clean-up passes the file by, as just made.
    ::flock(temp.fd, LOCK_EX | LOCK_NB);
    return 0;
}

int name_temporary(const std::string& folder, Temporary& temp)
{
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = temporary_name(folder);
        if (save_calls().name_unnamed(temp.fd, name.c_str()) == 0) {
            temp.name = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void clear_stale_temporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            now - info.st_mtime < STALE_TEMPORARY_SECONDS)
            continue;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(::dirfd(dir), entry->d_name, fd))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace files
