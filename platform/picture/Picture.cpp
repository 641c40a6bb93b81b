/*
 * Loads and keeps JPEG and GIF pictures. A TPictureSource holds the file bytes and full size and
 * decodes on request, with a JPEG reduced by halvings inside libjpeg. TPicture shares a source and
 * decodes the full image lazily, caching it. Loading validates the picture up front: a GIF is
 * decoded in full and its image kept, while a JPEG is decoded at an eighth of its size only to
 * check every byte and learn its dimensions.
 */
#include "platform/picture/Picture.h"

#include "platform/picture/GifDecode.h"
#include "platform/picture/JpegDecode.h"

#include <filesystem>
#include <fstream>
#include <system_error>

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) throw EPictureError("picture has no pixels");
    // Each side is bounded before the product is taken, so the product never exceeds 30000 * 30000
    // and fits in int64.
    if (width > kPictureMaxSide || height > kPictureMaxSide || width * height > kPictureMaxPixels)
        throw EPictureError("picture too large");
}

TPictureSource::TPictureSource(TPictureKind kind, std::vector<std::uint8_t> bytes, int width, int height)
    : Width(width), Height(height), FKind(kind), FBytes(std::move(bytes)) {}

TRgbaImage TPictureSource::Decode(int minWidth, int minHeight) const {
    if (FKind == TPictureKind::Gif) return DecodeGif(FBytes);
    const int eighths =
        minWidth <= 0 || minHeight <= 0 ? 8 : JpegReductionEighths(Width, Height, minWidth, minHeight);
    int width = 0, height = 0;
    return DecodeJpegAtEighths(FBytes, eighths, width, height);
}

std::shared_ptr<const TPictureSource> TPictureSource::ReducedFor(int minWidth, int minHeight) const {
    // GIFs, and requests without a minimum, always use this source.
    if (FKind != TPictureKind::Jpeg || minWidth <= 0 || minHeight <= 0) return shared_from_this();
    // Example: for a 4000 x 3000 JPEG drawn at 900 x 600, one eighth gives 500 wide, which is too
    // small, and two eighths give 1000 x 750, so eighths is 2.
    const int eighths = JpegReductionEighths(Width, Height, minWidth, minHeight);
    if (eighths == 8) return shared_from_this();
    // Only one reduced copy is kept; asking for a different reduction replaces it.
    if (!FReduced || FReducedEighths != eighths) {
        int width = 0, height = 0;
        const TRgbaImage reduced = DecodeJpegAtEighths(FBytes, eighths, width, height);
        // The reduced pixels are re-encoded at quality 90, so the page holds a smaller JPEG rather
        // than decoded pixels. The new source records the reduced size.
        FReduced = std::make_shared<const TPictureSource>(TPictureKind::Jpeg, EncodeJpeg(reduced, 90),
                                                          reduced.Width, reduced.Height);
        FReducedEighths = eighths;
    }
    return FReduced;
}

TPicture::TPicture(std::shared_ptr<const TPictureSource> source, std::shared_ptr<const TRgbaImage> image)
    : FSource(std::move(source)), FImage(std::move(image)) {}

std::shared_ptr<const TRgbaImage> TPicture::SharedImage() const {
    // Decoded at full size on first use and shared afterwards; const callers fill the mutable
    // cache.
    if (!FImage) FImage = std::make_shared<const TRgbaImage>(FSource->Decode());
    return FImage;
}

TPicture TPicture::FromBytes(std::vector<std::uint8_t> bytes) {
    if (HasJpegSignature(bytes)) return FromJpegBytes(std::move(bytes));
    if (HasGifSignature(bytes)) {
        // The GIF is decoded once here; its image both validates the file and is kept, so it is
        // not decoded again.
        TRgbaImage image = DecodeGif(bytes);
        const int width = image.Width, height = image.Height;
        return TPicture(
            std::make_shared<const TPictureSource>(TPictureKind::Gif, std::move(bytes), width, height),
            std::make_shared<const TRgbaImage>(std::move(image)));
    }
    throw EPictureError("not a JPEG or GIF picture");
}

TPicture TPicture::FromJpegBytes(std::vector<std::uint8_t> bytes) {
    // Every byte is decoded, at an eighth of the size: the pixels are made when asked for.
    int width = 0, height = 0;
    // The image is discarded; the call only throws on bad bytes and returns the full size through
    // width and height.
    DecodeJpegAtEighths(bytes, 1, width, height);
    return TPicture(
        std::make_shared<const TPictureSource>(TPictureKind::Jpeg, std::move(bytes), width, height));
}

TPicture TPicture::LoadFromFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw EPictureError("cannot open picture file " + path);
    // The size is checked before the buffer is allocated.
    if (size > kPictureMaxFileBytes) throw EPictureError("picture file too large: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EPictureError("cannot open picture file " + path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read, for example from a file that shrank after file_size, is refused.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw EPictureError("cannot read picture file " + path);
    return FromBytes(std::move(bytes));
}

std::string TPicture::Extension() const {
    // Any kind other than Jpeg is a GIF.
    return Kind() == TPictureKind::Jpeg ? ".jpg" : ".gif";
}

void TPicture::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::vector<std::uint8_t>& bytes = Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failed open leaves the stream failed, so this single check also covers a file that could
    // not be created.
    if (!out) throw EPictureError("cannot write picture file " + path);
}
