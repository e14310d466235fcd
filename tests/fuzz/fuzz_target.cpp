// libFuzzer's entry for one reader, chosen by FUZZ_READER (its index in
// fuzz::READERS); scripts/fuzz.sh builds one program per reader.

#include "readers.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::READERS[FUZZ_READER].read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
