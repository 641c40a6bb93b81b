// Writing drawing records; see MSODrawing.h.
#include "Charts.h"
#include "LittleEndian.h"
#include "MSODrawing.h"
#include "Notes.h"
#include "XLSStream.h"
#include "XLSText.h"
#include "biff/RecordIds.h"

#include <algorithm>
#include <map>

namespace morvane::xls {

namespace {

constexpr uint32_t ClusterSize = 1024;

void Put16At(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32At(std::vector<uint8_t>& out, uint32_t v) {
    Put16At(out, static_cast<uint16_t>(v));
    Put16At(out, static_cast<uint16_t>(v >> 16));
}

// Version 0x0F makes the node a container, which Size and Write then measure and write through its
// Children, ignoring Data.
std::unique_ptr<TMSOData> Node(uint16_t type, uint8_t version, uint16_t instance,
                               std::vector<uint8_t> data = {}) {
    auto node = std::make_unique<TMSOData>(type, version, instance);
    node->Data = std::move(data);
    return node;
}

std::unique_ptr<TMSOData> Container(uint16_t type, uint16_t instance = 0) {
    return Node(type, 0x0F, instance);
}

// The Sp record keeps the shape type in its instance and holds the shape id, then its flags, 8
// bytes in all.
std::unique_ptr<TMSOData> Shape(uint16_t shapeType, uint32_t id, uint32_t flags) {
    std::vector<uint8_t> data;
    Put32At(data, id);
    Put32At(data, flags);
    return Node(mso::Sp, 2, shapeType, std::move(data));
}

// 18 bytes: the flags word, then column, offset, row and offset of the first corner and then of
// the second. This is the layout the drawing reader takes at offsets 2 to 17.
std::unique_ptr<TMSOData> Anchor(uint16_t flags, const TAnchorObject& a) {
    std::vector<uint8_t> data;
    for (int v : {static_cast<int>(flags), a.Col1, a.Col1Offset, a.Row1, a.Row1Offset, a.Col2, a.Col2Offset,
                  a.Row2, a.Row2Offset})
        Put16At(data, static_cast<uint16_t>(v));
    return Node(mso::ClientAnchor, 0, 0, std::move(data));
}

// The children go in the order shape, properties, anchor, client data. The reader therefore sees
// the shape type and picture properties before the anchor that triggers its callbacks.
std::unique_ptr<TMSOData> AnchoredShape(uint16_t shapeType, uint32_t id, std::unique_ptr<TMSOData> opt,
                                        uint16_t anchorFlags, const TAnchorObject& anchor) {
    auto sp = Container(mso::SpContainer);
    sp->Add(Shape(shapeType, id, 0x0A00));
    sp->Add(std::move(opt));
    sp->Add(Anchor(anchorFlags, anchor));
    sp->Add(Node(mso::ClientData, 0, 0));
    return sp;
}

} // namespace

// A container's size is its header plus its children's sizes found by recursion. ExtraLength is
// left out: a note's 8 extra bytes belong to the text-box object, which the sum in WriteObject
// counts on its own.
uint32_t TMSOData::Size() const {
    if (Version != 0x0F) return 8 + static_cast<uint32_t>(Data.size());
    uint32_t size = 8;
    for (const auto& child : Children)
        size += child->Size();
    return size;
}

// The first word packs the instance above the 4-bit version, so an OPT of 3 properties starts
// 0x0033. A container's length is its children plus ExtraLength, which lets it claim records that
// follow in later MSODRAWING records.
void TMSOData::Write(std::vector<uint8_t>& out) const {
    Put16At(out, static_cast<uint16_t>((Instance << 4) | (Version & 0x0F)));
    Put16At(out, Type);
    Put32At(out, Version == 0x0F ? Size() - 8 + ExtraLength : static_cast<uint32_t>(Data.size()));
    if (Version != 0x0F) {
        out.insert(out.end(), Data.begin(), Data.end());
        return;
    }
    for (const auto& child : Children)
        child->Write(out);
}

// Each property takes six bytes, id then value, and a complex property's value is replaced by its
// data length. The complex data follows in property order, and the instance counts the properties:
// the layout TMSOReadDrawing walks.
std::unique_ptr<TMSOData> MakeOPT(const std::vector<TMSOProperty>& properties) {
    std::vector<uint8_t> data;
    for (const TMSOProperty& p : properties) {
        Put16At(data, p.Id);
        Put32At(data, (p.Id & 0x8000) ? static_cast<uint32_t>(p.Complex.size()) : p.Value);
    }
    for (const TMSOProperty& p : properties)
        data.insert(data.end(), p.Complex.begin(), p.Complex.end());
    return Node(mso::OPT, 3, static_cast<uint16_t>(properties.size()), std::move(data));
}

// Rounds up: 1 to 1,024 shapes take one cluster, 1,025 take two, and 0 takes none.
uint32_t DrawingClusterCount(uint32_t shapeCount) {
    return (shapeCount + ClusterSize - 1) / ClusterSize;
}

TMSOWriteDrawing::TMSOWriteDrawing(int drawingId, uint32_t firstShapeId, const TNotes& notes,
                                   const std::vector<const TSheetPicture*>& pictures,
                                   const std::vector<const TAnchorObject*>& charts)
    : FDrawingId(drawingId) {
    // The first id belongs to the group shape written by WriteObject, so the shapes here start one
    // above it.
    uint32_t nextId = firstShapeId + 1;
    for (int i = 0; i < notes.Count(); ++i) {
        const TNote& note = notes.Items(i);
        // Each note adds two objects: its shape container, then an empty text-box record.
        std::vector<TMSOProperty> p{{0x0080, static_cast<uint32_t>(i + 1), {}}};
        if (i == 90) p.push_back({0x0085, 1, {}});
        p.insert(p.end(), {{0x00BF, 0x00080008, {}},
                           {0x0158, 0, {}},
                           {0x0181, 0x08000050, {}},
                           {0x0183, 0x08000050, {}},
                           {0x01BF, 0x00110010, {}},
                           {0x0201, 0, {}},
                           {0x023F, 0x00030003, {}},
                           {0x03BF, note.AlwaysVisible ? 0x000A0000u : 0x000A0002u, {}}});
        auto shape = AnchoredShape(mso::ShapeTextBox, nextId++, MakeOPT(p), 3, note);
        // The text-box record is an 8-byte header with no data, so the container's length reaches
        // over it although it is written as the next object.
        shape->ExtraLength = 8; // the text box that follows in its own record
        FObjects.push_back(std::move(shape));
        FObjects.push_back(Node(mso::ClientTextbox, 0, 0));
    }
    for (const TSheetPicture* picture : pictures) {
        std::string utf16;
        // The name goes in as UTF-16LE with a two-byte terminator, as complex property 0x105.
        // 0x4104 carries the picture number with bit 0x4000 set, which is what the reader looks
        // for.
        AppendUtf8AsUtf16LE(utf16, picture->Name);
        std::vector<uint8_t> name(utf16.begin(), utf16.end());
        name.push_back(0), name.push_back(0);
        const std::vector<TMSOProperty> p{{0x4104, picture->Picture()->PictureNumber, {}},
                                          {0xC105, 0, std::move(name)},
                                          {0x01BF, 0x00010000, {}},
                                          {0x03BF, 0x00080008, {}}};
        FObjects.push_back(AnchoredShape(mso::ShapePictureFrame, nextId++, MakeOPT(p), 2, *picture));
    }
    const std::vector<TMSOProperty> chartProperties{
        {0x007F, 0x01040104, {}}, {0x00BF, 0x00080008, {}}, {0x0181, 0x0800004E, {}},
        {0x0183, 0x0800004D, {}}, {0x01BF, 0x00100010, {}}, {0x01C0, 0x0800004D, {}},
        {0x01FF, 0x00080008, {}}, {0x023F, 0x00020000, {}}, {0x03BF, 0x00080000, {}}};
    for (const TAnchorObject* chart : charts)
        FObjects.push_back(AnchoredShape(mso::ShapeChart, nextId++, MakeOPT(chartProperties), 0, *chart));
    // The count includes the group shape. Starting at 1025 with two notes and one picture uses ids
    // 1026 to 1028, giving a ShapeCount of 4 and a LastShapeId of 1028.
    FShapeCount = nextId - firstShapeId;
    FLastShapeId = nextId - 1;
    FFirstShapeId = firstShapeId;
}

// Objects must go out in order from 0. Object 0 first writes the drawing container, the group
// container and the group shape, whose lengths take in the sizes of all objects so that later
// records fall inside them. An index outside the objects makes at() throw std::out_of_range.
void TMSOWriteDrawing::WriteObject(int k, TXLSStream& stream) {
    std::vector<uint8_t> bytes;
    if (k == 0) {
        uint32_t total = 0;
        for (const auto& object : FObjects)
            total += object->Size();
        auto dg = Container(mso::DgContainer);
        std::vector<uint8_t> dgData;
        Put32At(dgData, FShapeCount);
        Put32At(dgData, FLastShapeId);
        dg->Add(Node(mso::Dg, 0, static_cast<uint16_t>(FDrawingId), std::move(dgData)));
        auto& group = dg->Add(Container(mso::SpgrContainer));
        auto& groupShape = group.Add(Container(mso::SpContainer));
        groupShape.Add(Node(mso::Spgr, 1, 0, std::vector<uint8_t>(16, 0)));
        groupShape.Add(Shape(0, FFirstShapeId, 0x0005));
        group.ExtraLength = total;
        dg->ExtraLength = total;
        dg->Write(bytes);
    }
    FObjects.at(static_cast<size_t>(k))->Write(bytes);
    stream.WriteHeader(biff::rMSODRAWING, 0);
    stream.BeginSplitRecord(8224);
    stream.Write(bytes.data(), bytes.size());
    stream.EndSplitRecord();
}

namespace {

// The inverse of the reader's BlipType for the one-identifier form; any kind other than these five
// raises instead of being written.
uint16_t BlipInstance(TPictureType type) {
    switch (type) {
    case TPictureType::ptEMF:
        return 0x3D4;
    case TPictureType::ptWMF:
        return 0x216;
    case TPictureType::ptJPEG:
        return 0x46A;
    case TPictureType::ptPNG:
        return 0x6E0;
    case TPictureType::ptDIB:
        return 0x7A8;
    default:
        throw EXLSError("Write of unhandled picture in MSO");
    }
}

} // namespace

void WriteDrawingGroup(TXLSStream& stream, const TXLSPictures& pictures, const TDrawingGroupInfo& info) {
    auto dgg = Container(mso::DggContainer);
    {
        // idcls holds one pair per cluster, the drawing id and the ids used in it. A drawing of
        // 1,500 shapes gives (id, 1024) and (id, 476); one of 0 shapes gives none. maxId ends one
        // past the largest id any drawing uses, and the cluster count written is one more than the
        // pairs.
        uint32_t clusters = 0, saved = 0, maxId = 0;
        std::vector<uint8_t> idcls;
        for (const auto& d : info.Drawings) {
            saved += d.ShapeCount;
            for (uint32_t c = 0, left = d.ShapeCount; c < DrawingClusterCount(d.ShapeCount); ++c) {
                const uint32_t used = std::min(left, ClusterSize);
                Put32At(idcls, static_cast<uint32_t>(d.DrawingId));
                Put32At(idcls, used);
                left -= used;
                ++clusters;
            }
            maxId = std::max(maxId, d.FirstShapeId + d.ShapeCount);
        }
        std::vector<uint8_t> data;
        Put32At(data, maxId);
        Put32At(data, clusters + 1);
        Put32At(data, saved);
        Put32At(data, static_cast<uint32_t>(info.Drawings.size()));
        data.insert(data.end(), idcls.begin(), idcls.end());
        dgg->Add(Node(mso::Dgg, 0, 0, std::move(data)));
    }
    // The store in number order: the n-th entry is picture number n.
    std::map<uint32_t, const TXLSPicture*> byNumber;
    // Pictures numbered 0 are left out of the store. When two pictures share a number, only the
    // first in list order is kept.
    for (const TXLSPicture& p : pictures)
        if (p.PictureNumber > 0) byNumber.emplace(p.PictureNumber, &p);
    if (!byNumber.empty()) {
        auto store = Container(mso::BStoreContainer);
        uint32_t next = 1;
        for (const auto& [number, picture] : byNumber) {
            // Numbers no picture holds get an empty 36-byte entry. With pictures 1 and 3, the
            // second entry is empty, so each entry's place still equals its number.
            for (; next < number; ++next) {
                std::vector<uint8_t> empty(36, 0);
                empty[18] = 0xFF;
                store->Add(Node(mso::BSE, 2, 5, std::move(empty)));
            }
            next = number + 1;
            const uint16_t instance = BlipInstance(picture->PictureType);
            const uint8_t kind = BlipKind(picture->PictureType);
            const bool metafile =
                picture->PictureType == TPictureType::ptEMF || picture->PictureType == TPictureType::ptWMF;
            std::vector<uint8_t> blip(picture->Identifier.begin(), picture->Identifier.end());
            // A tag byte follows the identifier for bitmaps only, matching the head size the group
            // reader skips for a one-identifier picture.
            if (!metafile) blip.push_back(picture->Tag);
            const std::vector<uint8_t> bytes = picture->Data();
            blip.insert(blip.end(), bytes.begin(), bytes.end());
            auto blipNode = Node(static_cast<uint16_t>(mso::BlipFirst + kind), 0, instance, std::move(blip));
            // 36 bytes come before the embedded picture record: two kind bytes, the identifier, a
            // word, the record's size, the use count and eight zero bytes. Byte 33 stays 0, so the
            // reader takes no name and walks on into the picture record.
            std::vector<uint8_t> bse{kind, kind};
            bse.insert(bse.end(), picture->Identifier.begin(), picture->Identifier.end());
            Put16At(bse, 0x00FF);
            Put32At(bse, blipNode->Size());
            Put32At(bse, picture->UseCount);
            Put32At(bse, 0);
            bse.insert(bse.end(), {0, 0, 0, 0});
            blipNode->Write(bse);
            store->Add(Node(mso::BSE, 2, kind, std::move(bse)));
        }
        // The store's instance counts its entries, empty ones included.
        store->Instance = static_cast<uint16_t>(store->Children.size());
        dgg->Add(std::move(store));
    }
    dgg->Add(MakeOPT({{0x00BF, 0x00080008, {}}, {0x0181, 0x08000009, {}}, {0x01C0, 0x08000040, {}}}));
    std::vector<uint8_t> colors;
    for (uint32_t c : {0x0800000Du, 0x0800000Cu, 0x08000017u, 0x100000F7u})
        Put32At(colors, c);
    // Instance 4 counts the four colours.
    dgg->Add(Node(mso::SplitMenuColors, 0, 4, std::move(colors)));
    std::vector<uint8_t> bytes;
    dgg->Write(bytes);
    stream.WriteHeader(biff::rMSODRAWINGGROUP, 0);
    stream.BeginSplitRecord(8224);
    stream.Write(bytes.data(), bytes.size());
    stream.EndSplitRecord();
}

} // namespace morvane::xls
