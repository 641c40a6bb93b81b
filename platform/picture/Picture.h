// TPicture: a JPEG or GIF picture as loaded from a file, a stream or a blob. It keeps the bytes
// it was loaded from, so that it can save itself as a file of its kind, and their decoded
// RGBA image. Loading fails with EPictureError on anything that is not a decodable picture.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

enum class TPictureKind { Jpeg, Gif };

class TPicture {
public:
    // The kind is told by the signature (FF D8 FF or "GIF"); anything else is refused.
    static TPicture FromBytes(std::vector<std::uint8_t> bytes);
    // The JPEG image object: refuses bytes that are not a JPEG picture, GIFs included.
    static TPicture FromJpegBytes(std::vector<std::uint8_t> bytes);
    static TPicture LoadFromFile(const std::string& path);

    TPictureKind Kind() const { return FKind; }
    // ".jpg" or ".gif".
    std::string Extension() const;
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    const TRgbaImage& Image() const { return *FImage; }
    std::shared_ptr<const TRgbaImage> SharedImage() const { return FImage; }
    int Width() const { return FImage->Width; }
    int Height() const { return FImage->Height; }

    // Writes the bytes the picture was loaded from; throws EPictureError when it cannot.
    void SaveToFile(const std::string& path) const;

private:
    TPicture(TPictureKind kind, std::vector<std::uint8_t> bytes, TRgbaImage image);

    TPictureKind FKind;
    std::vector<std::uint8_t> FBytes;
    std::shared_ptr<const TRgbaImage> FImage;
};

// Files above this size are refused before they are read.
constexpr std::uintmax_t kPictureMaxFileBytes = 256ull * 1024 * 1024;
