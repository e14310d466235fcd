#pragma once

// Standard output for the programs' headless modes: the same bytes as the
// console, written in large blocks. The console flushes at every line end
// for a user watching; a script's file or pipe does not need that, and a
// write per line would cost more than the work that makes the lines.

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace files {

class BlockOutput : private std::streambuf {
public:
    explicit BlockOutput(int fd);
    ~BlockOutput() override = default;
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    // The stream to write to. Its flushes (std::endl) write nothing yet.
    std::ostream& stream() { return stream_; }

    // Writes what is left. Returns the failure line ("cannot write the
    // output: No space left on device"), or an empty string when every
    // byte got out.
    std::string finish();

    // Forgets what was written after the last line end, so that finish()
    // ends the output with a whole line: for a run cut short. The blocks
    // written before always end at a line end (but for a line longer than
    // a block).
    void drop_partial_line();

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override { return 0; }
    // Writes the buffer, or with `whole_lines` only up to its last line
    // end, keeping the rest at its start.
    bool drain(bool whole_lines = false);

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
    std::ostream stream_;
};

} // namespace files
