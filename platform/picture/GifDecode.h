// GIF decoding through giflib: the first image of the file, composed on its logical screen,
// with the transparent colour of its graphic control block as alpha 0.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>

// True when the bytes begin with "GIF".
bool HasGifSignature(std::span<const std::uint8_t> bytes);

TRgbaImage DecodeGif(std::span<const std::uint8_t> bytes);
