// F12 in the windows of both programs: the picture written is the frame the
// window shows, pixel for pixel, under a new name each time, named on
// standard error with nothing on standard output.

#include "app_fixture.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;

// A capture of the window, as the X server holds it, read from its PPM.
sf::Image read_ppm(const std::string& path)
{
    // Text mode could alter pixel bytes that look like line ends, so the file is read as binary. A
    // file that cannot be opened leaves width and height at 0, and differences() then reports
    // unequal sizes.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    unsigned width = 0;
    unsigned height = 0;
    // Read only to step past it: the loop below takes one byte per channel.
    int depth = 0;
    in >> magic >> width >> height >> depth;
    // Extraction with >> stops before the single whitespace byte that ends the header. Left
    // unread, it would shift each channel by one byte.
    in.get();
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            // Zeroed for each pixel, so a file that ends early gives black pixels instead of
            // leftovers from the pixel before.
            std::array<char, 3> rgb{};
            in.read(rgb.data(), 3);
            // Plain char may be signed: a channel of 200 can arrive as -56, and the cast turns it
            // back into 200.
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(rgb[0]), static_cast<sf::Uint8>(rgb[1]),
                                     static_cast<sf::Uint8>(rgb[2])));
        }
    }
    return image;
}

// How many pixels differ, and the first of them.
std::string differences(const sf::Image& picture, const sf::Image& window)
{
    // Must come first: getPixel does no bounds check, and the loops use the picture's size for
    // both images.
    if (picture.getSize() != window.getSize())
        return "sizes differ: " + std::to_string(picture.getSize().x) + " x " +
               std::to_string(picture.getSize().y) + " against " +
               std::to_string(window.getSize().x) + " x " + std::to_string(window.getSize().y);
    int count = 0;
    std::string first;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            const sf::Color a = picture.getPixel(x, y);
            const sf::Color b = window.getPixel(x, y);
            // Alpha is left out, since a PPM carries none.
            if (a.r == b.r && a.g == b.g && a.b == b.b)
                continue;
            if (count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    // Empty means equal, so callers compare with "" and a failing test prints the text itself,
    // such as "3 pixels differ, first at (10, 4)".
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Runs the program in a folder of its own, where its pictures go.
class PictureFixture : public AppFixture {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    PictureFixture(std::string binary, std::string title, int block)
        : AppFixture(std::move(binary), std::move(title), block),
          folder_(::testing::TempDir() + "picture-e2e-" + std::to_string(::getpid()))
    {
    }

    void SetUp() override
    {
        // The tests expect numbering to start at 1, so pictures left by an earlier run must go.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        old_folder_ = std::filesystem::current_path();
        // Has to precede the base SetUp, which starts the program: a child process inherits the
        // working folder, and that is where its pictures land.
        std::filesystem::current_path(folder_);
        AppFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the program ends first, then the test steps out of the folder
        // before deleting it.
        AppFixture::TearDown();
        std::filesystem::current_path(old_folder_);
        std::filesystem::remove_all(folder_);
    }

    // F12, then the picture it names, held to a capture of the window.
    void expect_picture(Window window, const std::string& program, const std::string& name)
    {
        const std::string said = program + ": saved " + name;
        x_->tap_key(XK_F12);
        // The key press is handled in another process, so the file is loaded only once the program
        // has named it. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(xdriver::wait_until([&] {
            return app_->stderr_text().find(said) != std::string::npos;
        })) << "never said \""
            << said << "\"; stderr:\n"
            << app_->stderr_text();
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(folder_ + "/" + name));
        const std::string capture = folder_ + "/capture.ppm";
        ASSERT_TRUE(x_->save_ppm(window, capture));
        EXPECT_EQ(differences(picture, read_ppm(capture)), "");
        std::filesystem::remove(capture);
    }

    // The picture a headless run writes, held to a capture of the window.
    void expect_headless_picture(Window window, const std::vector<std::string>& args,
                                 const std::string& name)
    {
        // Started from the same working folder, so a bare name such as "net.png" is found under
        // folder_.
        xdriver::Process run(binary_, args);
        ASSERT_TRUE(run.read_to_end());
        ASSERT_EQ(run.wait_exit(), 0) << run.stderr_text();
        // Unlike F12, a headless run does not announce its picture.
        EXPECT_EQ(run.stderr_text(), "");
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(folder_ + "/" + name));
        const std::string capture = folder_ + "/capture.ppm";
        ASSERT_TRUE(x_->save_ppm(window, capture));
        EXPECT_EQ(differences(picture, read_ppm(capture)), "");
    }

    std::string folder_;
    std::filesystem::path old_folder_;
};

class HeatloomPicture : public PictureFixture {
protected:
    HeatloomPicture() : PictureFixture(HEATLOOM_BIN, "Heatloom!", 25) {}
};

