#pragma once

// Reading outside text files line by line with bounded memory. Every failure
// becomes one line of text that names the file and, where it applies, the
// line and the column: "maze.txt:3:7: unexpected character 'x'".

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// How much of a file a reader accepts. A longer line or more lines end the
// read with an error at the first byte too many, so a hostile file (one
// endless line, endless short lines, a device) costs at most about
// max_line_length x max_lines bytes.
struct TextLimits {
    std::size_t max_line_length = 0;
    std::size_t max_lines = 0;
    // Stop quietly after max_lines lines instead of failing: for a reader
    // that wants one line of a long file.
    bool stop_after_max_lines = false;
    // Lines from the second up to this one (counting from 1) are counted
    // but kept empty, so that reaching a far line costs no memory.
    std::size_t keep_from = 1;
};

// The lines of a file without their line ends ("\n" or "\r\n"); a last line
// without a line end counts, an empty file has no lines.
struct TextLines {
    std::vector<std::string> lines;
};

// Either a value or the one line that says why there is none.
template <typename T>
struct Read {
    std::optional<T> value;
    std::string error;

    static Read failure(std::string why) { return Read{std::nullopt, std::move(why)}; }
};

// "FILE: what", "FILE:LINE: what" or "FILE:LINE:COL: what"; LINE and COL
// count from 1, 0 leaves them out.
std::string located(std::string_view file, std::size_t line, std::size_t column,
                    std::string_view what);

// A byte as a message shows it: 'x' when printable, else its value (0x00).
std::string shown_byte(unsigned char byte);

// Reads `path` within `limits`. Refuses a directory, a missing or unreadable
// file and any NUL byte (a sign of a binary file), each with its position.
Read<TextLines> read_text_lines(const std::string& path, const TextLimits& limits);

// The same for a file whose first line says what kind of file it is: the
// first line is read within `first_limits`, the rest within the limits
// `limits_after` gives for that line, so that a file is never held beyond
// what its kind allows.
Read<TextLines> read_text_lines(const std::string& path, const TextLimits& first_limits,
                                const std::function<TextLimits(const std::string&)>& limits_after);

// Takes one line of a file as it ends: its text (without the line end) and
// its number from 1.
using LineSink = std::function<void(std::string_view, std::size_t)>;

// Reads `path` within `limits` as read_text_lines does, but hands each line
// to `sink` as it ends instead of keeping it, so that a large file is never
// held as text. The error that ended the read, or "" (also when the limits
// stopped it quietly).
std::string read_text_lines_into(const std::string& path, const TextLimits& limits,
                                 const LineSink& sink);

// The same rules over bytes already in memory, reported under the name
// `file`; what the fuzzers and the tests feed.
Read<TextLines> split_text_lines(std::string_view bytes, std::string_view file,
                                 const TextLimits& limits);

} // namespace files
