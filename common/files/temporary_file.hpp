#pragma once

// The files a save writes beside the file it saves: without a name where
// the file system allows it, so that nothing is left behind if the program
// ends mid-save; else named ".saving-XXXXXX". Either way locked from the
// moment it is opened until it is placed or discarded, and the clean-up of
// what ended saves left behind never removes a locked one.

#include <string>

namespace files {

// How old a temporary file of the program's own naming (".saving-" and six
// characters) must be, and unlocked, before a save clears it as left by a
// program that ended mid-save.
constexpr int STALE_TEMPORARY_SECONDS = 60;

struct Temporary {
    int fd = -1;
    std::string name; // empty while it has none

    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { discard(); }

    // Removes its name, if any, and closes it.
    void discard();
};

// Opens a temporary file in `folder`, readable and writable, unnamed if
// `unnamed` and the file system allows it, and locks it. Returns the error,
// or 0.
int open_temporary(const std::string& folder, bool unnamed, Temporary& temp);

// Gives an unnamed temporary file a name of the temporary form in `folder`,
// so that a rename can put it in place. Returns the error, or 0.
int name_temporary(const std::string& folder, Temporary& temp);

// Removes the temporary files that saves into `folder` left behind when
// their program ended before placing them: only regular files of this
// user's, named as a save names them, untouched for a while, and locked by
// no one.
void clear_stale_temporaries(const std::string& folder);

} // namespace files
