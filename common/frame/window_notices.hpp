#pragma once

// The windowing library's notices on standard error, less those that tell a
// user nothing: that vertical synchronisation cannot be set (a virtual X
// server never can; the loops pace themselves anyway).

#include <streambuf>
#include <string>
#include <vector>

namespace grid {

// A stream buffer that hands what is written to `target` line by line and
// drops every line that is exactly one of `dropped`. A line still open when
// the stream is flushed goes through at once, unless it may yet become a
// dropped one.
class LineFilter : public std::streambuf {
public:
    LineFilter(std::streambuf* target, std::vector<std::string> dropped);

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    bool may_be_dropped(bool whole) const;
    bool pass_line();

    std::streambuf* target_;
    std::vector<std::string> dropped_;
    std::string line_;
};

// The line the windowing library writes where vertical sync is unavailable.
inline const std::string VSYNC_NOTICE = "Setting vertical sync not supported";

// Puts a LineFilter dropping VSYNC_NOTICE in front of the windowing
// library's error stream; once for the program's life, however often
// called.
void quiet_window_notices();

} // namespace grid
