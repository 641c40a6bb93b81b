// libjpeg reports fatal errors through error_exit, which must not return: ours jumps back to
// the decoding function, which destroys the decompressor and throws. The jump only crosses
// libjpeg's C frames and a function whose locals are plain data, so no destructor is skipped.
#include "platform/picture/JpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace {

struct TJpegErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

// Warnings (a truncated scan, extraneous bytes) are not printed; libjpeg goes on as usual.
extern "C" void JpegOutputMessage(j_common_ptr) {}

struct TJpegState {
    jpeg_decompress_struct Info;
    TJpegErrorManager Error;
};

void CmykToRgba(const JSAMPLE* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        // Adobe writes CMYK inverted: the stored values are already 255 - ink.
        out[0] = static_cast<std::uint8_t>(c * k / 255);
        out[1] = static_cast<std::uint8_t>(m * k / 255);
        out[2] = static_cast<std::uint8_t>(y * k / 255);
        out[3] = 255;
    }
}

// Plain-data locals only between setjmp and the jumps (see the top of the file).
bool DecodeInto(TJpegState& st, const std::uint8_t* data, std::size_t size, TRgbaImage& out,
                std::string& error) {
    jpeg_decompress_struct& info = st.Info;
    info.err = jpeg_std_error(&st.Error.Pub);
    st.Error.Pub.error_exit = JpegErrorExit;
    st.Error.Pub.output_message = JpegOutputMessage;
    st.Error.Message[0] = '\0';
    if (setjmp(st.Error.Jump)) {
        jpeg_destroy_decompress(&info);
        error = st.Error.Message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (static_cast<std::int64_t>(info.image_width) > kPictureMaxSide ||
        static_cast<std::int64_t>(info.image_height) > kPictureMaxSide ||
        static_cast<std::int64_t>(info.image_width) * info.image_height > kPictureMaxPixels) {
        jpeg_destroy_decompress(&info);
        error = "picture too large";
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const JDIMENSION width = info.output_width;
    const JDIMENSION height = info.output_height;
    out.Width = static_cast<int>(width);
    out.Height = static_cast<int>(height);
    out.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               width * info.output_components, 1);
    while (info.output_scanline < height) {
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1) break;
        std::uint8_t* dest = out.Pixels.data() + static_cast<std::size_t>(y) * width * 4;
        if (cmyk)
            CmykToRgba(row[0], dest, width, info.saw_Adobe_marker);
        else
            std::memcpy(dest, row[0], static_cast<std::size_t>(width) * 4);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool HasJpegSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

TRgbaImage DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (!HasJpegSignature(bytes)) throw EPictureError("JPEG error: not a JPEG picture");
    TJpegState state{};
    TRgbaImage image;
    std::string error;
    if (!DecodeInto(state, bytes.data(), bytes.size(), image, error))
        throw EPictureError("JPEG error: " + error);
    return image;
}
