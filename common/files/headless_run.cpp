/*
 * Runs a writer into block output and turns its outcome into an exit status.
 */
#include "headless_run.hpp"

#include "block_output.hpp"

namespace files {

int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err)
{
    BlockOutput out(fd);
    const bool done = write(out.stream());
    // Must follow write: the last partial block leaves only here.
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << program << ": " << failure << std::endl;
        return 1;
    }
    return done ? 0 : 1;
}

} // namespace files
