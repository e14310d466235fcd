#include "atomic_save.hpp"

#include "block_output.hpp"
#include "in_place_save.hpp"
#include "save_policy.hpp"
#include "text_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::string failure(const std::string& path, const char* doing, int error)
{
    return located(path, 0, 0, std::string(doing) + ": " + std::strerror(error));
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
    if (!write_all_at(temp.fd, contents) || save_calls().flush(temp.fd) != 0) {
        const int error = errno;
        temp.discard();
        return failure(path, "cannot save", error);
    }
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

// Replaces `file` with a flushed temporary file of the same mode, owner
// and group.
std::optional<std::string> replace_whole(const std::string& path, const std::string& file,
                                         std::string_view contents, const struct stat& info)
{
    const std::string folder = folder_of(file);
    clear_stale_temporaries(folder);
    Temporary temp;
    if (auto error = fill_temporary(path, folder, contents, kept_from(info), true, temp))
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

// Streams `write`'s contents into `temp` and flushes them to the disk.
// Returns the failure line, or nothing.
std::optional<std::string> stream_into(const std::string& path, const ContentsWriter& write,
                                       Temporary& temp)
{
    BlockOutput out(temp.fd);
    const bool made = write(out.stream());
    const std::string lost = out.finish();
    if (!lost.empty())
        return located(path, 0, 0, "cannot save: " + lost.substr(lost.find(": ") + 2));
    if (!made)
        return located(path, 0, 0, "not saved: its contents could not be made");
    if (save_calls().flush(temp.fd) != 0)
        return failure(path, "cannot save", errno);
    return std::nullopt;
}

// Puts a filled temporary file under `path`, which no file had when the
// save began, never replacing one that took the name since.
std::optional<std::string> place_streamed_new(const std::string& path, Temporary& temp)
{
    if (temp.name.empty()) {
        if (save_calls().name_unnamed(temp.fd, path.c_str()) == 0) {
            sync_folder(path);
            return std::nullopt;
        }
        if (errno == EEXIST)
            return failure(path, "cannot save", errno);
        if (const int error = name_temporary(folder_of(path), temp))
            return failure(path, "cannot save", error);
    }
    return place_new(path, temp);
}

// Puts a filled temporary file in the place of the existing `file`.
std::optional<std::string> place_streamed_over(const std::string& path, const std::string& file,
                                               const struct stat& info, Temporary& temp)
{
    if (!replacing_keeps(info)) {
        const off_t size = ::lseek(temp.fd, 0, SEEK_END);
        return rewrite_in_place_from(path, file, temp.fd, size, info);
    }
    if (temp.name.empty()) {
        if (const int error = name_temporary(folder_of(file), temp))
            return failure(path, "cannot save", error);
    }
    if (::rename(temp.name.c_str(), file.c_str()) != 0)
        return failure(path, "cannot save", errno);
    temp.name.clear(); // it is the file now
    sync_folder(file);
    return std::nullopt;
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
                                        std::string_view header, bool opened_as_own)
{
    std::string file;
    if (const int error = follow_links(path, file))
        return failure(path, "cannot save", error);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return create_file(file, contents);
    if (!S_ISREG(info.st_mode))
        return located(path, 0, 0, "not saved: not a regular file");
    if (auto refused = refuse_unwritable(path, file))
        return refused;
    if (!begins_with(file, header) && opened_as_own)
        return located(path, 0, 0, "not saved: the file now holds something else");
    if (!begins_with(file, header))
        return located(path, 0, 0,
                       "not saved: the file " + how_it_begins(file) + ", not \"" +
                           std::string(header) + "\"");
    if (!replacing_keeps(info))
        return rewrite_in_place(path, file, contents, info);
    return replace_whole(path, file, contents, info);
}

std::optional<std::string> replace_file_streamed(const std::string& path,
                                                 const ContentsWriter& write,
                                                 std::string_view header, bool& written)
{
    written = false;
    std::string file;
    if (const int error = follow_links(path, file))
        return failure(path, "cannot save", error);
    struct stat info {};
    const bool exists = ::stat(file.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode))
            return located(path, 0, 0, "not saved: not a regular file");
        if (auto refused = refuse_unwritable(path, file))
            return refused;
        if (!begins_with(file, header))
            return located(path, 0, 0, "not saved: the file holds something else");
    }
    const std::string folder = folder_of(file);
    clear_stale_temporaries(folder);
    Temporary temp;
    if (const int error = open_temporary(folder, true, temp))
        return failure(path, "cannot save (no temporary file in its folder)", error);
    apply_keep(temp.fd, exists ? kept_from(info) : new_file_keep());
    written = true;
    if (auto error = stream_into(path, write, temp))
        return error;
    return exists ? place_streamed_over(path, file, info, temp) : place_streamed_new(file, temp);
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
    } else {
        const std::string name = free_name(stem_, extension_);
        if (auto error = create_file(name, contents))
            return error;
        own_file_ = name;
    }
    // The file now begins as the contents do, which may be another version
    // of the format than it was opened with.
    header_ = std::string(contents.substr(0, contents.find('\n')));
    saved_as = own_file_;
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
