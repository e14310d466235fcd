/*
 * Checks how the panels get their font and what the inspector's toggle does when there is none.
 * The lookup tests split on window_system_extras().font_lookup: two need fontconfig and one needs
 * a build without it, so a run skips one group or the other. The toggle test runs in both builds
 * and passes font availability in as a plain bool, so its result does not depend on the fonts
 * installed.
 */
#include "panel/panel_font.hpp"
#include "window_system/window_system.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace grid;

namespace {

TEST(FontLookup, FontconfigFindsTheInstalledFamily)
{
    if (!window_system_extras().font_lookup)
        GTEST_SKIP() << "needs the fontconfig lookup of the X11 build (GRIDBENCH_X11)";
    const std::string file = match_font_file(PANEL_FONT_FAMILY);
    ASSERT_NE(file.find("DejaVuSans.ttf"), std::string::npos) << "matched \"" << file << "\"";
    EXPECT_TRUE(std::ifstream(file).good()) << file;
    ASSERT_NE(panel_font(), nullptr);
    EXPECT_EQ(panel_font(), panel_font()) << "loaded once, kept";
}

// Passes only if match_font_file heeds FONTCONFIG_FILE at each call, since an earlier test in the
// process may have looked up the same family already.
TEST(FontLookup, AConfigurationWithoutFontsFindsNone)
{
    if (!window_system_extras().font_lookup)
        GTEST_SKIP() << "needs the fontconfig lookup of the X11 build (GRIDBENCH_X11)";
    char path[] = "/tmp/fonts-none-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const char* const previous = std::getenv("FONTCONFIG_FILE");
    // The value is copied because setenv may overwrite or free the text getenv points to.
    const std::string kept = previous != nullptr ? previous : "";
    setenv("FONTCONFIG_FILE", path, 1);
    const std::string file = match_font_file(PANEL_FONT_FAMILY);
    // The environment is put back before the result is checked, so even a failing check leaves
    // later tests their own configuration.
    if (previous != nullptr)
        setenv("FONTCONFIG_FILE", kept.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    std::remove(path);
    EXPECT_EQ(file, "");
}

// Without fontconfig the panels have the one file the build names, and the
// notice says where it looked.
TEST(FontLookup, BuildPathOrNothing)
{
    if (window_system_extras().font_lookup)
        GTEST_SKIP() << "the X11 build asks fontconfig (GRIDBENCH_X11)";
    const std::string file = match_font_file(PANEL_FONT_FAMILY);
    const std::string said = font_lookup_description(PANEL_FONT_FAMILY);
    if (file.empty()) {
        EXPECT_EQ(panel_font(), nullptr);
        EXPECT_NE(said.find("GRIDBENCH_PANEL_FONT"), std::string::npos) << said;
        return;
    }
    EXPECT_TRUE(std::ifstream(file).good()) << file;
    EXPECT_EQ(said, "this build looks only at " + file + ", set by GRIDBENCH_PANEL_FONT");
    ASSERT_NE(panel_font(), nullptr);
}

TEST(InspectorSwitch, IToggleOnlyWithAFontAndTheMissingFontIsToldOnce)
{
    struct Case {
        bool on, font_available, after;
    };
    const Case cases[] = {
        {false, true, true}, {true, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        MissingFontNotice notice;
        std::ostringstream errors;
        EXPECT_EQ(toggled_panel(c.on, c.font_available, notice, errors), c.after)
            << "on " << c.on << ", font " << c.font_available;
        // Only a press that wants the panel on and finds no font writes a message; the other three
        // cases stay silent.
        EXPECT_EQ(errors.str().empty(), c.on || c.font_available) << errors.str();
    }

    // One notice is kept over three presses, so the single expected line shows that the second and
    // third add nothing.
    MissingFontNotice notice;
    std::ostringstream errors;
    for (int press = 0; press < 3; ++press)
        EXPECT_FALSE(toggled_panel(false, false, notice, errors));
    const std::string where = window_system_extras().font_lookup
                                  ? "asked fontconfig for DejaVu Sans"
                                  : font_lookup_description(PANEL_FONT_FAMILY);
    EXPECT_EQ(errors.str(), "no font found for the cell inspector (" + where + "); it stays off\n");
}

} // namespace
