// The drawing layer of Excel 97 workbooks: Office Drawing ("Escher") records, nested records
// with an 8-byte header (version in bits 0-3 and instance in bits 4-15 of the first word, the
// record type, the data length). The workbook's MSODRAWINGGROUP record holds the drawing
// group with the picture store; each sheet's MSODRAWING records hold its shapes.
//
// Reading: TMSORead walks the records of a block of drawing data and calls one handler per
// record type; containers are entered, so their children come next. TMSOReadGroup hands each
// stored picture to its callback; TMSOReadDrawing hands each anchored picture or chart shape
// to its callback and leaves the anchor of the last shape for the comment reader. A walk
// never reads outside the data: a record longer than what is left ends it.
//
// Writing: TMSOData is one record of a tree that knows its size and writes itself;
// TMSOWriteDrawing builds the shapes of one sheet, WriteDrawingGroup the drawing group.
// Drawing ids and shape ids are unique in the workbook: drawing d owns whole clusters of
// 1,024 shape ids, the first id of a drawing going to its group shape.
#pragma once

#include "AnchorObject.h"
#include "Pictures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace morvane::xls {

class TXLSStream;
class TNotes;
class TXLSCharts;
class TXLSInFileCharts;
class TSheetPictures;

namespace mso {
inline constexpr uint16_t DggContainer = 0xF000, BStoreContainer = 0xF001, DgContainer = 0xF002,
                          SpgrContainer = 0xF003, SpContainer = 0xF004, SolverContainer = 0xF005,
                          Dgg = 0xF006, BSE = 0xF007, Dg = 0xF008, Spgr = 0xF009, Sp = 0xF00A, OPT = 0xF00B,
                          ClientTextbox = 0xF00D, ClientAnchor = 0xF010, ClientData = 0xF011,
                          BlipFirst = 0xF018, BlipLast = 0xF117, SplitMenuColors = 0xF11E;
// Shape types.
inline constexpr uint16_t ShapePictureFrame = 75, ShapeChart = 201, ShapeTextBox = 202;
} // namespace mso

class TMSORead {
public:
    virtual ~TMSORead() = default;
    // Walks data; true when it was used up, false when a record type outside the drawing
    // records, or a record longer than the data left, ended the walk.
    bool Parse(std::span<const uint8_t> data, TAnchorObject& anchor);

protected:
    struct THeader {
        uint16_t Version = 0, Instance = 0, Type = 0;
        uint32_t Length = 0;
    };
    // Called for every record that is not a container, with its data (at most what is left).
    virtual void Record(const THeader& h, std::span<const uint8_t> data);
    // How many bytes of a record's data the walk passes over: all of them by default.
    virtual size_t Skip(const THeader& h) { return h.Length; }

    TAnchorObject* FAnchor = nullptr;
    uint16_t FShapeType = 0;
    int FBseCount = 0;
};

class TMSOReadGroup : public TMSORead {
public:
    // Each picture found (a copy to keep); its number is its place in the picture store.
    std::function<void(TXLSPicture&, std::vector<uint8_t> bytes)> OnPicture;

protected:
    void Record(const THeader& h, std::span<const uint8_t> data) override;
    size_t Skip(const THeader& h) override;

private:
    uint8_t FBseNameLength = 0;
};

class TMSOReadDrawing : public TMSORead {
public:
    // A picture shape: its anchor, its picture number and its picture name.
    std::function<void(const TAnchorObject&, uint32_t number, const std::string& name)> OnPicture;
    // A chart frame shape: its anchor.
    std::function<void(const TAnchorObject&)> OnChart;

    bool ParseDrawing(std::span<const uint8_t> data, TAnchorObject& anchor);

protected:
    void Record(const THeader& h, std::span<const uint8_t> data) override;

private:
    int64_t FPictureNumber = -1;
    std::string FPictureName;
};

// One record of a drawing tree being written.
class TMSOData {
public:
    TMSOData(uint16_t type, uint8_t version, uint16_t instance)
        : Type(type), Version(version), Instance(instance) {}

    uint16_t Type;
    uint8_t Version;
    uint16_t Instance;
    std::vector<uint8_t> Data;                       // a plain record's data
    std::vector<std::unique_ptr<TMSOData>> Children; // a container's records
    uint32_t ExtraLength = 0;                        // a container's length beyond its children

    TMSOData& Add(std::unique_ptr<TMSOData> child) { return *Children.emplace_back(std::move(child)); }
    // Bytes including the 8-byte header (a container's extra length not counted).
    uint32_t Size() const;
    void Write(std::vector<uint8_t>& out) const;
};

struct TMSOProperty {
    uint16_t Id;
    uint32_t Value;
    std::vector<uint8_t> Complex; // a complex property's data (its length is the value)
};
std::unique_ptr<TMSOData> MakeOPT(const std::vector<TMSOProperty>& properties);

// The shapes of one sheet, in write order: per note its shape and then its text box, the
// pictures, the stored charts, the API charts.
class TMSOWriteDrawing {
public:
    // firstShapeId: the drawing's first id (its group shape); shape ids run on from it.
    // charts: the anchors of the stored charts, then of the API charts.
    TMSOWriteDrawing(int drawingId, uint32_t firstShapeId, const TNotes& notes,
                     const std::vector<const TSheetPicture*>& pictures,
                     const std::vector<const TAnchorObject*>& charts);
    int ObjectCount() const { return static_cast<int>(FObjects.size()); }
    // Shapes the drawing counts (the group shape included) and its last shape id.
    uint32_t ShapeCount() const { return FShapeCount; }
    uint32_t LastShapeId() const { return FLastShapeId; }
    // Object k as one MSODRAWING record; the first also carries the drawing's header.
    void WriteObject(int k, TXLSStream& stream);

private:
    int FDrawingId;
    uint32_t FFirstShapeId = 0, FShapeCount = 0, FLastShapeId = 0;
    std::vector<std::unique_ptr<TMSOData>> FObjects;
};

// Number of shape ids a drawing with objectCount shapes (besides its group) takes: whole
// clusters of 1,024.
uint32_t DrawingClusterCount(uint32_t shapeCount);

struct TDrawingGroupInfo {
    struct TDrawing {
        int DrawingId;
        uint32_t ShapeCount; // the group shape included
        uint32_t FirstShapeId;
    };
    std::vector<TDrawing> Drawings;
};

// MSODRAWINGGROUP (with CONTINUE records for a long picture store): the drawing-group
// record, the picture store with the pictures in number order (an empty entry for a number no
// picture holds), the default properties and the split-menu colours. Raises "Write of
// unhandled picture in MSO" for a picture of a kind the store does not hold.
void WriteDrawingGroup(TXLSStream& stream, const TXLSPictures& pictures, const TDrawingGroupInfo& info);

} // namespace morvane::xls
