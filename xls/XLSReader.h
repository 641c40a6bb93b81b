// TXLSReader turns a workbook file into the model of a TXLSBook: BIFF8 and BIFF5 workbooks
// in a compound document, BIFF2 to BIFF4 files as plain record streams. It walks the
// records once, from the first BOF to the EOF of the last sheet the workbook lists, and
// hands each to the handler of its id; other ids are passed over.
//
// Substreams: the globals, then one per sheet. A worksheet (or macro sheet) substream fills
// the next sheet of the model, named from its BOUNDSHEET record; a chart substream (a chart
// sheet, or a chart embedded in a worksheet) is kept whole, up to its own EOF, as stored
// records: a chart sheet in the workbook's chart sheets with its place among the tabs, an
// embedded chart of an Excel 97 file in the chart its drawing shape announced. An embedded
// chart nothing announced (older versions have no drawing layer) is read and dropped.
//
// Drawings (Excel 97 files only): the drawing group gives the pictures, each sheet's drawing
// records its picture shapes and chart anchors, and OBJ, TXO and NOTE its cell notes.
//
// Safety: every record is checked against the stream before its body is read (a record
// cut short by the end of the stream raises), every field against its body, and every
// count against the room that holds it. Bodies longer than the version's largest record
// are passed over, also where a handler reads the records after its own. Errors inside the
// record loop raise "Error on reading record # N\r" followed by the cause, N counting the
// records after the first BOF.
#pragma once

#include "AnchorObject.h"
#include "MSODrawing.h"
#include "XLSStream.h"
#include "biff/ReadContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvane::xls {

class TXLSBook;
class TSheet;

class TXLSReader {
public:
    explicit TXLSReader(TXLSBook& book);

    // Reads the file into the book (already emptied by the caller).
    void Read(const std::string& fileName);
    void Read(std::span<const uint8_t> file);

private:
    void Run(TExcelVersion version);
    TExcelVersion VersionOfFirstBof(TExcelVersion byContainer);
    void ReadFirstBof();
    // Handles one record; false when the read ends.
    bool Handle(const biff::TRecordView& r);
    void BeginSubstream(const biff::TRecordView& bof);
    bool EndSubstream();
    void ReadChartSubstream();
    // Drawing layer (Excel 97 files).
    void ReadDrawingGroup(const biff::TRecordView& r);
    void ReadDrawing(const biff::TRecordView& r, TSheet& sheet);
    void ReadObject(const biff::TRecordView& r, TSheet& sheet);
    void ReadNote(const biff::TRecordView& r, TSheet& sheet);
    // A record and the CONTINUE records after it, as one block of data.
    std::vector<uint8_t> GatherContinued(const biff::TRecordView& r, std::initializer_list<uint16_t> more);
    void ReadSST(uint16_t length);
    void ReadFormula(const biff::TRecordView& r);
    void StoreFormulaResult(TSheet& sheet, uint16_t col, uint16_t row, int xf, std::vector<uint8_t> tokens,
                            std::vector<uint8_t> extra, const std::array<uint8_t, 8>& result,
                            bool replacesNumber);
    void ReadNameRecord(const biff::TRecordView& r);
    std::optional<std::string> ReadStringResult();
    // The body of r and of the CONTINUE records after it.
    std::vector<std::span<const uint8_t>> ContinuedParts(const biff::TRecordView& r);
    // The body of the next record when its id is one of ids and it is not longer than a
    // record may be; otherwise the stream stays where it was.
    std::optional<biff::TRecordView> ReadOwnRecord(std::initializer_list<uint16_t> ids);
    TSheet* Sheet();
    void Progress(int percent);

    struct TSharedFormula {
        uint16_t FirstRow, LastRow;
        uint8_t FirstCol, LastCol;
        std::vector<uint8_t> Tokens;
        std::vector<uint8_t> Extra;
    };
    // The shared formula of a cell whose tokens are the reference token exp.
    const TSharedFormula* FindSharedFormula(const std::vector<uint8_t>& exp, uint16_t row,
                                            uint16_t col) const;

    TXLSBook& FBook;
    TXLSStream FStream;
    biff::TReadContext FContext;
    std::vector<std::string> FBoundSheetNames; // marked names, in file order
    int FSheetNameIndex = -1;
    int FCurrentSheet = -1;
    bool FInWorksheet = false;
    std::vector<TSharedFormula> FSharedFormulas;
    std::unordered_map<uint32_t, size_t> FSharedAnchors; // first cell of a range -> its first entry
    int FRecordCount = 0;
    TSheet* FSheet = nullptr; // the sheet of FSheetIndex, looked up once
    int FSheetIndex = -1;
    TMSOReadGroup FGroupReader;
    TMSOReadDrawing FDrawingReader;
    // The anchor of the last shape of a sheet drawing: a note's box is the shape before its OBJ.
    TAnchorObject FScratchAnchor;
    // The first note of each object id on the sheet being read, so NOTE records find theirs at
    // once however many comments a file holds.
    const TSheet* FNoteSheet = nullptr;
    std::unordered_map<uint16_t, int> FNoteByObject;
};

} // namespace morvane::xls
