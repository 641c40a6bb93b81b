// Pictures and sheet pictures; see Pictures.h.
#include "Pictures.h"

#include "LittleEndian.h"
#include "XLSTypes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::xls {

// The codes do not follow the enum's order: ptWMF is declared before ptEMF yet gets 3. Both
// undefined kinds fall to 0.
uint8_t BlipKind(TPictureType type) {
    switch (type) {
    case TPictureType::ptEMF:
        return 2;
    case TPictureType::ptWMF:
        return 3;
    case TPictureType::ptPICT:
        return 4;
    case TPictureType::ptJPEG:
        return 5;
    case TPictureType::ptPNG:
        return 6;
    case TPictureType::ptDIB:
        return 7;
    default:
        return 0;
    }
}

namespace {

// Only ASCII A to Z change, so UTF-8 bytes pass through, and the file-name matching below ignores
// case for ASCII letters only.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// JPEG and PNG store their sizes big-endian, unlike the bitmap header read with Get32. Callers
// must check that the bytes lie in range.
uint16_t Big16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
uint32_t Big32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be read is reported after the handle is closed, and ferror tells a read
    // error apart from a normal end of file.
    if (!f) throw EXLSError("Cannot open file \"" + path + "\": " + std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t block[8224];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        bytes.insert(bytes.end(), block, block + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw EXLSError("Cannot read file \"" + path + "\"");
    return bytes;
}

// Width and height of a JPEG from its first start-of-frame marker.
bool JpegSize(std::span<const uint8_t> b, int& width, int& height) {
    // The data must open with the two-byte start-of-image marker. Any other start returns false
    // without touching width and height.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t pos = 2;
    while (pos + 4 <= b.size()) {
        // A byte other than 0xFF where a marker should stand ends the search.
        if (b[pos] != 0xFF) return false;
        const uint8_t marker = b[pos + 1];
        // Repeated 0xFF bytes are fill before a marker, so they are skipped one at a time.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // The segment length counts its own two bytes but not the two marker bytes. That is why
        // the next marker lies at pos + 2 + length.
        const size_t length = Big16(&b[pos + 2]);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker and length come a precision byte, the height at pos + 5 and the
            // width at pos + 7. Nine bytes must be present.
            if (pos + 9 > b.size()) return false;
            height = Big16(&b[pos + 5]);
            width = Big16(&b[pos + 7]);
            return true;
        }
        pos += 2 + length;
    }
    return false;
}

} // namespace

void TXLSPicture::SetFilename(const std::string& fileName) {
    // The cached image is dropped even when the name is later rejected.
    FBitmap.reset();
    if (fileName.empty()) {
        DeleteTemporaryFile();
        FFilename.clear();
        FSize = 0;
        FOwnsFile = FBmpFile = false;
        PictureType = TPictureType::ptUndefined;
        return;
    }
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EXLSError("Can not find file \"" + fileName + "\"");
    // Searching for the last dot or slash keeps a dot in a folder name out of the extension.
    // "/a.b/pic" yields "" and is rejected, while "Photo.JPG" yields "jpg".
    const size_t dot = fileName.find_last_of("./");
    const std::string extension =
        dot == std::string::npos || fileName[dot] != '.' ? "" : LowerAscii(fileName.substr(dot + 1));
    TPictureType type;
    if (extension == "jpg" || extension == "jpeg")
        type = TPictureType::ptJPEG;
    else if (extension == "png")
        type = TPictureType::ptPNG;
    else if (extension == "bmp")
        type = TPictureType::ptDIB;
    else
        throw EXLSError("Unknown picture file type \"" + extension + "\"");
    // The old file or memory is replaced only after the kind is known, so a rejected name leaves
    // them as they were.
    DeleteTemporaryFile();
    FMemory.reset();
    FFilename = fileName;
    FOwnsFile = false;
    PictureType = type;
    FBmpFile = type == TPictureType::ptDIB;
    const auto length = static_cast<uint64_t>(info.st_size);
    // For a .bmp file the 14 header bytes are not counted. A file shorter than that counts 0.
    FSize = static_cast<uint32_t>(FBmpFile ? (length > 14 ? length - 14 : 0) : length);
}

uint32_t TXLSPicture::Size() const {
    // Bytes held in memory take precedence over the size recorded for a file.
    return FMemory ? static_cast<uint32_t>(FMemory->size()) : FSize;
}

std::vector<uint8_t> TXLSPicture::Data() const {
    if (FMemory) return *FMemory;
    if (FFilename.empty()) return {};
    // The file is read again on every call and nothing is kept. Read errors reach the caller as
    // EXLSError.
    std::vector<uint8_t> bytes = ReadWholeFile(FFilename);
    if (FBmpFile) bytes.erase(bytes.begin(), bytes.begin() + std::min<size_t>(14, bytes.size()));
    return bytes;
}

