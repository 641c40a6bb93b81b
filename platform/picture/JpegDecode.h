// JPEG decoding through libjpeg. Any malformed or truncated-beyond-repair input ends in an
// EPictureError (libjpeg's fatal errors are caught through its error manager); nothing aborts.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>

// True when the bytes begin with the JPEG start-of-image signature FF D8 FF.
bool HasJpegSignature(std::span<const std::uint8_t> bytes);

// Decodes a baseline or progressive JPEG (grey, YCbCr, RGB, CMYK or YCCK) to RGBA.
TRgbaImage DecodeJpeg(std::span<const std::uint8_t> bytes);
