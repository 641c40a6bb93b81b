// TXLSWriter turns the in-memory workbook into its workbook stream. One writer serves one
// Write.
//
// Excel 97 (BIFF8) and Excel 5.0 (BIFF5): the globals substream, then one substream per sheet
// tab in tab order (worksheets, and in Excel 97 the chart sheets of a read file at the places
// they had, so every sheet number in formulas, names and stored chart records still names the same
// sheet). Excel 97 files also carry the drawing layer: the drawing group among the globals
// and, after a sheet's cells, its notes, pictures and charts. BIFF5 leaves out the records
// the version lacks (shared strings, drawings, merged cells, hyperlinks) and, as it has no
// name table of its own here, names and validations; formulas naming a defined name or
// another sheet keep their values. Chart sheets are written only into an Excel 97 file, and
// only when their stored records are Excel 97 ones; an Excel 5.0 file leaves them out.
//
// Excel 4.0 (BIFF4): a plain worksheet file made of sheet 0 alone.
//
// Older outputs carry CODEPAGE 949 and every text in code page 949.
#pragma once

#include "XLSStream.h"
#include "biff/ChartRecords.h"

#include <cstdint>
#include <vector>

namespace morvane::xls {

class TXLSBook;
class TSheet;
class TSheetPicture;
class TAnchorObject;

class TXLSWriter {
public:
    explicit TXLSWriter(TXLSBook& book) : FBook(book) {}

    // Recompute each sheet's used range and give a sheet with frozen rows or columns its
    // frozen pane, as writing always has.
    void WriteBiff8(TXLSStream& stream);
    void WriteBiff5(TXLSStream& stream);
    void WriteBiff4(TXLSStream& stream);

private:
    void WriteWorkbook(TXLSStream& s);
    void WriteGlobals(TXLSStream& s);
    void WriteFontsFormatsXFs(TXLSStream& s);
    void WriteSheet(TXLSStream& s, int index);
    void WriteSheetHead(TXLSStream& s, TSheet& sheet);
    void WriteWindowRecords(TXLSStream& s, TSheet& sheet, int index);
    void WriteChartSheet(TXLSStream& s, int chart);
    void WriteDrawings(TXLSStream& s, int index);
    // The end cell of a picture placed without one, from its size in pixels.
    static void PlacePicture(const TSheet& sheet, TSheetPicture& picture);
    static std::vector<const TAnchorObject*> ChartAnchors(const TSheet& sheet);
    void PlanDrawings();
    // A formula cell whose tokens refer to a record that is not written becomes its value.
    static void KeepValuesOfLostReferences(TSheet& sheet);
    bool WritesChartSheet(int chart) const;
    std::vector<const TSheetPicture*> PlacedPictures(int sheet) const;
    uint32_t ShapeCount(int sheet) const;

    TXLSBook& FBook;
    TExcelVersion FVersion = TExcelVersion::xvExcel97;
    bool FWide = false;
    std::vector<int> FTabs;                   // tab order: sheet index, or -1 - chart-sheet index
    std::vector<uint64_t> FBoundSheetOffsets; // per tab
    struct TSheetDrawing {
        int DrawingId = 0; // 0: the sheet has no drawing
        uint32_t FirstShapeId = 0;
        uint32_t ShapeCount = 0; // the group shape included
    };
    std::vector<TSheetDrawing> FDrawings;
    bool FHasDrawings = false;
    bool FHasApiCharts = false;
    biff::TChartFonts FChartFonts;
};

} // namespace morvane::xls
