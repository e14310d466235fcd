// Replays every case the fuzzers found (tests/fuzz/corpus/<reader>/)
// through the same entries, in the normal and the sanitizer build.

#include "readers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(FuzzCorpus, EveryCaseReadsWithoutAFault)
{
    for (const fuzz::Reader& reader : fuzz::READERS) {
        const std::filesystem::path folder = std::filesystem::path(FUZZ_CORPUS) / reader.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        int cases = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            reader.read(bytes.str());
            ++cases;
        }
        EXPECT_GT(cases, 0) << "no corpus for " << reader.name;
    }
}

} // namespace
