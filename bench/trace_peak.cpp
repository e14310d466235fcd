// The peak memory of pathmoor --trace on one of the 512 x 512 maps, beside
// the same searches without printing, each in a process of its own:
//
//   trace_peak open|walls trace   the trace on standard output
//   trace_peak open|walls search  the searches alone
//
// Both read the map from a file first; the peak resident memory (KiB) goes
// to standard error.

#include "trace_maps.hpp"

#include "commands/trace.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    std::string folder = "/tmp/trace-peak-XXXXXX";
    folder = ::mkdtemp(folder.data());
    const std::string argument = bench::write_trace_map(folder, argv[1]);
    int status = 0;
    if (std::string(argv[2]) == "trace") {
        status = pathmoor::run_trace(argument, std::cerr);
    } else {
        const auto loaded = pathmoor::load_scenario(pathmoor::source_for_argument(argument));
        std::ostream muted(nullptr);
        status = loaded.value && pathmoor::write_trace(loaded.value->scenario, muted) ? 0 : 1;
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak %ld KiB\n", usage.ru_maxrss);
    return status;
}
