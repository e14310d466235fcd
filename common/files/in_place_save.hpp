#pragma once

// Saving a file where it is, for a file that replacing would change (other
// hard links, an owner or group this user cannot give): the old bytes are
// copied aside and flushed first, then the new ones written over them, and
// on any failure the old ones are written back.

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace files {

// Writes `contents` over the regular file `file` (named `path` to the user;
// `info` its stat). Returns the failure line, or nothing; on failure the
// file holds its old bytes again, unless putting them back failed too,
// which the line then says.
std::optional<std::string> rewrite_in_place(const std::string& path, const std::string& file,
                                            std::string_view contents, const struct stat& info);

// The same with the new bytes the first `size` bytes of the open file
// `source`, for contents too large to hold in memory.
std::optional<std::string> rewrite_in_place_from(const std::string& path, const std::string& file,
                                                 int source, off_t size, const struct stat& info);

} // namespace files
