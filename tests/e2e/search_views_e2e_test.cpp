// The editor's own views of its searches, driven through the X server: the
// live search that follows every edit (L), and every search side by side in
// one window (Shift+Return).

#include "app_fixture.hpp"
#include "temp_folder.hpp"

#include <X11/keysym.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int kCell = 70;
const Rgb kBlockedCell{175, 175, 175};
const Rgb kClosedCell{175, 0, 0};

int centre(int cell)
{
    return cell * kCell + kCell / 2;
}
// A pixel inside a cell's inset square that no disc or link covers.
int corner(int cell)
{
    return cell * kCell + 10;
}

// A 2048 x 2048 open map whose problem runs from the bottom-right corner
// to the top-right one, walled in: the search closes every other cell, over
// four million expansions, those at the map's top-left (in view) among the
// last, as they lie furthest from both.
class LiveLargeMap : public AppFixture {
protected:
    static constexpr int kSide = 2048;

    LiveLargeMap() : AppFixture(PATHMOOR_BIN, "Pathmoor!", kCell)
    {
        const std::string map = folder_ / "walled.map";
        std::ofstream out(map);
        out << "type octile\nheight " << kSide << "\nwidth " << kSide << "\nmap\n";
        const std::string open(kSide, '.');
        out << open.substr(2) << "@.\n" << open.substr(2) << "@@\n";
        for (int y = 2; y < kSide; ++y)
            out << open << '\n';
        std::ofstream(map + ".scen")
            << "version 1\n0\twalled.map\t" << kSide << '\t' << kSide << '\t' << kSide - 1 << '\t'
            << kSide - 1 << '\t' << kSide - 1 << "\t0\t0\n";
        args_ = {map + ".scen:2"};
        // It opens fitted: no grid at the cells' own size.
        starts_with_grid_ = false;
        patience_ = Millis(60000);
    }

    TempFolder folder_{"live"};
};

// While the search runs the editor takes clicks: one placed during the
// search shows at once, long before the search reaches the cells around
// it, and the search starts again with it to the same end.
TEST_F(LiveLargeMap, AClickDuringTheSearchIsPlacedAtOnce)
{
    // Z: the cells at their own size, the map's top-left corner in view.
    x_->tap_key(XK_z);
    ASSERT_TRUE(wait_for_grid(main_window_));
    x_->tap_key(XK_l);
    x_->click(main_window_, centre(3), centre(2), kLeftButton);
    expect_pixels(main_window_, {{centre(3), centre(2), kBlockedCell, "the cell clicked"},
                                 {corner(4), corner(2), kBlack, "not reached yet"}});
    expect_pixels(main_window_, {{corner(4), corner(2), kClosedCell, "closed by the search"},
                                 {centre(3), centre(2), kBlockedCell, "the cell clicked"},
                                 {corner(1), corner(1), kClosedCell, "closed by the search"}});
    // L again: the editor's own picture.
    x_->tap_key(XK_l);
    expect_pixels(main_window_, {{corner(4), corner(2), kBlack, "no search"},
                                 {centre(3), centre(2), kBlockedCell, "the cell clicked"}});
    // The click is an unsaved edit of the file: Escape twice.
    x_->tap_key(XK_Escape);
    x_->tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

} // namespace
