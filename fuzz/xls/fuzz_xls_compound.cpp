// Fuzzes the compound-document reader: the directory tree of any bytes, and every stream in
// it. A refusal (EXLSError) is a good answer; a crash, a hang or a sanitizer report is not.
#include "xls/CompoundFileReader.h"
#include "xls/XLSTypes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane::xls;
    try {
        const TCompoundFileReader reader({data, size});
        for (const auto& entry : reader.Entries()) {
            if (entry.Type != cfb::TEntryType::Stream) continue;
            try {
                reader.ReadStream(entry);
            } catch (const EXLSError&) {
            }
        }
        reader.FindChild(reader.Root(), u"Workbook");
    } catch (const EXLSError&) {
    }
    return 0;
}
