#include "platform/picture/Picture.h"

#include "platform/picture/GifDecode.h"
#include "platform/picture/JpegDecode.h"

#include <filesystem>
#include <fstream>
#include <system_error>

void CheckPictureSize(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) throw EPictureError("picture has no pixels");
    if (width > kPictureMaxSide || height > kPictureMaxSide || width * height > kPictureMaxPixels)
        throw EPictureError("picture too large");
}

TPicture::TPicture(TPictureKind kind, std::vector<std::uint8_t> bytes, TRgbaImage image)
    : FKind(kind), FBytes(std::move(bytes)), FImage(std::make_shared<const TRgbaImage>(std::move(image))) {}

TPicture TPicture::FromBytes(std::vector<std::uint8_t> bytes) {
    if (HasJpegSignature(bytes)) return FromJpegBytes(std::move(bytes));
    if (HasGifSignature(bytes)) {
        TRgbaImage image = DecodeGif(bytes);
        return TPicture(TPictureKind::Gif, std::move(bytes), std::move(image));
    }
    throw EPictureError("not a JPEG or GIF picture");
}

TPicture TPicture::FromJpegBytes(std::vector<std::uint8_t> bytes) {
    TRgbaImage image = DecodeJpeg(bytes);
    return TPicture(TPictureKind::Jpeg, std::move(bytes), std::move(image));
}

TPicture TPicture::LoadFromFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw EPictureError("cannot open picture file " + path);
    if (size > kPictureMaxFileBytes) throw EPictureError("picture file too large: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EPictureError("cannot open picture file " + path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw EPictureError("cannot read picture file " + path);
    return FromBytes(std::move(bytes));
}

std::string TPicture::Extension() const {
    return FKind == TPictureKind::Jpeg ? ".jpg" : ".gif";
}

void TPicture::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(FBytes.data()), static_cast<std::streamsize>(FBytes.size()));
    out.close();
    if (!out) throw EPictureError("cannot write picture file " + path);
}
