#pragma once

// A cell as messages and panels name it: "(x, y)".

#include <string>

namespace files {

inline std::string cell_text(long long x, long long y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace files
