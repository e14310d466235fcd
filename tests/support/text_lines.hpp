#pragma once

// A text as its lines, without their line ends: a program's output or a
// trace, for comparing line by line.

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
