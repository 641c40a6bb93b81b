// Fuzzes the record stream of every version without a container around it. The first byte
// chooses the version and the substream: the harness writes that version's BOF (a worksheet,
// or the globals when bit 7 is set) and the rest of the input follows as records, so the
// fuzzer spends its time inside the record handlers.
#include "xls/XLSBook.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane::xls;
    if (size < 1) return 0;
    // BOF id and version word: BIFF8, BIFF5, BIFF4, BIFF3, BIFF2.
    static const uint16_t bofs[5][2] = {
        {0x0809, 0x0600}, {0x0809, 0x0500}, {0x0409, 0x0000}, {0x0209, 0x0000}, {0x0009, 0x0002}};
    const auto& bof = bofs[(data[0] & 0x7F) % 5];
    const uint16_t type = (data[0] & 0x80) ? 0x0005 : 0x0010;
    std::vector<uint8_t> file{static_cast<uint8_t>(bof[0]),
                              static_cast<uint8_t>(bof[0] >> 8),
                              8,
                              0,
                              static_cast<uint8_t>(bof[1]),
                              static_cast<uint8_t>(bof[1] >> 8),
                              static_cast<uint8_t>(type),
                              static_cast<uint8_t>(type >> 8),
                              0,
                              0,
                              0,
                              0};
    file.insert(file.end(), data + 1, data + size);
    TXLSBook book;
    try {
        book.ReadFromBuffer(file);
        // Everything a job reads back from a sheet.
        for (int s = 0; s < book.Sheets().Count(); ++s) {
            const TSheet& sheet = book.Sheets()[s];
            sheet.Cells().ForEach([&](uint32_t key, const TCell&) {
                sheet.ReadString(static_cast<int>(key & 255), static_cast<int>(key >> 8));
            });
        }
    } catch (const EXLSError&) {
    }
    return 0;
}
