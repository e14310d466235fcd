/*
 * Draws a frame into an off-screen texture, encodes it as a PNG with zlib and writes it to a file.
 * save_frame_picture runs that whole path through draw_off_screen and save_new_picture, and ends
 * early when there is no image. save_picture and save_new_picture differ in where the encoded
 * bytes go: to files::replace_file along with PNG_HEADER, or to files::create_file. Failures come
 * back as false or nullopt, and the functions that take err also write one line there.
 */
#include "frame/frame_picture.hpp"

#include "files/atomic_save.hpp"
#include "window_system/window_system.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>
#include <zlib.h>

namespace grid {

namespace {

using Bytes = std::vector<unsigned char>;

// PNG stores integers with the most significant byte first: 800 (0x320) becomes 00 00 03 20.
void put_u32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xffU));
}

// A PNG chunk: its length, its type and data, and their CRC.
void put_chunk(Bytes& out, std::string_view type, const Bytes& data)
{
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const std::size_t begin = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), out.data() + begin, static_cast<uInt>(out.size() - begin));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

// The rows, each behind its filter byte (0: none), deflated.
Bytes deflated_rows(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    Bytes rows;
    // A row takes one filter byte and three bytes a pixel, so an image 4 wide and 2 high needs 2 *
    // 13 = 26 bytes.
    rows.reserve(static_cast<std::size_t>(size.y) * (1 + std::size_t{3} * size.x));
    const std::uint8_t* pixels = image.getPixelsPtr();
    for (unsigned y = 0; y < size.y; ++y) {
        rows.push_back(0);
        for (unsigned x = 0; x < size.x; ++x) {
            const std::uint8_t* pixel = pixels + (std::size_t{y} * size.x + x) * 4;
            // SFML's pixels are RGBA; the alpha byte is left out to match the RGB color type in
            // the header.
            rows.insert(rows.end(), pixel, pixel + 3);
        }
    }
    // compressBound gives the worst case for the buffer; compress2 then overwrites packed_size
    // with the length it used, and the buffer is cut to that.
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packed_size);
    compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), 6);
    packed.resize(packed_size);
    return packed;
}

} // namespace

std::optional<sf::Image> draw_off_screen(sf::Vector2u size, const FrameDrawing& draw)
{
    sf::RenderTexture target;
    if (size.x == 0 || size.y == 0 || !target.create(size.x, size.y))
        return std::nullopt;
    draw(target);
    // The texture is complete only after display, so this must come before the copy.
    target.display();
    return target.getTexture().copyToImage();
}

std::string png_bytes(const sf::Image& image)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put_u32(header, image.getSize().x);
    put_u32(header, image.getSize().y);
    // 8 bits per channel, RGB, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", deflated_rows(image));
    // Empty data still makes a full chunk: a length of 0, the type, and a CRC over the type alone.
    put_chunk(out, "IEND", {});
    return {out.begin(), out.end()};
}

bool can_draw_pictures(std::string_view program, const std::string& name, std::ostream& err)
{
    // Takes whatever display_reachable writes, so that err gets only the message below.
    std::ostringstream unused;
    if (display_reachable(std::string(program), unused))
        return true;
    const char* display = std::getenv("DISPLAY");
    err << program << ": " << name << ": not drawn: drawing needs an X display, though no window "
        << "opens, and "
        << (display == nullptr || *display == '\0'
                ? std::string("DISPLAY is not set")
                : "the X display '" + std::string(display) + "' named by DISPLAY cannot be opened")
        << std::endl;
    return false;
}

bool save_picture(std::string_view program, const sf::Image& image, const std::string& path,
                  std::ostream& err)
{
    if (const auto error = files::replace_file(path, png_bytes(image), PNG_HEADER)) {
        err << program << ": " << *error << std::endl;
        return false;
    }
    return true;
}

std::string numbered_picture_name(const std::string& stem)
{
    // Counts up to the first free number: with stem-1.png and stem-2.png taken, the result is
    // stem-3.png.
    for (int n = 1;; ++n) {
        std::string name = stem + "-" + std::to_string(n) + ".png";
        if (!files::name_taken(name))
            return name;
    }
}

bool save_new_picture(std::string_view program, const sf::Image& image, const std::string& name,
                      std::ostream& err)
{
    if (const auto error = files::create_file(name, png_bytes(image))) {
        err << program << ": " << *error << std::endl;
        return false;
    }
    err << program << ": saved " << name << std::endl;
    return true;
}

bool save_frame_picture(std::string_view program, sf::Vector2u size, const FrameDrawing& draw,
                        const std::string& name, std::ostream& err)
{
    const auto image = draw_off_screen(size, draw);
    if (!image) {
        err << program << ": " << name << ": not saved: no off-screen frame of " << size.x << " x "
            << size.y << " pixels" << std::endl;
        return false;
    }
    return save_new_picture(program, *image, name, err);
}

} // namespace grid
