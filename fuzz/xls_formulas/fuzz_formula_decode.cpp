// Fuzzes the formula decoder and the shared-formula conversion with token bytes of every
// layout: neither may read outside the tokens or their extra data. Input: a byte choosing
// the layout, a byte splitting the rest into tokens and extra data, then the bytes.
#include "FuzzBook.h"
#include "xls/SharedFormula.h"
#include "xls/formula/DecodeFormula.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane::xls;
    if (size < 2) return 0;
    static const TExcelVersion layouts[] = {TExcelVersion::xvExcel97, TExcelVersion::xvExcel50,
                                            TExcelVersion::xvExcel40, TExcelVersion::xvExcel30,
                                            TExcelVersion::xvExcel21};
    const TExcelVersion layout = layouts[data[0] % 5];
    static auto book8 = MakeFuzzBook(TExcelVersion::xvExcel97);
    static auto book5 = MakeFuzzBook(TExcelVersion::xvExcel50);
    const size_t rest = size - 2;
    const size_t split = rest * data[1] / 255;
    const std::vector<uint8_t> tokens(data + 2, data + 2 + split);
    const std::vector<uint8_t> extra(data + 2 + split, data + size);
    // Exact-size copies, so a read past either end is caught.
    const auto decode = [&](const std::vector<uint8_t>& t) {
        TDecodeContext c;
        c.Version = layout;
        c.Resolver = layout == TExcelVersion::xvExcel97 ? &book8->NameResolver() : &book5->NameResolver();
        c.BaseRow = 65535, c.BaseCol = 255;
        try {
            DecodeFormulaText(c, t, extra);
        } catch (const EXLSError&) {
        }
        FormulaExtraSize(layout, t, extra);
    };
    decode(tokens);
    if (layout == TExcelVersion::xvExcel97 || layout == TExcelVersion::xvExcel50) {
        std::vector<uint8_t> converted = tokens;
        try {
            ConvertSharedFormula(layout == TExcelVersion::xvExcel97, converted, 65535, 255);
            decode(converted);
        } catch (const EXLSError&) {
        }
    }
    return 0;
}
