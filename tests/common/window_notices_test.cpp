// The filter in front of the windowing library's error stream: every line
// goes through but the vertical-sync notice, written as the library writes
// its messages (one insertion, then std::endl) or in pieces.

#include "frame/window_notices.hpp"

#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using grid::LineFilter;
using grid::VSYNC_NOTICE;

std::string filtered(const std::vector<std::string>& pieces, bool flush_each)
{
    std::ostringstream target;
    LineFilter filter(target.rdbuf(), {VSYNC_NOTICE});
    std::ostream err(&filter);
    for (const std::string& piece : pieces) {
        err << piece;
        if (flush_each)
            err << std::flush;
    }
    return target.str();
}

TEST(LineFilter, DropsTheVsyncNoticeAloneAndPassesEveryOtherLine)
{
    struct Case {
        std::string what;
        std::vector<std::string> pieces;
        std::string passed;
    };
    const std::string other = "Failed to create an OpenGL context for this window\n";
    const std::vector<Case> cases = {
        {"the notice", {VSYNC_NOTICE + "\n"}, ""},
        {"the notice twice, between others",
         {other, VSYNC_NOTICE + "\n", other, VSYNC_NOTICE + "\n"},
         other + other},
        {"the notice in pieces", {"Setting vertical", " sync not", " supported\n"}, ""},
        {"a line that starts as the notice",
         {VSYNC_NOTICE + " at all\n"},
         VSYNC_NOTICE + " at all\n"},
        {"a line the notice ends", {"x" + VSYNC_NOTICE + "\n"}, "x" + VSYNC_NOTICE + "\n"},
        {"the start of the notice alone", {"Setting vertical\n"}, "Setting vertical\n"},
        {"an empty line", {"\n"}, "\n"},
    };
    for (const Case& c : cases) {
        for (const bool flush_each : {false, true}) {
            EXPECT_EQ(filtered(c.pieces, flush_each), c.passed)
                << c.what << (flush_each ? ", flushed after each piece" : "");
        }
    }
}

// A message without a line end reaches the target as soon as it is flushed,
// unless it may still become the notice.
TEST(LineFilter, AFlushedOpenLineGoesThroughUnlessItMayBeTheNotice)
{
    EXPECT_EQ(filtered({"no line end"}, true), "no line end");
    EXPECT_EQ(filtered({"no line end"}, false), "");
    EXPECT_EQ(filtered({"Setting vertical sync"}, true), "");
    EXPECT_EQ(filtered({"Setting vertical sync", " off\n"}, true), "Setting vertical sync off\n");
}

// Whatever the windows opened before, the library's stream ends up with one
// filter in front of it, never a filter in front of a filter.
TEST(QuietWindowNotices, PutsOneFilterInFrontOfTheLibrarysStream)
{
    grid::quiet_window_notices();
    std::streambuf* const installed = sf::err().rdbuf();
    EXPECT_NE(dynamic_cast<LineFilter*>(installed), nullptr);
    grid::quiet_window_notices();
    EXPECT_EQ(sf::err().rdbuf(), installed);
}

} // namespace
