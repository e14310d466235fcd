#include "text_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

std::string located(std::string_view file, std::size_t line, std::size_t column,
                    std::string_view what)
{
    std::string text(file);
    if (line != 0)
        text += ":" + std::to_string(line);
    if (line != 0 && column != 0)
        text += ":" + std::to_string(column);
    text += ": ";
    text += what;
    return text;
}

std::string shown_byte(unsigned char byte)
{
    if (byte >= 0x21 && byte <= 0x7e)
        return std::string("'") + static_cast<char>(byte) + "'";
    static const char digits[] = "0123456789abcdef";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xf];
}

namespace {

// Splits bytes into lines as they arrive, so that a file is never held
// whole beyond what its accepted lines take.
class LineSplitter {
public:
    LineSplitter(std::string_view file, const TextLimits& limits,
                 std::function<TextLimits(const std::string&)> limits_after = nullptr)
        : file_(file), limits_(limits), limits_after_(std::move(limits_after))
    {
    }

    // Hands every line to `sink` as it ends instead of keeping it.
    void send_lines_to(LineSink sink) { sink_ = std::move(sink); }

    // False once the bytes broke a rule (error() then says which) or the
    // lines wanted are all there (stopped()).
    bool feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (stopped())
                return false;
            if (c == '\n') {
                if (!end_line())
                    return false;
                continue;
            }
            if (c == '\0')
                return fail(current_.size() + 1, "NUL byte (not a text file)");
            // One more than the limit, so that a trailing "\r" still fits.
            if (current_.size() + skipped_length_ >= limits_.max_line_length + 1)
                return fail(limits_.max_line_length + 1,
                            "line longer than " + std::to_string(limits_.max_line_length) +
                                " characters");
            if (count_ >= limits_.max_lines)
                return fail(1, "more than " + std::to_string(limits_.max_lines) + " lines");
            if (keeping()) {
                current_.push_back(c);
            } else {
                ++skipped_length_;
                skipped_ends_in_cr_ = c == '\r';
            }
        }
        return !stopped();
    }

    bool stopped() const { return limits_.stop_after_max_lines && count_ >= limits_.max_lines; }

    // The lines after the last byte: a last line without a line end counts.
    bool finish()
    {
        if (!current_.empty() || skipped_length_ != 0)
            return end_line();
        return true;
    }

    TextLines take() { return std::move(lines_); }
    const std::string& error() const { return error_; }

private:
    bool keeping() const
    {
        const std::size_t number = count_ + 1;
        return number == 1 || number >= limits_.keep_from;
    }

    bool end_line()
    {
        if (!current_.empty() && current_.back() == '\r')
            current_.pop_back();
        // A line counted but not kept is held to the same limit.
        const std::size_t skipped = skipped_length_ - (skipped_ends_in_cr_ ? 1 : 0);
        skipped_length_ = 0;
        skipped_ends_in_cr_ = false;
        if (current_.size() > limits_.max_line_length || skipped > limits_.max_line_length)
            return fail(limits_.max_line_length + 1, "line longer than " +
                                                         std::to_string(limits_.max_line_length) +
                                                         " characters");
        if (count_ >= limits_.max_lines)
            return fail(1, "more than " + std::to_string(limits_.max_lines) + " lines");
        ++count_;
        if (count_ == 1 && limits_after_)
            limits_ = limits_after_(current_);
        if (sink_) {
            sink_(current_, count_);
            current_.clear();
            return true;
        }
        // A copy takes the line's own length; current_ keeps its room for
        // the next line.
        lines_.lines.emplace_back(current_);
        current_.clear();
        return true;
    }

    bool fail(std::size_t column, const std::string& what)
    {
        error_ = located(file_, count_ + 1, column, what);
        return false;
    }

    std::string_view file_;
    TextLimits limits_;
    std::function<TextLimits(const std::string&)> limits_after_;
    TextLines lines_;
    std::size_t count_ = 0; // lines ended so far, kept or not
    LineSink sink_;
    std::string current_;
    std::size_t skipped_length_ = 0; // of the current line, when not kept
    bool skipped_ends_in_cr_ = false;
    std::string error_;
};

std::string system_error(const std::string& path, const char* doing, int error)
{
    return located(path, 0, 0, std::string(doing) + ": " + std::strerror(error));
}

} // namespace

Read<TextLines> split_text_lines(std::string_view bytes, std::string_view file,
                                 const TextLimits& limits)
{
    LineSplitter splitter(file, limits);
    if ((!splitter.feed(bytes) && !splitter.stopped()) || !splitter.finish())
        return Read<TextLines>::failure(splitter.error());
    return {splitter.take(), {}};
}

Read<TextLines> read_text_lines(const std::string& path, const TextLimits& limits)
{
    return read_text_lines(path, limits, nullptr);
}

namespace {

// Feeds the file at `path` to `splitter` until its end or the splitter
// stops; the error that ended the read, or "".
std::string read_into(const std::string& path, LineSplitter& splitter)
{
    // POSIX's open is variadic, for a mode that only a new file takes.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return system_error(path, "cannot open", errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return located(path, 0, 0, "is a directory, not a file");
    }

    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return system_error(path, "cannot read", error);
        }
        if (got == 0)
            break;
        if (!splitter.feed(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            ::close(fd);
            return splitter.stopped() ? std::string() : splitter.error();
        }
    }
    ::close(fd);
    return splitter.finish() ? std::string() : splitter.error();
}

} // namespace

Read<TextLines> read_text_lines(const std::string& path, const TextLimits& first_limits,
                                const std::function<TextLimits(const std::string&)>& limits_after)
{
    LineSplitter splitter(path, first_limits, limits_after);
    const std::string error = read_into(path, splitter);
    if (!error.empty())
        return Read<TextLines>::failure(error);
    return {splitter.take(), {}};
}

std::string read_text_lines_into(const std::string& path, const TextLimits& limits,
                                 const LineSink& sink)
{
    LineSplitter splitter(path, limits);
    splitter.send_lines_to(sink);
    return read_into(path, splitter);
}

} // namespace files
