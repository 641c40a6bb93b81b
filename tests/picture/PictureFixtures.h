// Small JPEG and GIF files made in memory with libjpeg and giflib, so the tests need no
// binary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TJpegFixtureColour { Rgb, Grey, Cmyk };

// A JPEG of one flat colour (red, green, blue; CMYK is derived from it).
std::vector<std::uint8_t> MakeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   TJpegFixtureColour colour = TJpegFixtureColour::Rgb,
                                   bool progressive = false);

// A GIF with a four-colour palette (black, red, green, blue); pixel (x, y) takes index (x + y) % 4.
// transparent: palette index drawn as transparent, or -1; the image is placed at (left, top)
// on a logical screen of screenW x screenH.
std::vector<std::uint8_t> MakeGif(int width, int height, int transparent = -1, bool interlaced = false,
                                  int screenW = 0, int screenH = 0, int left = 0, int top = 0);

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
