#pragma once

// The 512 x 512 benchmark maps of the headless trace, as octile map files
// with a one-line .scen file: open, and a fifth of the cells walled at
// random (a fixed seed). Both searches run from corner (0, 0) to corner
// (511, 511). And the scratch folders the benchmarks write their files into.

#include <string>

namespace bench {

constexpr int TRACE_MAP_SIDE = 512;

// Writes NAME.map and NAME.map.scen into `folder`; returns the argument
// that names the problem (".../NAME.map.scen:2"). `name` is "open" or
// "walls". Another side than the usual one gives a map of that side,
// corner to corner, in files named NAME-SIDE.
std::string write_trace_map(const std::string& folder, const std::string& name,
                            int side = TRACE_MAP_SIDE);

// A new folder made from `pattern` as mkdtemp makes it ("/tmp/NAME-XXXXXX"),
// removed with everything in it when this goes, so that a run leaves nothing
// behind. Aborts when the folder cannot be made.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string pattern);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bench
