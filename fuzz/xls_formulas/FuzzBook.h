// The workbook both formula fuzz targets work against: three sheets (one with a blank in its
// name, one Korean), defined names, a user function, another workbook and a DDE link in the
// name table, and external-sheet entries in and out of range.
#pragma once

#include "xls/XLSBook.h"

#include <memory>

inline std::unique_ptr<morvane::xls::TXLSBook> MakeFuzzBook(morvane::xls::TExcelVersion layout) {
    using namespace morvane::xls;
    auto book = std::make_unique<TXLSBook>();
    book->Sheets().Add().SetName("내역");
    book->Sheets().Add().SetName("Data");
    const char* names[] = {"Total", "합계", "MyFunc"};
    for (const char* name : names)
        book->AreaNames().Add().SetAreaName(name);
    book->AreaNames()[0].SetNameDef("'Sheet 1'!$A$1:$B$2");
    book->AreaNames()[1].SetNameDef("'[단가.xls]목록'!B2+app|'topic'!'item'");
    TNameDefs& defs = book->NameDefs();
    defs.AddExternSheet(0, 9, true, 9);
    defs.AddExternSheet(7, 0, true, 0);
    book->SetFormulaVersion(layout);
    return book;
}
