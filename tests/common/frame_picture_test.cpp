// Pictures of frames as files: the PNG bytes decode to the frame's colours,
// names never reuse a file's, and a failed write is one line.

#include "frame/frame_picture.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(FramePicture, PngBytesDecodeToTheSameColoursWithoutAlpha)
{
    sf::Image frame;
    frame.create(5, 3, sf::Color::Black);
    frame.setPixel(0, 0, sf::Color(255, 0, 0));
    frame.setPixel(4, 2, sf::Color(1, 2, 3));
    frame.setPixel(2, 1, sf::Color(10, 200, 30, 7)); // a window shows no alpha
    const std::string bytes = grid::png_bytes(frame);
    ASSERT_EQ(bytes.rfind(std::string(grid::PNG_HEADER) + "\r\n", 0), 0U);
    sf::Image decoded;
    ASSERT_TRUE(decoded.loadFromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(decoded.getSize(), frame.getSize());
    for (unsigned y = 0; y < 3; ++y) {
        for (unsigned x = 0; x < 5; ++x) {
            sf::Color expected = frame.getPixel(x, y);
            expected.a = 255;
            EXPECT_EQ(decoded.getPixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(FramePicture, NewPicturesTakeTheFirstFreeNumberAndFailuresAreOneLine)
{
    TempFolder folder{"frame-picture"};
    sf::Image frame;
    frame.create(2, 2, sf::Color::Blue);
    std::ostringstream err;
    for (const char* expected : {"shot-1.png", "shot-2.png"}) {
        const std::string name = grid::numbered_picture_name(folder / "shot");
        EXPECT_EQ(name, folder / expected);
        EXPECT_TRUE(grid::save_new_picture("demo", frame, name, err));
    }
    EXPECT_EQ(err.str(), "demo: saved " + (folder / "shot-1.png") + "\ndemo: saved " +
                             (folder / "shot-2.png") + "\n");

    std::ostringstream failed;
    EXPECT_FALSE(grid::save_new_picture("demo", frame, folder / "shot-1.png", failed));
    EXPECT_EQ(failed.str(), "demo: " + (folder / "shot-1.png") + ": cannot save: File exists\n");

    // --png writes over a picture, never over a file of another kind.
    const std::string notes = folder / "notes.png";
    std::ofstream(notes) << "notes\n";
    std::ostringstream refused;
    EXPECT_FALSE(grid::save_picture("demo", frame, notes, refused));
    EXPECT_EQ(refused.str(), "demo: " + notes + ": not saved: the file now holds something else\n");
    EXPECT_TRUE(grid::save_picture("demo", frame, folder / "shot-1.png", refused));
}

} // namespace
