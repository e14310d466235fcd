#include "atomic_save.hpp"

#include "text_file.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int system_name_unnamed(int fd, const char* path)
{
    // Naming the file by its descriptor's entry needs no privilege, unlike
    // AT_EMPTY_PATH.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}

int system_rename_noreplace(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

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
        save_calls().flush(fd);
        ::close(fd);
    }
}

// The file that `path` names once its symbolic links are followed, each
// relative link read from the folder that holds it; it may not exist yet
// (a link to a file still to be made). Returns the error, or 0.
int follow_links(const std::string& path, std::string& file)
{
    file = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<std::size_t>(length));
        if (target.empty() || target.front() != '/')
            target.insert(0, folder_of(file) + "/");
        file = target;
    }
    return ELOOP;
}

bool is_temporary_name(std::string_view name)
{
    constexpr std::string_view prefix = ".saving-";
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files that saves into `folder` left behind when
// their program ended before placing them: only regular files of this
// user's, named as a save names them, untouched for a while, and locked by
// no one (a save holds a lock on its temporary file until it is placed).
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
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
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

// The file a save writes before it takes the file's name: without a name
// where the file system allows it, so that nothing is left behind if the
// program ends mid-save; else named ".saving-XXXXXX" and locked.
struct Temporary {
    int fd = -1;
    std::string name; // empty while it has none

    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { discard(); }

    void discard()
    {
        if (!name.empty())
            ::unlink(name.c_str());
        name.clear();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Opens the temporary file in `folder`, unnamed if `unnamed` and the file
// system allows it. Returns the error, or 0.
int open_temporary(const std::string& folder, bool unnamed, Temporary& temp)
{
    if (unnamed) {
        temp.fd = save_calls().open_unnamed(folder.c_str(), 0600);
        if (temp.fd >= 0)
            return 0;
    }
    std::string name = folder + "/.saving-XXXXXX";
    // NOLINTNEXTLINE(android-cloexec-open): mkostemp takes the flag
    temp.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (temp.fd < 0)
        return errno;
    temp.name = name;
    ::flock(temp.fd, LOCK_EX | LOCK_NB);
    return 0;
}

// What a file's mode, owner and group are to be: those of the file it
// replaces, or a new file's.
struct Keep {
    mode_t mode = 0;
    std::optional<uid_t> owner;
    std::optional<gid_t> group;
};

Keep new_file_keep()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return Keep{static_cast<mode_t>(0666 & ~mask), std::nullopt, std::nullopt};
}

void apply_keep(int fd, const Keep& keep)
{
    // Owner first: a change of owner clears the set-id bits that the mode
    // then puts back. Only root may give a file away; a member of the
    // group may still keep the group.
    if (keep.owner && ::fchown(fd, *keep.owner, *keep.group) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), *keep.group);
    ::fchmod(fd, keep.mode);
}

// Writes `contents` into a new temporary file in `folder` with `keep`'s
// mode and owner, and flushes it to the disk. Returns the failure line, or
// nothing.
std::optional<std::string> fill_temporary(const std::string& path, const std::string& folder,
                                          std::string_view contents, const Keep& keep, bool unnamed,
                                          Temporary& temp)
{
    if (const int error = open_temporary(folder, unnamed, temp))
        return failure(path, "cannot save (no temporary file in its folder)", error);
    apply_keep(temp.fd, keep);
    int error = 0;
    if (!write_all(temp.fd, contents))
        error = errno != 0 ? errno : EIO;
    else if (save_calls().flush(temp.fd) != 0)
        error = errno;
    if (error != 0) {
        temp.discard();
        return failure(path, "cannot save", error);
    }
    return std::nullopt;
}

// Gives an unnamed temporary file a temporary name, so that a rename can
// put it in place. Returns the error, or 0.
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

// A file with several names (hard links) is rewritten where it is, so that
// every name sees the new contents. The room is taken first, so a full disk
// fails before a byte changes; a crash mid-write can leave it part new.
std::optional<std::string> rewrite_in_place(const std::string& path, std::string_view contents,
                                            const struct stat& info)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failure(path, "cannot save", errno);
    const auto size = static_cast<off_t>(contents.size());
    int error = size > info.st_size ? ::posix_fallocate(fd, 0, size) : 0;
    if (error != 0)
        ::ftruncate(fd, info.st_size); // whatever the failed call added
    else if (!write_all(fd, contents))
        error = errno != 0 ? errno : EIO;
    else if (::ftruncate(fd, size) != 0 || save_calls().flush(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return failure(path, "cannot save", error);
    return std::nullopt;
}

// Puts a named temporary file in place under `path`, never replacing a
// file of that name.
std::optional<std::string> place_new(const std::string& path, Temporary& temp)
{
    if (save_calls().rename_noreplace(temp.name.c_str(), path.c_str()) == 0) {
        temp.name.clear(); // it is the file now
        sync_folder(path);
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return failure(path, "cannot save", errno);
    // Without a rename that refuses to replace, the name is claimed by
    // creating it exclusively; the temporary file then replaces that empty
    // file of our own.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0)
        return failure(path, "cannot save", errno);
    ::close(claim);
    if (::rename(temp.name.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return failure(path, "cannot save", error);
    }
    temp.name.clear();
    sync_folder(path);
    return std::nullopt;
}

} // namespace

SaveCalls system_save_calls()
{
    return SaveCalls{system_flush, system_open_unnamed, system_name_unnamed,
                     system_rename_noreplace};
}

SaveCalls& save_calls()
{
    static SaveCalls calls = system_save_calls();
    return calls;
}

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
    std::string file;
    if (const int error = follow_links(path, file))
        return failure(path, "cannot save", error);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return create_file(file, contents);
    if (!S_ISREG(info.st_mode))
        return located(path, 0, 0, "not saved: not a regular file");
    if (!begins_with(file, header))
        return located(path, 0, 0, "not saved: the file now holds something else");
    if (info.st_nlink > 1)
        return rewrite_in_place(file, contents, info);

    const std::string folder = folder_of(file);
    clear_stale_temporaries(folder);
    Temporary temp;
    const Keep keep{static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
    if (auto error = fill_temporary(path, folder, contents, keep, true, temp))
        return error;
    if (temp.name.empty()) {
        if (const int error = name_temporary(folder, temp))
            return failure(path, "cannot save", error);
    }
    if (::rename(temp.name.c_str(), file.c_str()) != 0)
        return failure(path, "cannot save", errno);
    temp.name.clear(); // it is the file now
    sync_folder(file);
    return std::nullopt;
}

std::optional<std::string> create_file(const std::string& path, std::string_view contents)
{
    const std::string folder = folder_of(path);
    clear_stale_temporaries(folder);
    const Keep keep = new_file_keep();
    {
        // Unnamed, the file takes its name in one step that fails if the
        // name is taken.
        Temporary temp;
        if (auto error = fill_temporary(path, folder, contents, keep, true, temp))
            return error;
        if (temp.name.empty()) {
            if (save_calls().name_unnamed(temp.fd, path.c_str()) == 0) {
                sync_folder(path);
                return std::nullopt;
            }
            if (errno == EEXIST)
                return failure(path, "cannot save", errno);
            // A file system that refuses links: a named temporary instead.
        } else {
            return place_new(path, temp);
        }
    }
    Temporary temp;
    if (auto error = fill_temporary(path, folder, contents, keep, false, temp))
        return error;
    return place_new(path, temp);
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
