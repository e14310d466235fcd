#pragma once

// Saving a file so that a failure never costs the previous version: the new
// contents go to a temporary file in the same folder, are flushed to the
// disk, and only then take the file's name in one step. A save keeps what
// the user had: a symbolic link stays a link and the file it names is
// saved; mode, owner and group stay; every name of a file with several
// hard links sees the new contents; a file the user may not write is not
// written (see docs/files.md).

#include "save_calls.hpp"
#include "temporary_file.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace files {

// Replaces `path` (or, through symbolic links, the file it names) with
// `contents`. The file must be missing or begin with `header` (the first
// line of the program's own format): a file of any other kind is never
// overwritten, nor one the user may not write. Returns the one line that
// says what failed, or nothing on success; on failure the file is as it was.
// A file that was opened as the program's own (`opened_as_own`) and no
// longer begins so "now holds something else"; any other is told by how
// it begins.
std::optional<std::string> replace_file(const std::string& path, std::string_view contents,
                                        std::string_view header, bool opened_as_own = true);

// Writes `contents` to `path` only if no file of that name exists yet, by
// the same steps. Returns the failure line, or nothing on success.
std::optional<std::string> create_file(const std::string& path, std::string_view contents);

// Contents made while they are written: puts them on the stream and
// returns whether it made them all.
using ContentsWriter = std::function<bool(std::ostream&)>;

// As replace_file, for contents too large to hold: `write` streams them
// into the temporary file in blocks. It is called once, and only after the
// file is known to be one that may be written (missing, or a regular file of
// this kind that the user may write); the file takes the new contents only
// if `write` returns true and every byte reached the disk. Returns the
// failure line, or nothing; `written` says whether `write` was called.
std::optional<std::string> replace_file_streamed(const std::string& path,
                                                 const ContentsWriter& write,
                                                 std::string_view header, bool& written);

// Whether anything (a file, a folder, a dangling link) has this name.
bool name_taken(const std::string& path);

// The first name of `stem` + `extension`, `stem` + "-2" + `extension`,
// `stem` + "-3" + `extension`, ... that is not taken; the caller creates it
// with create_file, which fails rather than overwrite should another
// program take the name in between.
std::string free_name(const std::string& stem, const std::string& extension);

} // namespace files

namespace files {

// Where Ctrl+S puts a program's scenario: back into the file it came from
// when that file is in the program's own format, otherwise into a new file
// beside it (or in the current folder), which from then on is the file.
class SaveTarget {
public:
    // `own_file`: the file in the program's own format, or empty. `stem`:
    // the new file's name before `extension` ("maps/arena" for a map read
    // from maps/arena.map). `header`: the first line of the own format, as
    // the file holds it; after a save, the first line saved.
    SaveTarget(std::string own_file, std::string stem, std::string extension, std::string header);

    // Saves `contents`; returns the name it was saved as, or the failure
    // line (with nothing in `saved_as`).
    std::optional<std::string> save(std::string_view contents, std::string& saved_as);

private:
    std::string own_file_;
    std::string stem_;
    std::string extension_;
    std::string header_;
};

// `path` without its folders' dots confused for an extension: "a/b.map"
// gives "a/b", "a.b/c" gives "a.b/c".
std::string without_extension(const std::string& path);

} // namespace files
