// End-to-end tests of scenario files: the real programs opened on a file,
// walked or drawn, and saved with Ctrl+S; what they show and print beside
// what their headless modes print for the same file.

#include "app_fixture.hpp"

#include "field/influence_map.hpp"
#include "field/levels.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;

std::string temp_path(const std::string& name)
{
    return ::testing::TempDir() + "files-e2e-" + std::to_string(::getpid()) + "-" + name;
}

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole standard output of a headless run.
std::vector<std::string> headless_output(const std::string& binary,
                                         const std::vector<std::string>& args)
{
    xdriver::Process process(binary, args);
    EXPECT_TRUE(process.read_to_end());
    process.wait_exit();
    return process.lines();
}

void press_ctrl_s(xdriver::XSession& x)
{
    x.press_key(XK_Control_L);
    x.tap_key(XK_s);
    x.release_key(XK_Control_L);
}

bool wait_for_stderr(xdriver::Process& app, const std::string& text)
{
    return xdriver::wait_until([&] { return app.stderr_text().find(text) != std::string::npos; },
                               xdriver::TIMEOUT);
}

struct TraceCase {
    const char* name;
    const char* rows; // after the header
};

void PrintTo(const TraceCase& c, std::ostream* os)
{
    *os << c.name;
}

const TraceCase TRACE_CASES[] = {
    {"WorkedExample", "S\n.T\n"},
    {"CornerCutting", "S#\n#T\n"},
    {"NoPath", "S.#.\n..#T\n"},
    {"WeightTenExpandsFewer", "S...\n.##.\n...T\n"},
};

class TraceFile : public AppFixture, public ::testing::WithParamInterface<TraceCase> {
protected:
    TraceFile() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70), file_(temp_path("trace.pathmoor"))
    {
        put(file_, std::string("pathmoor scenario 1\n") + GetParam().rows);
        args_ = {file_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }

    // Steps the viewer with Space until its search has ended, then closes it.
    void walk_viewer(const std::vector<Window>& seen)
    {
        std::vector<Window> excluded = seen;
        excluded.push_back(main_window_);
        const Window viewer = new_window(excluded);
        ASSERT_NE(viewer, 0UL) << "no viewer window opened";
        ASSERT_TRUE(x_->wait_focused(viewer));
        bool ended = false;
        for (int taps = 0; !ended && taps < 100; ++taps) {
            x_->tap_key(XK_space);
            ended = wait_search_end(Millis(150));
        }
        ASSERT_TRUE(ended) << "the search never ended";
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer));
        walked_.push_back(viewer);
    }

    std::string file_;
    std::vector<Window> walked_;
};

TEST_P(TraceFile, TraceEqualsTheConsoleOfTheWalk)
{
    x_->tap_key(XK_Return);
    walk_viewer({});
    walk_viewer(walked_);
    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    quit_with_escape();
    std::vector<std::string> walk = whole_output();
    ASSERT_FALSE(walk.empty());
    walk.erase(walk.begin()); // the banner
    EXPECT_EQ(headless_output(PATHMOOR_BIN, {"--trace", file_}), walk);
}

