// Fuzzes the whole read of a file a user might pick: container, version detection, records,
// then what a job reads back and a write of the model (which must not crash either).
#include "xls/XLSBook.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane::xls;
    TXLSBook book;
    try {
        book.ReadFromBuffer({data, size});
    } catch (const EXLSError&) {
        return 0;
    }
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        sheet.Cells().ForEach([&](uint32_t key, const TCell&) {
            const int col = static_cast<int>(key & 255), row = static_cast<int>(key >> 8);
            sheet.ReadString(col, row);
            sheet.ReadFloat(col, row);
        });
        for (const TCellFormat& format : book.Formats())
            format.NumberFormat();
    }
    try {
        book.SetVersion(TExcelVersion::xvExcel97);
        std::vector<uint8_t> out;
        book.WriteToBuffer(out);
    } catch (const EXLSError&) {
    }
    return 0;
}
