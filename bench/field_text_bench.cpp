// heatloom --field of an empty 2048 x 2048 field written to /dev/null: the
// program's writer beside the stream-formatted loop it replaced, which
// wrote the same bytes a number at a time through the stream, and beside
// writing those bytes alone. The field's computation is left out.

#include "field/influence_map.hpp"
#include "files/block_output.hpp"
#include "formats/objects_document.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

constexpr int FIELD_SIDE = 2048;

void stream_formatted(const heatloom::InfluenceMap& map, std::ostream& out)
{
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (x != 0)
                out << ' ';
            out << map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        }
        out << '\n';
    }
}

template <typename Write>
void field_to_null(benchmark::State& state, Write write)
{
    heatloom::InfluenceMap map;
    map.width = FIELD_SIDE;
    map.height = FIELD_SIDE;
    map.Update();
    for (auto _ : state) {
        const int fd = ::open("/dev/null", O_WRONLY);
        files::BlockOutput out(fd);
        write(map, out.stream());
        if (!out.finish().empty())
            state.SkipWithError("the field could not be written");
        ::close(fd);
    }
}

// The floor: the same bytes, made once, written again.
void bytes_alone(benchmark::State& state)
{
    heatloom::InfluenceMap map;
    map.width = FIELD_SIDE;
    map.height = FIELD_SIDE;
    map.Update();
    std::ostringstream made;
    heatloom::write_field(map, made);
    const std::string text = made.str();
    for (auto _ : state) {
        const int fd = ::open("/dev/null", O_WRONLY);
        files::BlockOutput out(fd);
        out.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.finish().empty())
            state.SkipWithError("the field could not be written");
        ::close(fd);
    }
}

} // namespace

void register_field_text_benchmarks()
{
    benchmark::RegisterBenchmark("field_text/bytes_alone/2048", bytes_alone)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("field_text/stream/2048", [](benchmark::State& state) {
        field_to_null(state, stream_formatted);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("field_text/write_field/2048", [](benchmark::State& state) {
        field_to_null(state, [](const heatloom::InfluenceMap& map, std::ostream& out) {
            heatloom::write_field(map, out);
        });
    })->Unit(benchmark::kMillisecond);
}

} // namespace bench