INSTANTIATE_TEST_SUITE_P(E2E, TraceFile, ::testing::ValuesIn(TRACE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor with three weights: H and T choose the estimate and the tie
// rule for every viewer, as --heuristic and --ties choose them for --trace.
class SearchKeysFile : public TraceFile {
protected:
    SearchKeysFile() { args_.insert(args_.end(), {"--weights", "1,3,0"}); }
};

TEST_P(SearchKeysFile, HAndTChooseWhatTheOptionsChoose)
{
    x_->tap_key(XK_h); // octile
    x_->tap_key(XK_h); // chebyshev
    for (int taps = 0; taps < 3; ++taps)
        x_->tap_key(XK_t); // high-g, low-g, lifo
    x_->tap_key(XK_Return);
    for (int viewer = 0; viewer < 3; ++viewer)
        walk_viewer(walked_);
    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    quit_with_escape();
    std::vector<std::string> walk = whole_output();
    ASSERT_FALSE(walk.empty());
    walk.erase(walk.begin()); // the banner
    EXPECT_EQ(headless_output(PATHMOOR_BIN, {"--trace", file_, "--weights", "1,3,0", "--heuristic",
                                             "chebyshev", "--ties", "lifo"}),
              walk);
}

INSTANTIATE_TEST_SUITE_P(E2E, SearchKeysFile, ::testing::Values(TRACE_CASES[0], TRACE_CASES[3]),
                         [](const auto& info) { return std::string(info.param.name); });

class PathmoorFile : public AppFixture {
protected:
    PathmoorFile() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70), file_(temp_path("own.pathmoor"))
    {
        // The target at (9, 5) needs a window of 10 x 6 cells.
        put(file_, "pathmoor scenario 1\nS\n\n\n\n\n.........T\n");
        args_ = {file_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }
    std::string file_;
};

TEST_F(PathmoorFile, OpensSizedToTheScenarioAndSavesBackIntoItsFileOnly)
{
    const auto size = x_->geometry(main_window_);
    EXPECT_EQ(size.width, 700);
    EXPECT_EQ(size.height, 420);
    expect_pixels(main_window_, {{35, 35, GREEN, "start disc in cell (0, 0)"},
                                 {9 * 70 + 35, 5 * 70 + 35, YELLOW, "target disc in (9, 5)"}});

    x_->click(main_window_, 2 * 70 + 35, 35, LEFT_BUTTON); // blocks cell (2, 0)
    press_ctrl_s(*x_);
    ASSERT_TRUE(wait_for_stderr(*app_, "pathmoor: saved " + file_)) << app_->stderr_text();
    EXPECT_EQ(slurp(file_), "pathmoor scenario 1\nS.#\n\n\n\n\n.........T\n");

    // A file that another program has since filled is never overwritten.
    const std::string other = "type octile\nheight 1\nwidth 1\nmap\n.\n";
    put(file_, other);
    press_ctrl_s(*x_);
    ASSERT_TRUE(wait_for_stderr(*app_, "pathmoor: " + file_ +
                                           ": not saved: the file now holds something else"))
        << app_->stderr_text();
    EXPECT_EQ(slurp(file_), other);

    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

// Brush 8 (4 at first, doubled) on cell (1, 1) of the start's diagonal; a
// second cell painted and set back to 1 leaves no cost. The file saves as a
// scenario with costs, and the search read from it goes around the cell.
TEST_F(PathmoorFile, PaintedCostsAreSavedAndTheSearchOfTheFileGoesAroundThem)
{
    x_->tap_key(XK_4);
    x_->tap_key(XK_KP_Add);
    x_->click(main_window_, 1 * 70 + 35, 1 * 70 + 35, LEFT_BUTTON);
    x_->click(main_window_, 2 * 70 + 35, 2 * 70 + 35, LEFT_BUTTON);
    x_->click(main_window_, 2 * 70 + 35, 2 * 70 + 35, RIGHT_BUTTON);
    press_ctrl_s(*x_);
    ASSERT_TRUE(wait_for_stderr(*app_, "pathmoor: saved " + file_)) << app_->stderr_text();
    EXPECT_EQ(slurp(file_), "pathmoor scenario 3\nS\n\n\n\n\n.........T\ncosts\n\n1 8\n");
    quit_with_escape();

    const std::vector<std::string> trace = headless_output(PATHMOOR_BIN, {"--trace", file_});
    ASSERT_GE(trace.size(), 2U);
    const std::string& path = trace[trace.size() - 2];
    EXPECT_EQ(path.rfind("(0, 0) -> ", 0), 0U) << path;
    EXPECT_EQ(path.find("(1, 1)"), std::string::npos) << path;
}

const char UNSAVED[] = "unsaved changes: Ctrl+S saves, Escape again quits";
// The notice's box, in its padding below the text.
const Rgb NOTICE_FILL{32, 32, 40};

// How often `text` is in `all`.
std::size_t times_in(const std::string& all, const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
        ++count;
    return count;
}

TEST_F(PathmoorFile, AnEditIsNotLostToEscapeOrTheCloseButtonWithoutANotice)
{
    const std::string before = slurp(file_);
    const PixelCheck notice{20, 417, NOTICE_FILL, "the notice at the bottom left"};
    const PixelCheck no_notice{20, 417, BLACK, "cell (0, 5), no notice"};
    expect_pixels(main_window_, {no_notice});
    x_->click(main_window_, 2 * 70 + 35, 35, LEFT_BUTTON); // an edit

    x_->tap_key(XK_Escape);
    ASSERT_TRUE(wait_for_stderr(*app_, std::string("pathmoor: ") + UNSAVED));
    expect_pixels(main_window_, {notice});
    x_->tap_key(XK_1); // any other action puts it away
    expect_pixels(main_window_, {no_notice});
    EXPECT_TRUE(app_->running());

    x_->request_close(main_window_);
    ASSERT_TRUE(xdriver::wait_until([&] { return times_in(app_->stderr_text(), UNSAVED) == 2; },
                                    xdriver::TIMEOUT));
    expect_pixels(main_window_, {notice});
    x_->tap_key(XK_Escape); // again: quits, the file as it was
    expect_exit_status_zero();
    EXPECT_EQ(times_in(app_->stderr_text(), UNSAVED), 2U);
    EXPECT_EQ(slurp(file_), before);
}

class PathmoorTwoCells : public AppFixture {
protected:
    PathmoorTwoCells() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70), file_(temp_path("two.pathmoor"))
    {
        put(file_, TWO_CELLS);
        args_ = {file_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }
    static constexpr const char* TWO_CELLS = "pathmoor scenario 1\nST\n";
    std::string file_;
};

// Fitted, the two cells leave room left of the grid, where no file can hold
// a cell: the press there does nothing, and Escape quits with nothing to save.
TEST_F(PathmoorTwoCells, APressLeftOfTheGridDoesNothingAndEscapeQuits)
{
    x_->tap_key(XK_z);
    x_->tap_key(XK_3);
    const auto size = x_->geometry(main_window_);
    x_->click(main_window_, 1, static_cast<int>(size.height / 2), LEFT_BUTTON);
    ASSERT_TRUE(wait_for_stderr(*app_,
                                "pathmoor: the grid ends here: its cells run from 0 to "
                                "2047 in each direction"))
        << app_->stderr_text();
    x_->tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(slurp(file_), TWO_CELLS);
}

const char OBJECTS[] = "heatloom objects 1\nally 4 6\nenemy 6 6\nbuilding 12 3\n";

class HeatloomFile : public AppFixture {
protected:
    HeatloomFile() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25), file_(temp_path("own.heatloom"))
    {
        put(file_, OBJECTS);
        args_ = {file_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }
    std::string file_;
};

// The field --field prints, read back into a map for its colours.
heatloom::InfluenceMap printed_field(const std::vector<std::string>& rows)
{
    heatloom::InfluenceMap map;
    map.height = static_cast<int>(rows.size());
    for (int y = 0; y < map.height; ++y) {
        std::istringstream cells(rows[static_cast<std::size_t>(y)]);
        int x = 0;
        for (double value = 0.0; cells >> value; ++x) {
            if (map.imap.size() <= static_cast<std::size_t>(x))
                map.imap.emplace_back(rows.size(), 0.0);
            map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = value;
        }
        map.width = x;
    }
    return map;
}

TEST_F(HeatloomFile, AnEditIsNotLostToTheCloseButtonWithoutANotice)
{
    x_->click(main_window_, 137, 62, LEFT_BUTTON); // an ally in (5, 2)
    x_->request_close(main_window_);
    ASSERT_TRUE(wait_for_stderr(*app_, std::string("heatloom: ") + UNSAVED));
    expect_pixels(main_window_, {{20, 297, NOTICE_FILL, "the notice at the bottom left"}});
    EXPECT_TRUE(app_->running());
    x_->request_close(main_window_); // again: quits, the file as it was
    expect_exit_status_zero();
    EXPECT_EQ(times_in(app_->stderr_text(), UNSAVED), 1U);
    EXPECT_EQ(slurp(file_), OBJECTS);
}

TEST_F(HeatloomFile, ShowsTheFieldThatFieldPrints)
{
    const heatloom::InfluenceMap field =
        printed_field(headless_output(HEATLOOM_BIN, {"--field", file_}));
    ASSERT_EQ(field.width, 17);
    ASSERT_EQ(field.height, 13);
    const heatloom::CellPainter painter(heatloom::find_extremes(field));
    std::vector<PixelCheck> checks;
    // Every whole cell of the 400 x 300 window, 3 pixels in from its
    // corner: clear of the grid lines and of the discs.
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 12; ++y) {
            const sf::Color colour = heatloom::paint_color(painter.paint(
                field.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]));
            checks.push_back({x * 25 + 3, y * 25 + 3, Rgb{colour.r, colour.g, colour.b},
                              "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"});
        }
    }
    expect_pixels(main_window_, checks);
    quit_with_escape();
}

