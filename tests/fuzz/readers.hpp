#pragma once

// One entry per reader of outside files, taking any bytes as a file. Each
// reads them as the programs do and aborts on what must never happen: an
// error that is not one line naming the file, or a file read without error
// that does not come back the same when written and read again. libFuzzer
// drives them (fuzz_target.cpp); the test command replays the corpus of
// the cases found (replay_test.cpp).

#include <cstddef>
#include <string_view>

namespace fuzz {

struct Reader {
    const char* name; // also the corpus folder: tests/fuzz/corpus/<name>/
    void (*read)(std::string_view bytes);
};

void pathmoor_scenario(std::string_view bytes);
void octile_map(std::string_view bytes);
void scen_line(std::string_view bytes);
void heatloom_objects(std::string_view bytes);
void pathmoor_costs(std::string_view bytes);
void heatloom_kinds(std::string_view bytes);

inline constexpr Reader READERS[] = {
    {"pathmoor_scenario", pathmoor_scenario},
    {"octile_map", octile_map},
    {"scen_line", scen_line},
    {"heatloom_objects", heatloom_objects},
    {"pathmoor_costs", pathmoor_costs},
    {"heatloom_kinds", heatloom_kinds},
};

} // namespace fuzz
