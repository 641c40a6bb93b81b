// Reading drawing records; see MSODrawing.h.
#include "LittleEndian.h"
#include "MSODrawing.h"
#include "XLSText.h"

#include <algorithm>

namespace morvane::xls {

bool TMSORead::Parse(std::span<const uint8_t> data, TAnchorObject& anchor) {
    FAnchor = &anchor;
    size_t pos = 0;
    while (pos < data.size()) {
        if (data.size() - pos < 8) return false;
        THeader h;
        const uint16_t word = Get16(&data[pos]);
        h.Version = word & 0x0F;
        h.Instance = static_cast<uint16_t>(word >> 4);
        h.Type = Get16(&data[pos + 2]);
        h.Length = Get32(&data[pos + 4]);
        if (h.Type < 0xF000 || h.Type > 0xF1FF) return false;
        pos += 8;
        if (h.Version == 0x0F) continue; // a container: its records follow
        const size_t left = data.size() - pos;
        Record(h, data.subspan(pos, std::min<size_t>(h.Length, left)));
        const size_t skip = Skip(h);
        if (skip > left) return false;
        pos += skip;
    }
    return true;
}

void TMSORead::Record(const THeader& h, std::span<const uint8_t>) {
    if (h.Type == mso::Sp) FShapeType = h.Instance;
}

namespace {

// The kind of a stored picture by its record's instance (the bit for a second identifier
// cleared); PICT and unknown kinds are not kept.
TPictureType BlipType(uint16_t instance) {
    switch (instance & ~1u) {
    case 0x3D4:
        return TPictureType::ptEMF;
    case 0x216:
        return TPictureType::ptWMF;
    case 0x46A:
    case 0x6E2:
        return TPictureType::ptJPEG;
    case 0x6E0:
        return TPictureType::ptPNG;
    case 0x7A8:
        return TPictureType::ptDIB;
    default:
        return TPictureType::ptUndefined;
    }
}

bool IsMetafile(TPictureType type) {
    return type == TPictureType::ptEMF || type == TPictureType::ptWMF;
}

} // namespace

void TMSOReadGroup::Record(const THeader& h, std::span<const uint8_t> data) {
    TMSORead::Record(h, data);
    if (h.Type == mso::BSE) {
        ++FBseCount;
        FBseNameLength = data.size() >= 36 ? data[33] : 0;
        return;
    }
    if (h.Type < mso::BlipFirst || h.Type > mso::BlipLast) return;
    const TPictureType type = BlipType(h.Instance);
    if (type == TPictureType::ptUndefined) return;
    // One identifier, or two; bitmaps then have a tag byte. Metafiles keep their header.
    size_t head = (h.Instance & 1) ? 32 : 16;
    if (!IsMetafile(type)) ++head;
    if (data.size() < head || data.size() < h.Length) return; // cut short: no picture
    TXLSPicture picture(0);
    picture.PictureType = type;
    picture.PictureNumber = static_cast<uint32_t>(FBseCount);
    std::copy(data.begin(), data.begin() + 16, picture.Identifier.begin());
    if (!IsMetafile(type)) picture.Tag = data[head - 1];
    if (OnPicture)
        OnPicture(picture,
                  std::vector<uint8_t>(data.begin() + static_cast<std::ptrdiff_t>(head), data.end()));
}

size_t TMSOReadGroup::Skip(const THeader& h) {
    // A BSE holds 36 bytes, its name and then its picture as a record of its own.
    if (h.Type == mso::BSE && h.Length >= 36u + FBseNameLength) return 36u + FBseNameLength;
    return h.Length;
}

bool TMSOReadDrawing::ParseDrawing(std::span<const uint8_t> data, TAnchorObject& anchor) {
    FPictureNumber = -1;
    FPictureName.clear();
    return Parse(data, anchor);
}

void TMSOReadDrawing::Record(const THeader& h, std::span<const uint8_t> data) {
    TMSORead::Record(h, data);
    switch (h.Type) {
    case mso::Sp:
        // A new shape: what the last one said of its picture is not this one's.
        FPictureNumber = -1;
        FPictureName.clear();
        break;
    case mso::OPT: {
        // The property table (6 bytes each), then the complex data in property order.
        const size_t count = h.Instance;
        if (count > data.size() / 6) return;
        size_t complex = 6 * count;
        for (size_t i = 0; i < count; ++i) {
            const uint16_t id = Get16(&data[6 * i]);
            const uint32_t value = Get32(&data[6 * i + 2]);
            const uint16_t number = id & 0x3FFF;
            if (id & 0x8000) {
                if (value > data.size() - complex) return;
                if (number == 0x105) {
                    std::u16string name;
                    for (size_t at = complex; at + 1 < complex + value; at += 2) {
                        const char16_t c = static_cast<char16_t>(Get16(&data[at]));
                        if (c == 0) break;
                        name += c;
                    }
                    FPictureName = Utf16ToUtf8(name);
                }
                complex += value;
            } else if (number == 0x104 && (id & 0x4000)) {
                FPictureNumber = value;
            }
        }
        break;
    }
    case mso::ClientAnchor: {
        if (data.size() < 18) return;
        TAnchorObject& a = *FAnchor;
        a.Col1 = Get16(&data[2]), a.Col1Offset = Get16(&data[4]);
        a.Row1 = Get16(&data[6]), a.Row1Offset = Get16(&data[8]);
        a.Col2 = Get16(&data[10]), a.Col2Offset = Get16(&data[12]);
        a.Row2 = Get16(&data[14]), a.Row2Offset = Get16(&data[16]);
        a.AnchorSet = true;
        if (FPictureNumber >= 0) {
            if (OnPicture) OnPicture(a, static_cast<uint32_t>(FPictureNumber), FPictureName);
        } else if (FShapeType == mso::ShapeChart) {
            if (OnChart) OnChart(a);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace morvane::xls
