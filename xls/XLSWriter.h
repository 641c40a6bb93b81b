// TXLSWriter turns the in-memory workbook into its workbook stream: the globals substream,
// then one worksheet substream per sheet (BIFF8). The record stream then becomes the
// compound document. One writer serves one Write.
//
// Not written yet, because the model cannot hold them yet: the drawing group and sheet
// drawings (notes, pictures, charts), the kept streams and storages of a read compound
// document, and BIFF5/BIFF4. Their places in the record order are marked in XLSWriter.cpp.
#pragma once

#include "XLSStream.h"

#include <cstdint>
#include <vector>

namespace morvane::xls {

class TXLSBook;
class TSheet;

class TXLSWriter {
public:
    explicit TXLSWriter(TXLSBook& book) : FBook(book) {}

    // Writes the BIFF8 workbook stream into stream. Recomputes each sheet's used range and
    // gives a sheet with frozen rows or columns its frozen pane, as writing always has.
    void WriteBiff8(TXLSStream& stream);

private:
    void WriteGlobals(TXLSStream& s);
    void WriteSheet(TXLSStream& s, int index);
    // Refuses a formula cell whose tokens refer to a record that is not written.
    static void CheckFormulaReferences(const TSheet& sheet);

    TXLSBook& FBook;
    bool FWide = false;
    std::vector<uint64_t> FBoundSheetOffsets;
};

} // namespace morvane::xls
