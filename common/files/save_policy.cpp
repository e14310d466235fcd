/*
 * Settles how a save treats the file at its path, and carries a file's mode, owner and group over
 * to another one. follow_links turns a path into the file behind it, while the checks after it
 * open or query just the path they are given. replacing_keeps and kept_from work from a stat
 * result the caller has taken, and apply_keep acts on an open descriptor.
 */
#include "save_policy.hpp"

#include "save_calls.hpp"
#include "text_file.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace files {

int follow_links(const std::string& path, std::string& file)
{
    file = path;
    // Each pass resolves one link; the bound ends a cycle, such as a naming b and b naming a, with
    // ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A failed lstat ends the chain without an error, so a missing target leaves its own name
        // in file.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<std::size_t>(length));
        // A relative target is joined to the folder of the link just read: maps/a naming b gives
        // maps/b.
        if (target.empty() || target.front() != '/')
            target.insert(0, folder_of(file) + "/");
        file = target;
    }
    return ELOOP;
}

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
    // A carriage return counts only with a line feed right behind it, so both bytes past the
    // header must have been read.
    return after == '\n' || (after == '\r' && have == header.size() + 2 && start.back() == '\n');
}

std::string how_it_begins(const std::string& path)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "cannot be read";
    constexpr std::size_t SHOWN = 40;
    // One byte more than is shown tells a line of exactly 40 characters from a longer one, which
    // gets the dots.
    std::string start(SHOWN + 1, '\0');
    const ssize_t got = ::read(fd, start.data(), start.size());
    ::close(fd);
    start.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (start.empty())
        return "is empty";
    start = start.substr(0, start.find_first_of("\r\n"));
    for (const char c : start) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e)
            return "begins with " + shown_byte(byte);
    }
    return "begins \"" + (start.size() > SHOWN ? start.substr(0, SHOWN) + "..." : start) + "\"";
}

std::optional<std::string> refuse_unwritable(const std::string& path, const std::string& file)
{
    // The effective user decides, as for the write itself.
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0)
        return std::nullopt;
    const int error = errno;
    if (error == EACCES || error == EPERM)
        return located(path, 0, 0, "cannot save: read-only");
    return located(path, 0, 0, std::string("cannot save: ") + std::strerror(error));
}

namespace {

bool in_my_groups(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

} // namespace

bool replacing_keeps(const struct stat& info)
{
    // A rename would give only this name the new file; the other hard links would keep the old
    // contents.
    if (info.st_nlink > 1)
        return false;
    // Only root may give a file away or to a group it is not in.
    if (::geteuid() == 0)
        return true;
    return info.st_uid == ::geteuid() && in_my_groups(info.st_gid);
}

Keep new_file_keep()
{
    // umask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return Keep{static_cast<mode_t>(0666 & ~mask), std::nullopt, std::nullopt};
}

Keep kept_from(const struct stat& info)
{
    return Keep{static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

// When the owner cannot be given, the group alone is tried, with -1 leaving the owner as it is. A
// keep with an owner must also have a group, since both are dereferenced together.
void apply_keep(int fd, const Keep& keep)
{
    // Owner first: a change of owner clears the set-id bits that the mode
    // then puts back.
    if (keep.owner && ::fchown(fd, *keep.owner, *keep.group) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), *keep.group);
    ::fchmod(fd, keep.mode);
}

} // namespace files
