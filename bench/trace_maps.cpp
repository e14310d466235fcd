/*
 * Generates the benchmark input on disk and manages the folder that holds it. The map file and the
 * scenario line pointing at it share one base name, and the fixed seed gives the same walls for a
 * given side on each run.
 */
#include "trace_maps.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace bench {

std::string write_trace_map(const std::string& folder, const std::string& name, int side)
{
    std::mt19937 random(16);
    std::bernoulli_distribution walled(name == "walls" ? 0.2 : 0.0);
    const std::string file_name = side == TRACE_MAP_SIDE ? name : name + "-" + std::to_string(side);
    const std::string map = folder + "/" + file_name + ".map";
    std::ofstream out(map);
    out << "type octile\nheight " << side << "\nwidth " << side << "\nmap\n";
    for (int y = 0; y < side; ++y) {
        std::string row;
        for (int x = 0; x < side; ++x) {
            const bool corner = (x == 0 && y == 0) || (x == side - 1 && y == side - 1);
            // The draw comes before the corner test, so corners use up a random number too and the
            // start and target stay free.
            row += walled(random) && !corner ? '@' : '.';
        }
        out << row << '\n';
    }
    std::ofstream(map + ".scen") << "version 1\n0\t" << file_name << ".map\t" << side << '\t'
                                 << side << "\t0\t0\t" << side - 1 << '\t' << side - 1 << "\t0\n";
    return map + ".scen:2";
}

ScratchFolder::ScratchFolder(std::string pattern) : path_(std::move(pattern))
{
    // mkdtemp replaces the X's inside path_ itself, so path() returns the real name.
    if (::mkdtemp(path_.data()) == nullptr)
        std::abort();
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace bench
