// TPicture: a JPEG or GIF picture as loaded from a file, a stream or a blob. It keeps the bytes
// it was loaded from, so that it can save itself as a file of its kind, and gives their decoded
// RGBA image (decoded when first asked for). Loading fails with EPictureError on anything that
// is not a decodable picture: every byte of it is decoded once on loading.
//
// TPictureSource: the picture as loaded, without its pixels: what a generated page keeps, so
// that a document of hundreds of scanned pages holds their files, not their decoded images
// (a scanned A4 page at 300 per inch is 35 MB decoded). It decodes again when the page is
// drawn, a JPEG reduced to the size it is drawn at.
#pragma once

#include "platform/picture/RgbaImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TPictureKind { Jpeg, Gif };

class TPictureSource : public std::enable_shared_from_this<TPictureSource> {
public:
    TPictureSource(TPictureKind kind, std::vector<std::uint8_t> bytes, int width, int height);
    TPictureKind Kind() const { return FKind; }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    // The full size in pixels.
    const int Width, Height;
    // A JPEG has no transparency; a GIF may have.
    bool Opaque() const { return FKind == TPictureKind::Jpeg; }
    // The pixels again, at least minWidth x minHeight where that is less than the full size and
    // the kind can decode smaller (a JPEG, by halvings of its size); else at full size. The bytes
    // decoded once already, so a failure here (EPictureError) means memory ran out.
    TRgbaImage Decode(int minWidth = 0, int minHeight = 0) const;
    // What a page keeps to draw the picture at minWidth x minHeight pixels: this source, or,
    // for a JPEG at least twice that size each way, a JPEG of it reduced by halvings to no less
    // than that size (made once per size and kept with this source).
    std::shared_ptr<const TPictureSource> ReducedFor(int minWidth, int minHeight) const;

private:
    TPictureKind FKind;
    std::vector<std::uint8_t> FBytes;
    mutable std::shared_ptr<const TPictureSource> FReduced;
    mutable int FReducedEighths = 8;
};

class TPicture {
public:
    // The kind is told by the signature (FF D8 FF or "GIF"); anything else is refused.
    static TPicture FromBytes(std::vector<std::uint8_t> bytes);
    // The JPEG image object: refuses bytes that are not a JPEG picture, GIFs included.
    static TPicture FromJpegBytes(std::vector<std::uint8_t> bytes);
    static TPicture LoadFromFile(const std::string& path);

    TPictureKind Kind() const { return FSource->Kind(); }
    // ".jpg" or ".gif".
    std::string Extension() const;
    const std::vector<std::uint8_t>& Bytes() const { return FSource->Bytes(); }
    // The picture as loaded, shared: what a page keeps of it.
    std::shared_ptr<const TPictureSource> Source() const { return FSource; }
    const TRgbaImage& Image() const { return *SharedImage(); }
    std::shared_ptr<const TRgbaImage> SharedImage() const;
    int Width() const { return FSource->Width; }
    int Height() const { return FSource->Height; }

    // Writes the bytes the picture was loaded from; throws EPictureError when it cannot.
    void SaveToFile(const std::string& path) const;

private:
    explicit TPicture(std::shared_ptr<const TPictureSource> source,
                      std::shared_ptr<const TRgbaImage> image = {});

    std::shared_ptr<const TPictureSource> FSource;
    mutable std::shared_ptr<const TRgbaImage> FImage;
};

// Files above this size are refused before they are read.
constexpr std::uintmax_t kPictureMaxFileBytes = 256ull * 1024 * 1024;