// E writes beside the objects file what --costs prints for them, and then
// leaves a file of another kind under that name as it is.
TEST_F(HeatloomFile, EWritesTheCostsThatCostsPrintsButNeverOverAnotherFile)
{
    const std::string costs_file = file_.substr(0, file_.size() - 9) + ".costs";
    std::string printed;
    for (const std::string& line : headless_output(HEATLOOM_BIN, {"--costs", file_}))
        printed += line + "\n";
    x_->tap_key(XK_e);
    ASSERT_TRUE(wait_for_stderr(*app_, "heatloom: saved costs " + costs_file))
        << app_->stderr_text();
    EXPECT_EQ(slurp(costs_file), printed);

    put(costs_file, OBJECTS);
    x_->tap_key(XK_e);
    ASSERT_TRUE(wait_for_stderr(*app_, "heatloom: " + costs_file + ":")) << app_->stderr_text();
    EXPECT_EQ(slurp(costs_file), OBJECTS);
    std::remove(costs_file.c_str());
    quit_with_escape();
}

class HeatloomNoFile : public AppFixture {
protected:
    HeatloomNoFile() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25)
    {
        // Saved objects without a file go to the current folder.
        std::string name = ::testing::TempDir() + "files-e2e-XXXXXX";
        folder_ = ::mkdtemp(name.data());
        EXPECT_EQ(::chdir(folder_.c_str()), 0);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        EXPECT_EQ(::chdir(previous_.c_str()), 0);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;
    // Set before the constructor's body changes the folder.
    std::string previous_ = std::filesystem::current_path().string();
};

