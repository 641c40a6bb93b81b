// libjpeg reports fatal errors through error_exit, which must not return: ours jumps back to
// the decoding function, which destroys the decompressor and throws. The jump only crosses
// libjpeg's C frames and a function whose locals are plain data, so no destructor is skipped.
#include "platform/picture/JpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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
// scaleNum: the output is scaleNum eighths of the picture's size (8: full size); libjpeg then
// does the reduction inside its inverse DCT, which is much cheaper than decoding at full size.
bool DecodeInto(TJpegState& st, const std::uint8_t* data, std::size_t size, int scaleNum, TRgbaImage& out,
                int& fullWidth, int& fullHeight, std::string& error) {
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
    fullWidth = static_cast<int>(info.image_width);
    fullHeight = static_cast<int>(info.image_height);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = static_cast<unsigned int>(scaleNum);
    info.scale_denom = 8;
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
    int width = 0, height = 0;
    return DecodeJpegAtEighths(bytes, 8, width, height);
}

TRgbaImage DecodeJpegAtEighths(std::span<const std::uint8_t> bytes, int eighths, int& fullWidth,
                               int& fullHeight) {
    if (!HasJpegSignature(bytes)) throw EPictureError("JPEG error: not a JPEG picture");
    TJpegState state{};
    TRgbaImage image;
    std::string error;
    if (!DecodeInto(state, bytes.data(), bytes.size(), eighths, image, fullWidth, fullHeight, error))
        throw EPictureError("JPEG error: " + error);
    return image;
}

int JpegReductionEighths(int fullWidth, int fullHeight, int minWidth, int minHeight) {
    // Only the halvings: libjpeg reduces by 1/2, 1/4 and 1/8 in its fast inverse DCTs, while
    // the other eighths take slow ones that cost more than decoding at full size.
    auto scaled = [](int side, int eighths) { return (static_cast<std::int64_t>(side) * eighths + 7) / 8; };
    int eighths = 1;
    while (eighths < 8 && (scaled(fullWidth, eighths) < minWidth || scaled(fullHeight, eighths) < minHeight))
        eighths *= 2;
    return eighths;
}

namespace {

struct TJpegEncodeState {
    jpeg_compress_struct Info;
    TJpegErrorManager Error;
    unsigned char* Buffer;
    unsigned long Size;
};

// Plain-data locals only between setjmp and the jumps (see the top of the file).
bool EncodeInto(TJpegEncodeState& st, const TRgbaImage& image, int quality, std::string& error) {
    jpeg_compress_struct& info = st.Info;
    info.err = jpeg_std_error(&st.Error.Pub);
    st.Error.Pub.error_exit = JpegErrorExit;
    st.Error.Pub.output_message = JpegOutputMessage;
    st.Error.Message[0] = '\0';
    if (setjmp(st.Error.Jump)) {
        jpeg_destroy_compress(&info);
        error = st.Error.Message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &st.Buffer, &st.Size);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row[] = {const_cast<JSAMPLE*>(image.Pixel(0, static_cast<int>(info.next_scanline)))};
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const TRgbaImage& image, int quality) {
    if (image.Empty()) throw EPictureError("JPEG error: no pixels to encode");
    TJpegEncodeState state{};
    std::string error;
    const bool done = EncodeInto(state, image, quality, error);
    std::vector<std::uint8_t> bytes;
    if (done) bytes.assign(state.Buffer, state.Buffer + state.Size);
    std::free(state.Buffer);
    if (!done) throw EPictureError("JPEG error: " + error);
    return bytes;
}
