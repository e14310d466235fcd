/*
 * Turns the outcome of a save or a headless run into a line on err and a result for the caller.
 */
#include "document.hpp"

#include "block_output.hpp"

namespace files {

bool save_and_report(std::string_view program, SaveTarget& target, std::string_view contents,
                     std::ostream& err)
{
    std::string saved_as;
    if (const auto error = target.save(contents, saved_as)) {
        err << program << ": " << *error << std::endl;
        return false;
    }
    err << program << ": saved " << saved_as << std::endl;
    return true;
}

int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err)
{
    BlockOutput out(fd);
    const bool done = write(out.stream());
    // Drained even when write returned false, so its partial output still gets out; a failed drain
    // gives 1 whatever write returned.
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << program << ": " << failure << std::endl;
        return 1;
    }
    return done ? 0 : 1;
}

} // namespace files
