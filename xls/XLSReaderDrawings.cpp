// The reader's handlers of chart substreams and of the drawing layer: the drawing group's
// pictures, each sheet's picture and chart shapes, and cell notes (OBJ, TXO, NOTE).
#include "LittleEndian.h"
#include "XLSBook.h"
#include "XLSReader.h"
#include "XLSText.h"
#include "biff/RecordIds.h"

#include <algorithm>

namespace morvane::xls {

using namespace biff;

std::vector<uint8_t> TXLSReader::GatherContinued(const TRecordView& r, std::initializer_list<uint16_t> more) {
    std::vector<uint8_t> data(r.Body().begin(), r.Body().end());
    while (const auto next = ReadOwnRecord(more))
        data.insert(data.end(), next->Body().begin(), next->Body().end());
    return data;
}

void TXLSReader::ReadChartSubstream() {
    const auto maxRecord = static_cast<size_t>(FBook.MaxRecordSize());
    if (FCurrentSheet == -1 || !FInWorksheet) {
        // A chart sheet: it takes its place among the sheet tabs.
        ++FSheetNameIndex;
        TXLSInFileChart& chart = FBook.InFileCharts().Add();
        chart.TabIndex = FSheetNameIndex;
        if (static_cast<size_t>(FSheetNameIndex) < FBoundSheetNames.size())
            chart.MarkedName = FBoundSheetNames[static_cast<size_t>(FSheetNameIndex)];
        chart.Version = FContext.Version;
        chart.ReadSubstream(FStream, maxRecord);
        return;
    }
    // A chart embedded in the worksheet: its records go to the chart its shape announced just
    // before it. (Form controls have frames of the same shape type and no substream; theirs
    // stay empty and are not written.)
    TSheet* sheet = Sheet();
    const int last = sheet ? sheet->InFileCharts.Count() - 1 : -1;
    if (FContext.Biff8() && last >= 0 && sheet->InFileCharts.Items(last).Count() == 0) {
        TXLSInFileChart& chart = sheet->InFileCharts.Items(last);
        chart.Version = FContext.Version;
        chart.ReadSubstream(FStream, maxRecord);
        return;
    }
    // Nothing waits for it: read past it, keep nothing.
    TRecordStorage dropped;
    dropped.ReadSubstream(FStream, maxRecord);
}

namespace {

const char* TemporaryExtension(TPictureType type) {
    switch (type) {
    case TPictureType::ptJPEG:
        return "jpg";
    case TPictureType::ptPNG:
        return "png";
    case TPictureType::ptDIB:
        return "bmp";
    case TPictureType::ptWMF:
        return "wmf";
    default:
        return "emf";
    }
}

} // namespace

void TXLSReader::ReadDrawingGroup(const TRecordView& r) {
    const std::vector<uint8_t> data = GatherContinued(r, {rCONTINUE, rMSODRAWINGGROUP});
    const bool inMemory = (FBook.PictureOptions & poInMemory) != 0;
    FGroupReader.OnPicture = [&](TXLSPicture& found, std::vector<uint8_t> bytes) {
        TXLSPicture& picture = FBook.Pictures().Add();
        picture.PictureType = found.PictureType;
        picture.PictureNumber = found.PictureNumber;
        picture.Identifier = found.Identifier;
        picture.Tag = found.Tag;
        picture.BlipInstance = found.BlipInstance;
        if (inMemory) {
            picture.SetMemory(std::move(bytes));
            return;
        }
        std::vector<uint8_t> header;
        if (found.PictureType == TPictureType::ptDIB) {
            // A .bmp file: "BM", the file size, two reserved words, the offset of the pixels.
            header = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
            Put32(&header[2], static_cast<uint32_t>(bytes.size() + 14));
        }
        const auto size = static_cast<uint32_t>(bytes.size());
        picture.SetTemporaryFile(WriteTemporaryFile(TemporaryExtension(found.PictureType), header, bytes),
                                 size);
    };
    TAnchorObject unused;
    FGroupReader.Parse(data, unused);
}

void TXLSReader::ReadDrawing(const TRecordView& r, TSheet& sheet) {
    const std::vector<uint8_t> data = GatherContinued(r, {rCONTINUE});
    FDrawingReader.OnPicture = [&](const TAnchorObject& anchor, uint32_t number, const std::string& name) {
        // A shape whose picture the drawing group did not keep is dropped.
        TXLSPicture* picture = FBook.Pictures().FindByNumber(number);
        if (!picture) return;
        TSheetPicture& placed = sheet.SheetPictures.Add();
        placed.CopyAnchor(anchor);
        placed.AnchorSet = true;
        placed.Name = name;
        placed.SetPicture(picture);
    };
    FDrawingReader.OnChart = [&](const TAnchorObject& anchor) {
        TXLSInFileChart& chart = sheet.InFileCharts.Add();
        chart.Anchor.CopyAnchor(anchor);
        chart.Anchor.AnchorSet = true;
    };
    FScratchAnchor.ResetAnchor();
    FDrawingReader.ParseDrawing(data, FScratchAnchor);
}

void TXLSReader::ReadObject(const TRecordView& r, TSheet& sheet) {
    // Sub-records: type word, length word, data. A note structure makes the object a comment.
    bool comment = false;
    for (size_t pos = 0; r.Has(pos, 4);) {
        const uint16_t type = r.Word(pos), length = r.Word(pos + 2);
        if (type == 0x0000) break;
        if (type == 0x000D) {
            comment = true;
            break;
        }
        pos += 4 + static_cast<size_t>(length);
    }
    if (!comment) return;
    const uint16_t objectId = r.Has(6, 2) ? r.Word(6) : 0;

    // The comment's text box, its text object, the text and the formatting runs follow.
    ReadOwnRecord({rMSODRAWING});
    std::u16string text;
    if (const auto txo = ReadOwnRecord({rTXO})) {
        const size_t count = txo->Has(10, 2) ? txo->Word(10) : 0;
        const size_t runs = txo->Has(12, 2) ? txo->Word(12) : 0;
        while (text.size() < count) {
            const auto part = ReadOwnRecord({rCONTINUE});
            if (!part) break;
            if (part->Size() == 0) continue;
            const bool wide = part->Byte(0) != 0;
            const size_t available = wide ? (part->Size() - 1) / 2 : part->Size() - 1;
            const size_t take = std::min(available, count - text.size());
            for (size_t i = 0; i < take; ++i)
                text += wide ? static_cast<char16_t>(part->Word(1 + 2 * i))
                             : static_cast<char16_t>(part->Byte(1 + i));
        }
        if (runs > 0) ReadOwnRecord({rCONTINUE});
    }
    TNote& note = sheet.Notes.Add();
    note.CopyAnchor(FScratchAnchor);
    note.AnchorSet = true;
    note.ObjectNumber = objectId;
    note.SetTextLines(Utf16ToUtf8(text));
    if (FNoteSheet != &sheet) {
        FNoteSheet = &sheet;
        FNoteByObject.clear();
    }
    FNoteByObject.try_emplace(objectId, sheet.Notes.Count() - 1);
}

void TXLSReader::ReadNote(const TRecordView& r, TSheet& sheet) {
    if (FNoteSheet != &sheet) return; // no comment object on this sheet
    const auto found = FNoteByObject.find(r.Word(6));
    if (found == FNoteByObject.end()) return;
    TNote& note = sheet.Notes.Items(found->second);
    note.SetCellRow(r.Word(0));
    note.SetCellCol(r.Word(2));
    note.HasNoteRecord = true;
    note.AlwaysVisible = (r.Word(4) & 0x0002) != 0;
}

} // namespace morvane::xls