void TXLSPicture::SetMemory(std::vector<uint8_t> bytes) {
    FBitmap.reset();
    DeleteTemporaryFile();
    FFilename.clear();
    FOwnsFile = FBmpFile = false;
    // PictureType is left as it was, so the caller sets the kind. Copies of the picture share
    // these bytes through the shared pointer.
    FMemory = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

void TXLSPicture::SetTemporaryFile(const std::string& fileName, uint32_t size) {
    FBitmap.reset();
    FMemory.reset();
    FFilename = fileName;
    FSize = size;
    FOwnsFile = true;
    // PictureType must already be set before this call, because FBmpFile is taken from it at this
    // moment.
    FBmpFile = PictureType == TPictureType::ptDIB;
}

void TXLSPicture::DeleteTemporaryFile() {
    if (FOwnsFile && FFilename.size() > 4) ::unlink(FFilename.c_str());
    // The name stays and only ownership is cleared, so a second call does not unlink the file
    // again.
    FOwnsFile = false;
}

bool TXLSPicture::ImageSize(int& width, int& height) const {
    std::vector<uint8_t> bytes;
    try {
        bytes = Data();
    } catch (const EXLSError&) {
        // A missing or unreadable file gives false instead of an exception.
        return false;
    }
    const std::span<const uint8_t> b(bytes);
    switch (PictureType) {
    case TPictureType::ptJPEG:
        return JpegSize(b, width, height);
    case TPictureType::ptPNG:
        // Only two signature bytes are checked. The first chunk's width and height sit at offsets
        // 16 and 20.
        if (b.size() < 24 || b[0] != 0x89 || b[1] != 'P') return false;
        width = static_cast<int>(Big32(&b[16]));
        height = static_cast<int>(Big32(&b[20]));
        return width > 0 && height > 0;
    case TPictureType::ptDIB:
        // The bitmap information header: its size, then width and height (negative: top-down).
        if (b.size() < 12) return false;
        // The most negative height has no positive counterpart: it is no size.
        width = static_cast<int32_t>(Get32(&b[4]));
        height = static_cast<int32_t>(Get32(&b[8]));
        if (height == std::numeric_limits<int32_t>::min()) return false;
        // A top-down bitmap of height -100 reports 100.
        height = std::abs(height);
        return width > 0 && height > 0;
    default:
        return false;
    }
}

TXLSPicture& TXLSPictures::Add() {
    uint32_t next = 0;
    for (const auto& item : FItems)
        next = std::max(next, item->PictureNumber);
    // Emplace gives the new picture number FSequence + 1. The loop ran before it, so only older
    // pictures count. Example: numbers 1 and 7 with FSequence 2 give 3 from the constructor,
    // raised to 8.
    TXLSPicture& picture = Emplace(FSequence++);
    picture.PictureNumber = std::max(picture.PictureNumber, next + 1);
    return picture;
}

TXLSPicture* TXLSPictures::FindByNumber(uint32_t number) {
    for (auto& item : FItems)
        if (item->PictureNumber == number) return item.get();
    // The first picture with that number wins; none gives nullptr.
    return nullptr;
}

void TXLSPictures::Clear(bool deleteTempFiles) {
    if (deleteTempFiles)
        for (auto& item : FItems)
            item->DeleteTemporaryFile();
    // Without the flag, owned temporary files stay on disk.
    TItemList<TXLSPicture>::Clear();
}

TSheetPicture::~TSheetPicture() {
    // The count is only lowered while above zero, so it never wraps.
    if (FPicture && FPicture->UseCount > 0) --FPicture->UseCount;
}

void TSheetPicture::SetPicture(TXLSPicture* picture) {
    // Passing the picture already bound lowers and then raises its count, leaving it unchanged. A
    // null picture keeps the old name.
    if (FPicture && FPicture->UseCount > 0) --FPicture->UseCount;
    FPicture = picture;
    if (FPicture) {
        ++FPicture->UseCount;
        FPictureName = FPicture->Filename();
    }
}

void TSheetPicture::SetPictureName(const std::string& fileName) {
    if (FPicture && FPicture->UseCount > 0) --FPicture->UseCount;
    FPicture = nullptr;
    FPictureName = fileName;
    const std::string wanted = LowerAscii(fileName);
    // The name is kept even without a match, and the first match wins. An empty name matches a
    // picture with no file name, such as one held in memory.
    for (int i = 0; i < FPictures.Count(); ++i) {
        TXLSPicture& p = FPictures.Items(i);
        if (LowerAscii(p.Filename()) == wanted) {
            FPicture = &p;
            ++p.UseCount;
            return;
        }
    }
}

void TSheetPicture::SetZoom(int zoom) {
    // The check comes before the store, so a bad value changes nothing.
    if (zoom < 1 || zoom > 999) throw EXLSError("Value can be between 1% - 999%");
    FZoom = zoom;
}

void TSheetPicture::SetCol(int col) {
    Col1 = col;
    // Example: Col1 3, Col2 4, then SetCol(5) moves Col2 to 7, while SetCol(1) leaves Col2 at 4.
    if (col >= Col2) Col2 = col + 2;
}

void TSheetPicture::SetRow(int row) {
    Row1 = row;
    if (row >= Row2) Row2 = row + 2;
}

void TSheetPictures::Clear(bool detach) {
    if (detach)
        for (auto& item : FItems)
            item->Detach();
    TItemList<TSheetPicture>::Clear();
}

std::string WriteTemporaryFile(const std::string& extension, std::span<const uint8_t> header,
                               std::span<const uint8_t> bytes) {
    const char* folder = std::getenv("TMPDIR");
    std::string name =
        (folder && *folder ? std::string(folder) : std::string("/tmp")) + "/XLSXXXXXX." + extension;
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    // mkstemps rewrites the buffer in place, so it needs the writable, terminated copy. The suffix
    // length counts the extension plus its dot, leaving the six X before it to be replaced. For
    // "png" the suffix is 4.
    const int fd = ::mkstemps(path.data(), static_cast<int>(extension.size() + 1));
    if (fd < 0)
        throw EXLSError("Cannot create a temporary picture file: " + std::string(std::strerror(errno)));
    // The name is taken back from the buffer so it holds the characters mkstemps chose.
    name.assign(path.data());
    const auto put = [&](std::span<const uint8_t> part) {
        size_t done = 0;
        while (done < part.size()) {
            const ssize_t n = ::write(fd, part.data() + done, part.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // A write of zero bytes counts as failure, so the loop cannot spin forever. An
            // interrupted write is retried.
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
    // The body is written only when the header went through.
    const bool written = put(header) && put(bytes);
    // The close result is checked because a write error can first show up there. A failed file is
    // unlinked before raising.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(name.c_str());
        throw EXLSError("Cannot write the temporary picture file \"" + name + "\"");
    }
    return name;
}

namespace {

TPictureDecoder& InstalledDecoder() {
    // A function-local static is built on first use and stays an empty function until
    // SetPictureDecoder is called.
    static TPictureDecoder decoder;
    return decoder;
}

// A bitmap's data is a DIB: its header and colours without the 14-byte file header a .bmp
// file starts with, which decoders need to find the pixels.
std::vector<uint8_t> BmpFileOfDib(const std::vector<uint8_t>& dib) {
    if (dib.size() < 12) return {};
    const uint32_t headerSize = Get32(dib.data());
    uint64_t colours = 0, entry = 4, masks = 0;
    if (headerSize == 12) {
        const uint16_t bits = Get16(dib.data() + 10);
        entry = 3;
        // A 12-byte header keeps its bit count at offset 10, and palette entries are 3 bytes.
        // Above 8 bits there is no palette.
        colours = bits <= 8 ? (1u << bits) : 0;
    } else if (headerSize >= 40 && dib.size() >= 40) {
        const uint16_t bits = Get16(dib.data() + 14);
        const uint32_t compression = Get32(dib.data() + 16), used = Get32(dib.data() + 32);
        colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
        // Only a 40-byte header with compression 3 or 6 has separate masks after it: three or four
        // 4-byte values. Example: an 8-bit 40-byte header with 0 colours used gives 256 entries
        // and an offset of 14 + 40 + 1024 = 1078.
        if (headerSize == 40 && (compression == 3 || compression == 6)) masks = compression == 3 ? 12 : 16;
    } else {
        return {};
    }
    const uint64_t offset = 14 + headerSize + masks + colours * entry;
    const uint64_t size = 14 + dib.size();
    // The arithmetic is 64-bit so a large colour count cannot wrap. An offset past the end, or a
    // size beyond 32 bits, gives an empty result, and Bitmap then skips decoding.
    if (offset > size || size > 0xFFFFFFFFu) return {};
    std::vector<uint8_t> file(14);
    file[0] = 'B', file[1] = 'M';
    Put32(&file[2], static_cast<uint32_t>(size));
    Put32(&file[10], static_cast<uint32_t>(offset));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace

void SetPictureDecoder(TPictureDecoder decoder) {
    // Pictures that already hold a cached image keep it after the decoder is replaced.
    InstalledDecoder() = std::move(decoder);
}

const TRgbaImage& TXLSPicture::Bitmap() const {
    // An empty result is cached too, so a failed decode is not retried. Only SetFilename,
    // SetMemory and SetTemporaryFile clear the cache.
    if (FBitmap) return *FBitmap;
    TRgbaImage image;
    const TPictureDecoder& decode = InstalledDecoder();
    const bool decodable = PictureType == TPictureType::ptJPEG || PictureType == TPictureType::ptPNG ||
                           PictureType == TPictureType::ptDIB;
    if (decode && decodable) {
        try {
            std::vector<uint8_t> bytes = Data();
            // A DIB gets its 14-byte file header rebuilt, because the decoder expects a whole .bmp
            // file.
            if (PictureType == TPictureType::ptDIB) bytes = BmpFileOfDib(bytes);
            if (!bytes.empty()) image = decode(bytes);
        } catch (const std::exception&) {
            image = {}; // a file gone or unreadable: no image, as for data that does not decode
        }
    }
    FBitmap = std::make_shared<const TRgbaImage>(std::move(image));
    return *FBitmap;
}

} // namespace morvane::xls
