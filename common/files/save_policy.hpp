#pragma once

// What a save may do to an existing file: follow its symbolic links to the
// file they name, write only a file of the program's own format that the
// user may write, and keep its mode, owner, group and hard links, by
// replacing it where that keeps them and by writing it in place where not.

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace files {

// The file that `path` names once its symbolic links are followed, each
// relative link read from the folder that holds it; it may not exist yet
// (a link to a file still to be made). Returns the error, or 0.
int follow_links(const std::string& path, std::string& file);

// Whether the file at `path` begins with `header` and a line end.
bool begins_with(const std::string& path, std::string_view header);
// How the file begins, for a message: "is empty", "begins \"LINE\"" (its
// first line, up to 40 characters), or "begins with byte 0xNN" when that
// line holds a byte a message would not show as itself.
std::string how_it_begins(const std::string& path);

// The failure line when the user may not write `file` (named `path` to
// them), as an editor would refuse it; nothing when they may.
std::optional<std::string> refuse_unwritable(const std::string& path, const std::string& file);

// Whether a file made now by this user, and given the mode, owner and group
// of the file `info` describes, keeps all three and every name of it: no
// other hard links, an owner this user may give, a group they belong to.
bool replacing_keeps(const struct stat& info);

// What a file's mode, owner and group are to be: those of the file it
// replaces, or a new file's.
struct Keep {
    mode_t mode = 0;
    std::optional<uid_t> owner;
    std::optional<gid_t> group;
};

Keep new_file_keep();
Keep kept_from(const struct stat& info);
void apply_keep(int fd, const Keep& keep);

} // namespace files