TEST_F(HeatloomNoFile, SavesIntoANewFileItNamesAndThenIntoThatOne)
{
    x_->click(main_window_, 137, 62, LEFT_BUTTON); // an ally in (5, 2)
    press_ctrl_s(*x_);
    ASSERT_TRUE(wait_for_stderr(*app_, "heatloom: saved objects.heatloom")) << app_->stderr_text();
    EXPECT_EQ(slurp(folder_ + "/objects.heatloom"), "heatloom objects 1\nally 5 2\n");

    x_->tap_key(XK_3);
    x_->click(main_window_, 30, 30, LEFT_BUTTON); // a building in (1, 1)
    press_ctrl_s(*x_);
    ASSERT_TRUE(xdriver::wait_until(
        [&] { return slurp(folder_ + "/objects.heatloom").find("building") != std::string::npos; },
        xdriver::TIMEOUT));
    EXPECT_EQ(slurp(folder_ + "/objects.heatloom"), "heatloom objects 1\nbuilding 1 1\nally 5 2\n");
    quit_with_escape();
    // Only the echo of the clicks on the console.
    const std::vector<std::string> out = whole_output();
    ASSERT_EQ(out.size(), 5U);
    EXPECT_EQ(out[1], "left down at (137, 62)");
}

} // namespace

namespace {

// A small benchmark map opened in heatloom: its blocked cells are walls on a
// field of its size, Ctrl+S writes them as objects beside it, and --field
// prints the map's field.
class HeatloomMap : public AppFixture {
protected:
    HeatloomMap() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25), map_(temp_path("walls.map"))
    {
        put(map_, "type octile\nheight 4\nwidth 6\nmap\n......\n.@@...\n......\n...T..\n");
        args_ = {map_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(map_.c_str());
        std::remove(saved_.c_str());
    }
    std::string map_;
    std::string saved_ = map_.substr(0, map_.size() - 4) + ".heatloom";
};

TEST_F(HeatloomMap, ShowsTheMapsBlockedCellsAsWallsAndSavesThemBesideIt)
{
    const Rgb grey{175, 175, 175};
    x_->click(main_window_, 25 * 1 + 12, 25 * 2 + 12, LEFT_BUTTON); // an ally in (1, 2)
    expect_pixels(main_window_, {{25 * 1 + 3, 25 * 1 + 3, grey, "wall (1, 1)"},
                                 {25 * 2 + 3, 25 * 1 + 3, grey, "wall (2, 1)"},
                                 {25 * 3 + 3, 25 * 3 + 3, grey, "wall (3, 3)"},
                                 {25 * 1 + 3, 25 * 3 + 3, Rgb{0, 0, 212}, "(1, 3): one step, 32"},
                                 {25 * 8 + 3, 25 * 2 + 3, BLACK, "(8, 2): beyond the map"}});
    press_ctrl_s(*x_);
    ASSERT_TRUE(wait_for_stderr(*app_, "heatloom: saved " + saved_)) << app_->stderr_text();
    EXPECT_EQ(slurp(saved_),
              "heatloom objects 1\nfield 6 4\nwall 1 1\nally 1 2\nwall 2 1\nwall 3 3\n");
    EXPECT_EQ(slurp(map_).substr(0, 11), "type octile");
    quit_with_escape();

    const std::vector<std::string> field = headless_output(HEATLOOM_BIN, {"--field", map_});
    EXPECT_EQ(field, std::vector<std::string>(4, "0 0 0 0 0 0"));
}

} // namespace

