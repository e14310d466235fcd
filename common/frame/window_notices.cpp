#include "window_notices.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <utility>

namespace grid {

LineFilter::LineFilter(std::streambuf* target, std::vector<std::string> dropped)
    : target_(target), dropped_(std::move(dropped))
{
}

// Whether the text held (a whole line, or the start of one) is, or may
// still become, a dropped line.
bool LineFilter::may_be_dropped(bool whole) const
{
    return std::any_of(dropped_.begin(), dropped_.end(), [&](const std::string& dropped) {
        return whole ? dropped == line_ : dropped.compare(0, line_.size(), line_) == 0;
    });
}

bool LineFilter::pass_line()
{
    const auto size = static_cast<std::streamsize>(line_.size());
    const bool written = target_->sputn(line_.data(), size) == size;
    line_.clear();
    return written;
}

LineFilter::int_type LineFilter::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    if (c != '\n') {
        line_ += c;
        return ch;
    }
    if (may_be_dropped(true)) {
        line_.clear();
        return ch;
    }
    line_ += c;
    return pass_line() ? ch : traits_type::eof();
}

int LineFilter::sync()
{
    if (!line_.empty() && !may_be_dropped(false) && !pass_line())
        return -1;
    return target_->pubsync();
}

void quiet_window_notices()
{
    // Never destroyed: the library's stream may still be written to while
    // the program's statics are torn down.
    static const LineFilter* const filter = [] {
        auto* installed = new LineFilter(sf::err().rdbuf(), {VSYNC_NOTICE});
        sf::err().rdbuf(installed);
        return installed;
    }();
    (void)filter;
}

} // namespace grid
