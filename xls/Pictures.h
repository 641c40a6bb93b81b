// The workbook's pictures and their places on sheets.
//
// TXLSPictures is the picture store: one TXLSPicture per image, its bytes kept in memory or in
// a file (a file the caller names, or a temporary file the reader made). TSheetPicture places
// one picture on a sheet; it is an anchored object. The drawing layer reads both from a
// workbook and writes them back.
//
// A picture keeps its bytes and its kind as read. For JPEG, PNG and bitmap pictures the
// bytes are the image itself (a bitmap without its 14-byte file header); for the two
// metafile kinds they are the metafile header and the metafile data exactly as the file
// held them, so they are written back as they came.
//
// Temporary files are made exclusively (mkstemps, mode 0600) in the temporary folder with
// the prefix "XLS"; the workbook's Clear removes those its pictures own.
#pragma once

#include "AnchorObject.h"
#include "ItemList.h"
#include "platform/picture/RgbaImage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace morvane::xls {

enum class TPictureType : uint8_t { ptUndefined, ptUndefined2, ptWMF, ptEMF, ptPICT, ptJPEG, ptPNG, ptDIB };

// The picture-kind code of the drawing format (BSE, BLIP): EMF 2, WMF 3, PICT 4, JPEG 5,
// PNG 6, DIB 7; 0 for no kind the format stores.
uint8_t BlipKind(TPictureType type);

// Decodes the bytes of a JPEG, PNG or BMP file into an image; an empty image when it cannot.
// The engine has no image decoder of its own: the program's front end installs one (Qt's
// image reader) for TXLSPicture::Bitmap.
using TPictureDecoder = std::function<TRgbaImage(std::span<const uint8_t> file)>;
void SetPictureDecoder(TPictureDecoder decoder);

class TXLSPicture {
public:
    explicit TXLSPicture(int id) : Name("XLSPicture " + std::to_string(id)), PictureNumber(id + 1) {}

    std::string Name;
    // Width and height to show, in pixels; 0 or less: the picture's own size.
    int Width = 0, Height = 0;
    TPictureType PictureType = TPictureType::ptUndefined;
    uint32_t PictureNumber;
    uint32_t UseCount = 0;
    // The identifier the drawing data keeps with the picture (zeros for a picture made here).
    std::array<uint8_t, 16> Identifier{};
    // The resource tag byte stored before a bitmap's bytes.
    uint8_t Tag = 0x4C;
    // The picture record's instance as read (its second-identifier bit cleared), so a JPEG in
    // CMYK keeps its own; 0 for a picture made here, which gets its kind's usual one.
    uint16_t BlipInstance = 0;

    const std::string& Filename() const { return FFilename; }
    // Empty text: no file, size 0, undefined kind. Otherwise the file must exist ("Can not
    // find file "NAME"") and its extension decide the kind: jpg/jpeg, png or bmp ("Unknown
    // picture file type "EXT"").
    void SetFilename(const std::string& fileName);
    // Data length in bytes (a .bmp file without its file header).
    uint32_t Size() const;
    bool InMemory() const { return FMemory != nullptr; }
    bool OwnsFile() const { return FOwnsFile; }

    // The picture's bytes, from memory or from its file.
    std::vector<uint8_t> Data() const;
    // Bytes held in memory.
    void SetMemory(std::vector<uint8_t> bytes);
    // A temporary file the reader made and the picture owns.
    void SetTemporaryFile(const std::string& fileName, uint32_t size);
    // Deletes the owned temporary file (when its name is longer than 4 characters).
    void DeleteTemporaryFile();

    // The image's size in pixels read from its header (JPEG, PNG, bitmap); false when the
    // header gives none.
    bool ImageSize(int& width, int& height) const;

    // The picture as an image at its own size, made once and kept (a copy of the picture
    // shares it). JPEG, PNG and bitmap (DIB) pictures go through the installed decoder;
    // metafiles (no renderer here), other kinds, data that does not decode, or no decoder
    // give an empty image.
    const TRgbaImage& Bitmap() const;

private:
    std::string FFilename;
    uint32_t FSize = 0;
    bool FOwnsFile = false;
    bool FBmpFile = false; // FFilename is a .bmp file: its first 14 bytes are no picture data
    std::shared_ptr<const std::vector<uint8_t>> FMemory;
    mutable std::shared_ptr<const TRgbaImage> FBitmap;
};

class TXLSPictures : public TItemList<TXLSPicture> {
public:
    // A new picture; its number follows every number in use, so no two pictures share one.
    TXLSPicture& Add();
    TXLSPicture* FindByNumber(uint32_t number);
    // Removes every picture; with deleteTempFiles the temporary files they own go too.
    void Clear(bool deleteTempFiles);

private:
    int FSequence = 0;
};

class TSheetPicture : public TAnchorObject {
public:
    TSheetPicture(TXLSPictures& pictures, int id)
        : Name("SheetPicture " + std::to_string(id)), FPictures(pictures) {}
    ~TSheetPicture() override;
    TSheetPicture(const TSheetPicture&) = delete;
    TSheetPicture& operator=(const TSheetPicture&) = delete;

    std::string Name;
    const std::string& PictureName() const { return FPictureName; }
    // Binds the sheet picture to the workbook picture whose file has that name (letter case
    // ignored); no match leaves it without a picture.
    void SetPictureName(const std::string& fileName);
    // Binds it to a picture directly (the reader's way).
    void SetPicture(TXLSPicture* picture);
    TXLSPicture* Picture() const { return FPicture; }

    int Zoom() const { return FZoom; }
    // 1 to 999; any other value raises "Value can be between 1% - 999%" and keeps the old one.
    void SetZoom(int zoom);
    int Col() const { return Col1; }
    int Row() const { return Row1; }
    // The first column; the last one moves to value + 2 when it would not lie after it.
    void SetCol(int col);
    void SetRow(int row);
    // Forgets the picture without touching its use count (the picture store is going).
    void Detach() { FPicture = nullptr; }

private:
    std::string FPictureName;
    int FZoom = 100;
    TXLSPicture* FPicture = nullptr;
    TXLSPictures& FPictures;
};

class TSheetPictures : public TItemList<TSheetPicture> {
public:
    explicit TSheetPictures(TXLSPictures& pictures) : FPictures(pictures) {}
    TSheetPicture& Add() { return Emplace(FPictures, FSequence++); }
    // Removes every sheet picture; with detach their pictures are not told (they are going).
    void Clear(bool detach = false);

private:
    TXLSPictures& FPictures;
    int FSequence = 0;
};

// A new temporary file in the temporary folder ($TMPDIR, else /tmp): created exclusively
// with mode 0600, named "XLS" + six random characters + "." + extension, holding bytes
// (after header, when given). Returns its path; raises when it cannot be made or written.
std::string WriteTemporaryFile(const std::string& extension, std::span<const uint8_t> header,
                               std::span<const uint8_t> bytes);

} // namespace morvane::xls
