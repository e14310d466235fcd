#pragma once

// A headless mode of either program: its whole answer on standard output,
// written in blocks, with a failed write said on standard error.

#include <functional>
#include <ostream>
#include <string_view>

namespace files {

// `write` fills standard output (`fd`) through block output and returns
// whether it did its job. Returns the exit status: 0, or 1 when `write`
// failed or the output could not be written (said on `err`).
int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err);

} // namespace files
