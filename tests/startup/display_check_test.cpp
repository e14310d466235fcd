/*
 * Checks display_reachable: false with one exact line for a DISPLAY that is unset, empty or names
 * no display that answers, and true with no output on the display the tests run on. Each bad value
 * is put in place through DisplayVariable.
 */
#include "display_variable.hpp"
#include "window_system/window_system.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

using test_support::DisplayVariable;

TEST(DisplayCheck, AnUnreachableDisplayGetsOneLineNamingIt)
{
    if (!grid::window_system_extras().display_check)
        GTEST_SKIP() << "needs the display check of the X11 build (GRIDBENCH_X11)";
    struct Case {
        std::optional<std::string> display;
        std::string line;
    };
    // An empty DISPLAY gets the same line as an unset one.
    const std::string not_set =
        "demo: cannot open a window: DISPLAY is not set (no X display to show it on)\n";
    const Case cases[] = {
        {std::nullopt, not_set},
        {"", not_set},
        {":bogus",
         "demo: cannot open a window: cannot open the X display ':bogus' named by DISPLAY\n"},
        // A well-formed name of a display no server answers on.
        {":65000",
         "demo: cannot open a window: cannot open the X display ':65000' named by DISPLAY\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("DISPLAY=" + c.display.value_or("(unset)"));
        // A named object, so that DISPLAY keeps this case's value until the check below has run.
        const DisplayVariable display(c.display);
        std::ostringstream err;
        EXPECT_FALSE(grid::display_reachable("demo", err));
        EXPECT_EQ(err.str(), c.line);
    }
}

TEST(DisplayCheck, TheTestsOwnDisplayIsReachable)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr)
        << "DISPLAY is not set: run the tests inside scripts/with-xvfb.sh";
    std::ostringstream err;
    EXPECT_TRUE(grid::display_reachable("demo", err));
    EXPECT_EQ(err.str(), "");
}

} // namespace
