// Fuzzes the formula encoder: any text either fails with an error or encodes; the text
// decoded from its tokens must encode again, and decode to itself (a fixed point after one
// cycle). Input: a byte choosing the BIFF8 or BIFF5 layout, then the formula text.
#include "FuzzBook.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane::xls;
    if (size < 1 || size > 4096) return 0;
    static auto book8 = MakeFuzzBook(TExcelVersion::xvExcel97);
    static auto book5 = MakeFuzzBook(TExcelVersion::xvExcel50);
    TXLSBook& book = (data[0] & 1) ? *book5 : *book8;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string decoded;
    try {
        decoded = book.DecodeFormula(book.EncodeFormula(text, 8224));
    } catch (const EXLSError&) {
        return 0;
    }
    try {
        const std::string again = book.DecodeFormula(book.EncodeFormula(decoded, 8224));
        if (again != decoded) {
            std::fprintf(stderr, "no fixed point:\n%s\n%s\n", decoded.c_str(), again.c_str());
            std::abort();
        }
    } catch (const EXLSError& e) {
        std::fprintf(stderr, "decoded text does not encode: %s\n%s\n", decoded.c_str(), e.what());
        std::abort();
    }
    return 0;
}