namespace {

// A 300 x 200 open benchmark map whose problem runs corner to corner.
class PathmoorMap : public AppFixture {
protected:
    PathmoorMap() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70), map_(temp_path("wide.map"))
    {
        std::string text = "type octile\nheight 200\nwidth 300\nmap\n";
        for (int y = 0; y < 200; ++y)
            text += std::string(300, '.') + "\n";
        put(map_, text);
        put(map_ + ".scen", "version 1\n0\tmaps/" + map_.substr(map_.rfind('/') + 1) +
                                "\t300\t200\t0\t0\t299\t199\t0\n");
        args_ = {map_ + ".scen:2"};
        // It opens fitted: cells of 5 pixels, no grid.
        starts_with_grid_ = false;
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(map_.c_str());
        std::remove((map_ + ".scen").c_str());
    }
    std::string map_;
};

class HeatloomLargeMap : public AppFixture {
protected:
    HeatloomLargeMap() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25), map_(temp_path("large.map"))
    {
        std::string rows;
        for (int row = 0; row < 64; ++row)
            rows += std::string(64, '.') + "\n";
        put(map_, "type octile\nheight 64\nwidth 64\nmap\n" + rows);
        args_ = {map_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(map_.c_str());
    }
    std::string map_;
};

TEST_F(HeatloomLargeMap, OpensFittedAndSaysSoAsPathmoorDoes)
{
    ASSERT_TRUE(wait_for_stderr(*app_,
                                "heatloom: the map has 64 x 64 cells, more than the screen shows "
                                "at their own size; it opens fitted (Z: own size)"))
        << app_->stderr_text();
    quit_with_escape();
}

// A drawn scenario wider than the screen: its own cells are what does not
// fit, and the notice says so.
class PathmoorWideDrawing : public AppFixture {
protected:
    PathmoorWideDrawing()
        : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70), file_(temp_path("wide.pathmoor"))
    {
        put(file_, "pathmoor scenario 1\nS" + std::string(38, '.') + "T\n");
        args_ = {file_};
        starts_with_grid_ = false;
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }
    std::string file_;
};

TEST_F(PathmoorWideDrawing, OpensFittedNamingTheScenario)
{
    ASSERT_TRUE(wait_for_stderr(*app_,
                                "pathmoor: the scenario has 40 x 1 cells, more than the "
                                "screen shows at their own size; it opens fitted (Z: own size)"))
        << app_->stderr_text();
    quit_with_escape();
}

// Fitted into 1920 x 1080 with a 12-pixel margin, a cell of the 300 x 200
// map takes 1056 / 14000 of its 70 pixels: 5.28, the map 1584 x 1056 from
// pixel (168, 12). The start and target discs stay 8 pixels wide.
TEST_F(PathmoorMap, AMapLargerThanTheScreenOpensFittedAndSoDoesItsViewer)
{
    ASSERT_TRUE(wait_for_stderr(*app_,
                                "pathmoor: the map has 300 x 200 cells, more than the "
                                "screen shows at their own size; it opens fitted (Z: own size)"))
        << app_->stderr_text();
    EXPECT_TRUE(x_->wait_size(main_window_, 1920, 1080));
    const Rgb green{0, 255, 0}, yellow{255, 255, 0};
    expect_pixels(main_window_,
                  {{170, 14, green, "the start (0, 0)"}, {1749, 1065, yellow, "the target"}});
    x_->tap_key(XK_z);
    expect_pixels(main_window_,
                  {{35, 35, green, "the start at its own size"}, {70, 105, WHITE, "a grid line"}});

    // The viewer of the 300 x 200 search area: 1608 x 1080, fitted alike.
    x_->tap_key(XK_Return);
    const Window viewer = new_window({main_window_});
    ASSERT_NE(viewer, 0UL) << "no viewer opened\n" << app_->stderr_text();
    EXPECT_TRUE(x_->wait_size(viewer, 1608, 1080));
    expect_pixels(viewer, {{14, 14, green, "the start"}, {1594, 1065, yellow, "the target"}});
    x_->request_close(viewer);
    const Window second = new_window({main_window_, viewer});
    ASSERT_NE(second, 0UL);
    x_->request_close(second);
    ASSERT_TRUE(x_->wait_viewable(main_window_));
    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

} // namespace
