#pragma once

// The words of a line of a heatloom file, between single spaces.

#include <cstddef>
#include <string_view>
#include <vector>

namespace heatloom {

struct Word {
    std::string_view text;
    std::size_t column; // from 1
};

// The words of a line between single spaces; an empty word (two spaces, a
// space at either end) is kept so that it is reported where it is.
inline std::vector<Word> split_words(std::string_view line)
{
    std::vector<Word> words;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t space = line.find(' ', begin);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back({line.substr(begin, end - begin), begin + 1});
        if (space == std::string_view::npos)
            return words;
        begin = space + 1;
    }
}

} // namespace heatloom
