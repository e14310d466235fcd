// pathmoor --batch as a whole: the set read, the rows written as they come,
// the summary last, and the exit status.

#include "files/batch.hpp"

#include "files/block_output.hpp"
#include "frame/command_line.hpp"

#include <unistd.h>

namespace pathmoor {

// Reports a fault of the .scen file before the output is opened, so a bad file leaves standard
// output empty.
int run_batch_command(const std::string& scen_path, int jobs, AStar::MoveRule rule, bool progress,
                      std::ostream& err)
{
    const auto set = read_batch(scen_path);
    if (!set.value) {
        err << "pathmoor: " << set.error << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    files::BlockOutput out(STDOUT_FILENO);
    out.stream() << batch_header();
    if (jobs == 0)
        jobs = default_jobs();
    BatchTally tally;
    const std::size_t count = set.value->problems.size();
    // run_batch calls this on the calling thread, one row at a time, so the tally and both streams
    // need no lock.
    run_batch(*set.value, jobs, rule, [&](std::size_t index, const BatchRow& row) {
        out.stream() << batch_row(*set.value, index, row);
        tally.add(set.value->problems[index], row);
        if (progress)
            err << "\rpathmoor: " << index + 1 << " of " << count << " problems" << std::flush;
    });
    // The progress line has no newline, so it is erased before anything else goes to `err`.
    if (progress && count > 0)
        err << "\r\033[K" << std::flush;
    // Finished before the summary: a failed write returns EXIT_BAD_FILE and no summary appears.
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << "pathmoor: " << failure << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    err << "pathmoor: " << summary_line(tally.summary()) << std::endl;
    return 0;
}

} // namespace pathmoor
