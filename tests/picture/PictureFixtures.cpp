/*
 * Builds small JPEG and GIF files in memory so picture tests can make their own inputs. MakeJpeg
 * drives libjpeg's compressor into a memory destination and writes the same flat-colour scanline
 * for every row. MakeGif drives giflib's encoder through a write callback that appends to a byte
 * vector. Both return the finished bytes by value, which WriteFileBytes can store on disk, and no
 * state is kept between calls.
 */
#include "tests/picture/PictureFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>

std::vector<std::uint8_t> MakeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   TJpegFixtureColour colour, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // With libjpeg's standard error manager a compression error ends the process through its
    // default exit handler; nothing here recovers from one.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows buffer itself and sets size when compression finishes; the
    // buffer is copied and released with free() at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    std::vector<std::uint8_t> pixel;
    switch (colour) {
    case TJpegFixtureColour::Rgb:
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        pixel = {r, g, b};
        break;
    case TJpegFixtureColour::Grey:
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        pixel = {r};
        break;
    case TJpegFixtureColour::Cmyk: {
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        // libjpeg tags CMYK with an Adobe marker, whose files store inverted ink (255 - ink),
        // as the programs that write them do: no black, cyan 255 - r and so on.
        pixel = {r, g, b, 255};
        break;
    }
    }
    // jpeg_set_defaults reads in_color_space and input_components, so both must be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Replaces the default single-scan script with libjpeg's simple progressive script, so
    // decoders must take the multi-scan path.
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Every scanline is identical, so one row of width times components bytes is filled once and
    // reused; for example width 21 in RGB gives 63 bytes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * pixel.size());
    for (int x = 0; x < width; ++x)
        std::memcpy(row.data() + x * pixel.size(), pixel.data(), pixel.size());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

namespace {
// giflib's output callback: UserData is the vector handed to EGifOpen, and returning count reports
// every byte as written.
extern "C" int GifWrite(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}
} // namespace

std::vector<std::uint8_t> MakeGif(int width, int height, int transparent, bool interlaced, int screenW,
                                  int screenH, int left, int top) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) throw std::runtime_error("EGifOpen failed");
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // GIF89a is needed for the graphics control extension that may be written below.
    EGifSetGifVersion(gif, true);
    // A screen size of 0 means the logical screen matches the image; the four-colour global map
    // serves every pixel.
    EGifPutScreenDesc(gif, screenW ? screenW : width, screenH ? screenH : height, 2, 0, map);
    if (transparent >= 0) {
        // Graphics control block: flag 1 sets the transparency bit, the two delay bytes stay 0,
        // and the last byte is the transparent palette index.
        GifByteType ext[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    }
    EGifPutImageDesc(gif, left, top, width, height, interlaced, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    // giflib expects the rows in file order; for an interlaced image that is pass order.
    std::vector<int> order;
    if (interlaced) {
        // The four GIF interlace passes; for height 11 they give rows 0 and 8, then 4, then 2, 6
        // and 10, then 1, 3, 5, 7 and 9.
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < height; y += step[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
    }
    for (int y : order) {
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<GifPixelType>((x + y) % 4);
        EGifPutLine(gif, row.data(), width);
    }
    // Closing writes the GIF trailer through GifWrite and releases gif, so out holds a complete
    // file only after this call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a file that could not be opened or written
    // throws with its path.
    if (!out) throw std::runtime_error("cannot write " + path);
}
