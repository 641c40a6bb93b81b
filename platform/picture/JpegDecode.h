// JPEG decoding through libjpeg, at full size or reduced inside the decoder, and encoding (for
// pictures a page keeps reduced). Any malformed or truncated-beyond-repair input ends in an
// EPictureError (libjpeg's fatal errors are caught through its error manager); nothing aborts.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// True when the bytes begin with the JPEG start-of-image signature FF D8 FF.
bool HasJpegSignature(std::span<const std::uint8_t> bytes);

// Decodes a baseline or progressive JPEG (grey, YCbCr, RGB, CMYK or YCCK) to RGBA.
TRgbaImage DecodeJpeg(std::span<const std::uint8_t> bytes);

// Decodes at `eighths` eighths of the picture's size (1, 2, 4 or 8), rounded up; the full size is
// returned through fullWidth and fullHeight. Every byte of the scan is read whatever the size,
// so a reduced decoding refuses what a full one would.
TRgbaImage DecodeJpegAtEighths(std::span<const std::uint8_t> bytes, int eighths, int& fullWidth,
                               int& fullHeight);

// The fewest eighths (1, 2, 4 or 8) of a picture of that size that are at least minWidth x
// minHeight pixels.
int JpegReductionEighths(int fullWidth, int fullHeight, int minWidth, int minHeight);

// A baseline JPEG of the picture (its alpha dropped) at a quality of 1 to 100.
std::vector<std::uint8_t> EncodeJpeg(const TRgbaImage& image, int quality);
