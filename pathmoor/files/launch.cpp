#include "files/launch.hpp"

#include "files/batch.hpp"
#include "files/number_field.hpp"
#include "frame/command_line.hpp"
#include "files/usage.hpp"

namespace pathmoor {

namespace {

void forbid_corner_cutting(Launch& launch)
{
    launch.rule = AStar::MoveRule::NoCornerCutting;
}

std::optional<std::string> store_jobs(Launch& launch, std::string_view value)
{
    // 0 is refused here, so "one per core" comes only from leaving --jobs out.
    const auto jobs = files::parse_int(value, 1, MAX_BATCH_JOBS);
    if (!jobs)
        return "--jobs wants a number from 1 to " + std::to_string(MAX_BATCH_JOBS) + ", not '" +
               std::string(value) + "'";
    launch.jobs = *jobs;
    return std::nullopt;
}

// The editor, --trace FILE and --batch FILE. An option is one more entry in
// its mode's list (cli::Option: a flag, or a value with what stores it).
const std::vector<cli::Mode<Launch>>& modes()
{
    const cli::Option<Launch> rule{"--no-corner-cutting", nullptr, forbid_corner_cutting};
    static const std::vector<cli::Mode<Launch>> all = {
        {"", nullptr, false, {rule}},
        {"--trace", [](Launch& launch) { launch.trace = true; }, true, {rule}},
        {"--batch",
         [](Launch& launch) { launch.batch = true; },
         true,
         {{"--jobs", store_jobs}, rule}},
    };
    return all;
}

} // namespace

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    return cli::read_launch(argc, argv, PROGRAM, modes(), out, err);
}

} // namespace pathmoor
