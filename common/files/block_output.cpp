/*
 * Buffers a stream's characters in one 64 KiB block and passes them to a file descriptor with
 * write(2). When the block fills, overflow and xsputn drain it up to its last line end, so output
 * normally breaks between lines. The first write error is kept in error_, stops all later writes,
 * and is turned into text by finish.
 */
#include "block_output.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace files {

namespace {
constexpr std::size_t BLOCK = 1 << 16;
}

BlockOutput::BlockOutput(int fd) : fd_(fd), buffer_(BLOCK), stream_(this)
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

namespace {

// The end of the last line in [begin, end), or nullptr if none ends there.
const char* after_last_line_end(const char* begin, const char* end)
{
    for (const char* at = end; at != begin; --at) {
        if (at[-1] == '\n')
            return at;
    }
    return nullptr;
}

} // namespace

bool BlockOutput::drain(bool whole_lines)
{
    const char* from = pbase();
    // With the last '\n' at index 59999 of a full 65536-byte block, 60000 bytes go out and 5536
    // move to the front. A block without a line end goes out whole, so a successful drain always
    // makes room.
    const char* line_end = whole_lines ? after_last_line_end(pbase(), pptr()) : nullptr;
    const char* upto = line_end != nullptr ? line_end : pptr();
    const auto kept = static_cast<std::size_t>(pptr() - upto);
    std::size_t left = static_cast<std::size_t>(upto - pbase());
    while (left > 0 && error_ == 0) {
        const ssize_t wrote = ::write(fd_, from, left);
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; counting it as EIO keeps the loop from spinning.
        if (wrote <= 0) {
            error_ = wrote < 0 ? errno : EIO;
            break;
        }
        from += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    // After a failure the rest is dropped: nothing more can reach the file.
    std::memmove(buffer_.data(), upto, error_ == 0 ? kept : 0);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(error_ == 0 ? kept : 0));
    return error_ == 0;
}

void BlockOutput::drop_partial_line()
{
    const char* line_end = after_last_line_end(pbase(), pptr());
    const auto whole = line_end != nullptr ? line_end - pbase() : 0;
    // setp puts pptr back at the start, so pbump must restore the whole lines, which are still in
    // place.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(whole));
}

int BlockOutput::overflow(int c)
{
    if (!drain(true))
        return traits_type::eof();
    if (c != traits_type::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
    }
    // not_eof keeps a successful call with eof from looking like a failure.
    return traits_type::not_eof(c);
}

std::streamsize BlockOutput::xsputn(const char* s, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() && !drain(true))
            return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize take = std::min(room, n - done);
        std::memcpy(pptr(), s + done, static_cast<std::size_t>(take));
        pbump(static_cast<int>(take));
        done += take;
    }
    return done;
}

std::string BlockOutput::finish()
{
    drain();
    if (error_ == 0 && stream_.good())
        return {};
    // stream_into cuts this message after its first ": ", so that separator must stay.
    return std::string("cannot write the output: ") + std::strerror(error_ != 0 ? error_ : EIO);
}

} // namespace files