TEST_F(HeatloomPicture, F12WritesTheFrameShownUnderTheNextFreeNumber)
{
    // With cells of 25 pixels, 137 / 25 = 5 and 62 / 25 = 2, hence block (5, 2).
    x_->click(main_window_, 137, 62, LEFT_BUTTON);
    expect_lines({"left down at (137, 62)", "block coords -> (5, 2)"});
    expect_pixels(main_window_, {{162, 62, Rgb{0, 0, 212}, "beside the ally"}});
    x_->tap_key(XK_v); // another view: the picture follows what is shown
    expect_picture(main_window_, "heatloom", "heatloom-1.png");
    // An existing picture is never written over.
    expect_picture(main_window_, "heatloom", "heatloom-2.png");
    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (137, 62)",
                                                        "block coords -> (5, 2)"}))
        << "a picture prints nothing on standard output";
}

// A field of 16 x 12 cells fills the window of 400 x 300 pixels exactly.
class HeatloomFieldPicture : public PictureFixture {
protected:
    HeatloomFieldPicture()
        : PictureFixture(HEATLOOM_BIN, "Heatloom!", 25),
          file_(::testing::TempDir() + "picture-e2e.heatloom")
    {
        // Written in the constructor because the program is started with args_ in SetUp. The
        // temporary stream closes at the end of the statement, so the file is complete by then. It
        // lies outside folder_, which SetUp empties.
        std::ofstream(file_) << "heatloom objects 1\nfield 16 12\nally 4 6\nenemy 9 5\n"
                                "wall 6 4\nwall 6 5\nbuilding 12 9\n";
        args_ = {file_};
    }
    std::string file_;
};

TEST_F(HeatloomFieldPicture, PngIsTheWindowsFramePixelForPixel)
{
    // The middle of cell (4, 6): 4 * 25 + 12 = 112 and 6 * 25 + 12 = 162.
    expect_pixels(main_window_, {{112, 162, GREEN, "the ally"}});
    expect_headless_picture(main_window_, {"--field", file_, "--png", "net.png"}, "net.png");
    // The number of presses depends on the order of the views; it must end on the one that --view
    // names below.
    x_->tap_key(XK_v);
    x_->tap_key(XK_v);
    x_->tap_key(XK_v);
    x_->tap_key(XK_v); // tension, with its label
    expect_pixels(main_window_, {{162, 62, Rgb{0, 0, 0}, "no blue in the tension view"}});
    expect_headless_picture(main_window_, {"--field", file_, "--view", "tension", "--png", "t.png"},
                            "t.png");
}

class PathmoorPicture : public PictureFixture {
protected:
    PathmoorPicture() : PictureFixture(PATHMOOR_BIN, "Pathmoor!", 70)
    {
        const std::string file = ::testing::TempDir() + "picture-e2e.pathmoor";
        // Start at (0, 0), target at (2, 2), the middle cell blocked.
        std::ofstream(file) << "pathmoor scenario 1\nS..\n.#.\n..T\n";
        args_ = {file};
        file_ = file;
    }
    std::string file_;
};

TEST_F(PathmoorPicture, F12InTheEditorAndInAViewerAtItsStep)
{
    expect_picture(main_window_, "pathmoor", "pathmoor-editor-1.png");
    x_->tap_key(XK_Return);
    const Window viewer = new_window({main_window_});
    ASSERT_NE(viewer, 0UL) << "no viewer opened";
    // Keys go to the focused window; sent too early, Space would not reach the viewer.
    ASSERT_TRUE(x_->wait_focused(viewer));
    x_->tap_key(XK_space);
    // A straight step from the start leaves offsets of 1 and 2 to the target: H = sqrt(5) =
    // 2.23607, and F = 1 + 2.23607. Seeing the lines also shows that the step was taken before the
    // picture.
    expect_lines({"not in open list", "G H F = 1 2.23607 3.23607"});
    x_->tap_key(XK_c); // the counters panel: text on the picture too
    expect_picture(viewer, "pathmoor", "pathmoor-w1-step1.png");
    x_->request_close(viewer);
}

TEST_F(PathmoorPicture, PngIsEachViewersFinalFrame)
{
    x_->tap_key(XK_Return);
    std::vector<Window> seen{main_window_};
    // One --png base name, "run", yields a file for each search, listed here in the order their
    // viewers open.
    for (const char* name : {"run-w1.png", "run-w10.png"}) {
        const Window viewer = new_window(seen);
        ASSERT_NE(viewer, 0UL) << "no viewer opened";
        ASSERT_TRUE(x_->wait_focused(viewer));
        // The headless picture is of the finished search, so the viewer has to be at its end as
        // well.
        x_->tap_key(XK_End);
        expect_pixels(viewer, {{2, 30, YELLOW, "the path's frame on the start"}});
        expect_headless_picture(viewer, {"--trace", file_, "--png", "run"}, name);
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer));
        // Closed viewers stay on the list, so new_window cannot take an old one for the next.
        seen.push_back(viewer);
    }
}

} // namespace
