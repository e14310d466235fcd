#pragma once

// The one line an editor writes after Ctrl+S: where the work went, or what
// failed.

#include "atomic_save.hpp"

#include <ostream>
#include <string_view>

namespace files {

// Saves `contents` to `target` and says on `err`, in one line starting with
// "PROGRAM: ", where it went or what failed. Returns whether it was saved.
bool save_and_report(std::string_view program, SaveTarget& target, std::string_view contents,
                     std::ostream& err);

} // namespace files
