// GIF decoding with giflib's record-level API, so that every size is checked before anything
// is allocated for it and only the first image is decoded (a file may hold thousands of frames).
#include "platform/picture/GifDecode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <gif_lib.h>

namespace {

// The read cursor over the in-memory bytes that giflib pulls from through GifRead.
struct TGifSource {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos;
};

extern "C" int GifRead(GifFileType* gif, GifByteType* buffer, int count) {
    auto* src = static_cast<TGifSource*>(gif->UserData);
    if (count <= 0) return 0;
    // Near the end, fewer bytes than asked are copied; giflib reports the short read as an error.
    const std::size_t n = std::min(static_cast<std::size_t>(count), src->Size - src->Pos);
    std::memcpy(buffer, src->Data + src->Pos, n);
    src->Pos += n;
    return static_cast<int>(n);
}

// Lets the unique_ptr close the giflib handle on every path out of DecodeGif, exceptions included.
struct TGifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifHandle = std::unique_ptr<GifFileType, TGifCloser>;

[[noreturn]] void Fail(const std::string& what) {
    throw EPictureError("GIF error: " + what);
}

[[noreturn]] void FailGiflib(int code) {
    // GifErrorString may give no text for an unknown code.
    const char* text = GifErrorString(code);
    Fail(text ? text : "unreadable file");
}

struct TGraphicControl {
    // The colour index to leave transparent; -1 means none.
    int Transparent = -1;
};

void ReadExtension(GifFileType* gif, TGraphicControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) FailGiflib(gif->Error);
    // In a graphic control block, block[0] is the length, bit 0 of block[1] is the transparency
    // flag and block[4] is the transparent index. Any other extension leaves the control
    // unchanged.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        control.Transparent = (block[1] & 1) ? block[4] : -1;
    // The remaining sub-blocks must be read so that giflib is positioned at the next record; the
    // loop ends when it returns a null block.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) FailGiflib(gif->Error);
    }
}

// Reads the indices of one image, de-interlacing, into index rows of the image's own size.
std::vector<GifByteType> ReadIndices(GifFileType* gif, int width, int height, bool interlaced) {
    // The size was checked by CheckPictureSize before this allocation.
    std::vector<GifByteType> indices(static_cast<std::size_t>(width) * height);
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) == GIF_ERROR)
            FailGiflib(gif->Error);
    };
    if (interlaced) {
        // GIF interlacing stores rows in four passes. For height 10 the order is 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        static const int start[] = {0, 4, 2, 1};
        static const int step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < height; y += step[pass])
                readRow(y);
    } else {
        for (int y = 0; y < height; ++y)
            readRow(y);
    }
    return indices;
}

} // namespace

bool HasGifSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}

TRgbaImage DecodeGif(std::span<const std::uint8_t> bytes) {
    // Checking the signature first refuses non-GIF bytes before giflib is opened.
    if (!HasGifSignature(bytes)) Fail("not a GIF picture");
    TGifSource source{bytes.data(), bytes.size(), 0};
    int error = 0;
    TGifHandle gif(DGifOpen(&source, GifRead, &error));
    if (!gif) FailGiflib(error);

    TGraphicControl control;
    // Extensions before the first image descriptor are applied; the loop stops at that descriptor,
    // so later frames are never read.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) FailGiflib(gif->Error);
        if (type == TERMINATE_RECORD_TYPE) Fail("no image in the file");
        if (type == EXTENSION_RECORD_TYPE) {
            ReadExtension(gif.get(), control);
            continue;
        }
        // Any record type other than extension, image or terminator is an error.
        if (type != IMAGE_DESC_RECORD_TYPE) Fail("unexpected record");
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) FailGiflib(gif->Error);
        break;
    }

    const GifImageDesc& desc = gif->Image;
    CheckPictureSize(desc.Width, desc.Height);
    // A local colour table takes precedence over the global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) Fail("no colour table");

    // The logical screen frames the image; a screen that is missing or absurd is replaced by
    // the image's own extent.
    int screenW = gif->SWidth, screenH = gif->SHeight;
    if (screenW <= 0 || screenH <= 0 || screenW > kPictureMaxSide || screenH > kPictureMaxSide ||
        static_cast<std::int64_t>(screenW) * screenH > kPictureMaxPixels) {
        screenW = desc.Width;
        screenH = desc.Height;
    }
    const std::vector<GifByteType> indices = ReadIndices(gif.get(), desc.Width, desc.Height, desc.Interlace);

    TRgbaImage image;
    image.Width = screenW;
    image.Height = screenH;
    // Every pixel starts as transparent black, so screen areas outside the image stay transparent.
    image.Pixels.assign(static_cast<std::size_t>(screenW) * screenH * 4, 0);
    const int left = desc.Left, top = desc.Top;
    for (int y = 0; y < desc.Height; ++y) {
        const int sy = top + y;
        // Parts of the image placed outside the screen are clipped.
        if (sy < 0 || sy >= screenH) continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int sx = left + x;
            if (sx < 0 || sx >= screenW) continue;
            const int index = indices[static_cast<std::size_t>(y) * desc.Width + x];
            // Transparent pixels and indices beyond the colour table are skipped and stay alpha 0.
            if (index == control.Transparent || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            std::uint8_t* px = image.Pixels.data() + (static_cast<std::size_t>(sy) * screenW + sx) * 4;
            px[0] = c.Red;
            px[1] = c.Green;
            px[2] = c.Blue;
            px[3] = 255;
        }
    }
    return image;
}
