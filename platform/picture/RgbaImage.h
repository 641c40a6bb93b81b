// TRgbaImage: a decoded picture, 8-bit red, green, blue and alpha per pixel, rows top to bottom.
// Every decoder of the pictures stand-in produces this one type; the report pack draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Every failure to read or decode a picture; the message says what was wrong.
class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // Width * Height * 4 bytes

    bool Empty() const { return Width <= 0 || Height <= 0; }
    const std::uint8_t* Pixel(int x, int y) const {
        return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * 4;
    }
};

// Decoders refuse pictures above these sizes before allocating anything for them: a header
// can claim any size, and a scanned A4 page at 300 dpi (2480 x 3508) is far below them.
constexpr int kPictureMaxSide = 30000;
constexpr std::int64_t kPictureMaxPixels = 64LL * 1024 * 1024;

// Throws EPictureError when a picture of that size may not be decoded.
void CheckPictureSize(std::int64_t width, std::int64_t height);
