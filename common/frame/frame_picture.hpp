#pragma once

// Pictures of frames: a frame drawn off screen by the same code that draws
// it into a window, so that its pixels are the window's, and written as a
// new PNG file through the save code. F12 asks for one in every window
// (each window's key table binds it), once per press.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace grid {

// What --help says of F12, the picture key of every window's key table. It
// is on no F1 panel, so that the panels show what they always showed.
inline constexpr const char* PICTURE_KEY_HELP =
    "write the window as shown to a new PNG file, named on\nstandard error";

// Draws into a target as into a window of the target's size.
using FrameDrawing = std::function<void(sf::RenderTarget&)>;

// The frame `draw` draws into an off-screen target of `size` pixels, or
// nothing when the graphics driver cannot make one that large.
std::optional<sf::Image> draw_off_screen(sf::Vector2u size, const FrameDrawing& draw);

// `image` as the bytes of a PNG file: 8-bit RGB, the window's colours
// without their alpha, which a window does not show.
std::string png_bytes(const sf::Image& image);

// What a PNG file begins with before its first line end: a save writes
// over no file without it.
inline constexpr std::string_view PNG_HEADER = "\x89PNG";

// Whether frames can be drawn off screen: no window opens, but the
// graphics driver needs the X display. When not, says on `err` in one line
// that `name` was not drawn, and why.
bool can_draw_pictures(std::string_view program, const std::string& name, std::ostream& err);

// Writes `image` to `path`, a new file or a PNG file written over, never a
// file of another kind; a failure is one line on `err`. Returns whether it
// was written.
bool save_picture(std::string_view program, const sf::Image& image, const std::string& path,
                  std::ostream& err);

// The first of STEM-1.png, STEM-2.png, ... that no file has.
std::string numbered_picture_name(const std::string& stem);

// Writes `image` as the new file `name`, never over a file; says on `err`
// "PROGRAM: saved NAME" or, in one line, what failed. Returns whether it
// was written.
bool save_new_picture(std::string_view program, const sf::Image& image, const std::string& name,
                      std::ostream& err);

// Draws the frame off screen at `size` and writes it as save_new_picture
// does; a frame that cannot be drawn is one line on `err` too.
bool save_frame_picture(std::string_view program, sf::Vector2u size, const FrameDrawing& draw,
                        const std::string& name, std::ostream& err);

} // namespace grid
