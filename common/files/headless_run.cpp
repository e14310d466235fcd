#include "headless_run.hpp"

#include "block_output.hpp"

#include <new>

namespace files {

int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err)
{
    BlockOutput out(fd);
    bool done = false;
    try {
        done = write(out.stream());
    } catch (const std::bad_alloc&) {
        // What is out stays as it is; what is held goes only as whole
        // lines, so a reader never takes half a line for a line.
        out.drop_partial_line();
        out.finish();
        throw;
    }
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << program << ": " << failure << std::endl;
        return 1;
    }
    return done ? 0 : 1;
}

int within_memory(std::string_view program, std::string_view what, const std::function<int()>& work,
                  std::ostream& err)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        err << program << ": out of memory for " << what << std::endl;
        return 1;
    }
}

} // namespace files
