// Pictures decoded by Qt's image reader (JPEG, PNG, BMP and the other formats it knows), to
// the RGBA image type of the pictures stand-in; the workbook engine's picture bitmaps use it.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstdint>
#include <span>

// The first image of a picture file's bytes; an empty image when Qt cannot read them.
TRgbaImage DecodeImageWithQt(std::span<const std::uint8_t> file);
