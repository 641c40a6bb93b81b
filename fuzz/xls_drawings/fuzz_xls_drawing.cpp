// Fuzzes the drawing layer of an Excel 97 workbook. The harness wraps the input in a compound
// document: the globals (BOF, the input's first part as the drawing group, one BOUNDSHEET,
// EOF), then one worksheet whose records are the rest of the input, so the fuzzer spends its
// time in the drawing group, the sheet drawings, OBJ, TXO, NOTE and embedded chart
// substreams. The first byte splits the input and picks how pictures are kept. What was read
// is written back and read again; no temporary picture file may outlive Clear.
#include "xls/ByteBuffer.h"
#include "xls/XLSBook.h"
#include "xls/XLSStream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using namespace morvane::xls;

void Record(TXLSStream& s, uint16_t id, const uint8_t* body, size_t length) {
    s.WriteHeader(id, static_cast<uint16_t>(length));
    s.Write(body, length);
}

std::vector<uint8_t> Wrap(const uint8_t* data, size_t size, size_t groupSize) {
    static const uint8_t globals[16] = {0x00, 0x06, 0x05, 0x00, 0xAF, 0x18, 0xCD, 0x07,
                                        0xC1, 0x40, 0,    0,    0x06, 0x01, 0,    0};
    static const uint8_t sheet[16] = {0x00, 0x06, 0x10, 0x00, 0xAF, 0x18, 0xCD, 0x07,
                                      0xC1, 0x40, 0,    0,    0x06, 0x01, 0,    0};
    static const uint8_t boundSheet[9] = {0, 0, 0, 0, 0, 0, 1, 0, 'S'};
    TXLSStream s;
    s.CreateWrite(TExcelVersion::xvExcel97);
    Record(s, 0x0809, globals, 16);
    Record(s, 0x0085, boundSheet, 9);
    // The drawing group, in records of at most 8224 bytes.
    for (size_t at = 0; at < groupSize; at += 8224)
        Record(s, at == 0 ? 0x00EB : 0x003C, data + at, std::min<size_t>(8224, groupSize - at));
    Record(s, 0x000A, nullptr, 0);
    Record(s, 0x0809, sheet, 16);
    s.Write(data + groupSize, size - groupSize);
    std::vector<uint8_t> out;
    TMemorySink sink(out);
    s.Save(sink);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool inMemory = data[0] & 0x80;
    const size_t groupSize = std::min<size_t>(size - 3, static_cast<size_t>(data[1] | (data[2] << 8)));
    const std::vector<uint8_t> file = Wrap(data + 3, size - 3, groupSize);
    std::vector<std::string> files;
    {
        TXLSBook book;
        book.PictureOptions = inMemory ? poInMemory : poDeleteTempFiles;
        try {
            book.ReadFromBuffer(file);
        } catch (const EXLSError&) {
        }
        for (const TXLSPicture& p : book.Pictures())
            if (p.OwnsFile()) files.push_back(p.Filename());
        try {
            std::vector<uint8_t> written;
            book.WriteToBuffer(written);
            TXLSBook again;
            again.PictureOptions = poInMemory;
            again.ReadFromBuffer(written);
        } catch (const EXLSError&) {
        }
        book.Clear();
        for (const std::string& f : files)
            if (std::filesystem::exists(f)) __builtin_trap();
    }
    return 0;
}
