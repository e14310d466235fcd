#pragma once

// A headless mode of either program: its whole answer on standard output,
// written in blocks, with a failed write said on standard error.

#include <functional>
#include <ostream>
#include <string_view>

namespace files {

// `write` fills standard output (`fd`) through block output and returns
// whether it did its job. Returns the exit status: 0, or 1 when `write`
// failed or the output could not be written (said on `err`). An allocation
// that fails while writing ends the output after its last whole line and
// is thrown on, for within_memory to report.
int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err);

// Runs a headless mode's work and returns its status; an allocation that
// fails in it ends the mode with one line, "PROGRAM: out of memory for
// WHAT", and status 1, never an abort.
int within_memory(std::string_view program, std::string_view what, const std::function<int()>& work,
                  std::ostream& err);

} // namespace files
