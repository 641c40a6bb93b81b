// Workbooks with other writers' habits; see QuirkFixtures.h.
#include "QuirkFixtures.h"

#include "TestSupport.h"
#include "xls/CompoundFileWriter.h"
#include "xls/LittleEndian.h"
#include "xls/biff/RecordIds.h"

#include <cstring>
#include <memory>

namespace morvane::xls::test {

using namespace biff;

namespace {

void Append(std::vector<uint8_t>& out, uint16_t id, const std::vector<uint8_t>& body) {
    const size_t at = out.size();
    out.resize(at + 4);
    Put16(&out[at], id), Put16(&out[at + 2], static_cast<uint16_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> Bytes(const TRecordBody& body) {
    // The body's bytes, through a record written to a scratch stream.
    TXLSStream s;
    s.CreateWrite(TExcelVersion::xvExcel97);
    body.WriteTo(s, 0, 0xFFFF);
    const auto all = s.WorkbookStream().ToVector();
    return {all.begin() + 4, all.end()};
}

TRecordBody Bof(bool biff8, uint16_t type) {
    if (biff8) return Bof8(type);
    return TRecordBody().Word(0x0500).Word(type).Word(0x0DBB).Word(0x07CC);
}

std::vector<uint8_t> Result(double v) {
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
}

const std::vector<uint8_t> TextResult{0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

TRecordBody Formula(uint16_t row, uint16_t col, const std::vector<uint8_t>& result, uint16_t options,
                    const std::vector<uint8_t>& tokens) {
    TRecordBody body = test::Cell(row, col);
    body.Bytes(result.data(), 8).Word(options).DWord(0).Word(static_cast<uint16_t>(tokens.size()));
    return body.Bytes(tokens.data(), tokens.size());
}

// A formula token list giving a text: tStr.
std::vector<uint8_t> StrToken(const std::string& text) {
    std::vector<uint8_t> t(3 + text.size());
    t[0] = 0x17, t[1] = static_cast<uint8_t>(text.size());
    std::memcpy(t.data() + 3, text.data(), text.size());
    return t;
}

TRecordBody String8(const std::string& text) {
    return TRecordBody().Word(static_cast<uint16_t>(text.size())).Byte(0).Bytes(text);
}

// A text LABEL of the records' version.
TRecordBody Label(bool biff8, uint16_t row, uint16_t col, const std::string& text) {
    TRecordBody body = test::Cell(row, col).Word(static_cast<uint16_t>(text.size()));
    if (biff8) body.Byte(0);
    return body.Bytes(text);
}

} // namespace

SmallBook::SmallBook(TExcelVersion recordVersion, TExcelVersion streamVersion)
    : FRecords(recordVersion), FStream(streamVersion) {}

SmallBook& SmallBook::Global(uint16_t id, const TRecordBody& body) {
    Append(FGlobals, id, Bytes(body));
    return *this;
}

SmallBook& SmallBook::Cell(uint16_t id, const TRecordBody& body) {
    Append(FSheet, id, Bytes(body));
    return *this;
}

SmallBook& SmallBook::GlobalBytes(const std::vector<uint8_t>& record) {
    FGlobals.insert(FGlobals.end(), record.begin(), record.end());
    return *this;
}

SmallBook& SmallBook::CellBytes(const std::vector<uint8_t>& record) {
    FSheet.insert(FSheet.end(), record.begin(), record.end());
    return *this;
}

std::vector<uint8_t> SmallBook::Document() const {
    const bool biff8 = FRecords == TExcelVersion::xvExcel97;
    std::vector<uint8_t> stream;
    Append(stream, rBOF, Bytes(Bof(biff8, BofGlobals)));
    stream.insert(stream.end(), FGlobals.begin(), FGlobals.end());
    // One cell format, the one every cell names.
    Append(stream, rXF, std::vector<uint8_t>(biff8 ? 20 : 16, 0));
    TRecordBody sheet = TRecordBody().DWord(0).Byte(0).Byte(0).Byte(1);
    if (biff8) sheet.Byte(0);
    sheet.Bytes("S");
    const size_t boundSheet = stream.size();
    Append(stream, rBOUNDSHEET, Bytes(sheet));
    Append(stream, rEOF, {});
    Put32(&stream[boundSheet + 4], static_cast<uint32_t>(stream.size()));
    Append(stream, rBOF, Bytes(Bof(biff8, BofWorksheet)));
    stream.insert(stream.end(), FSheet.begin(), FSheet.end());
    Append(stream, rEOF, {});
    RecordWriter w(FStream);
    w.Raw(stream);
    return w.Document();
}

std::vector<QuirkFixture> QuirkFixtures() {
    constexpr auto v8 = TExcelVersion::xvExcel97, v5 = TExcelVersion::xvExcel50;
    std::vector<QuirkFixture> out;

    // BIFF8 records in a "Book" stream, with a shared-string table longer than a BIFF5
    // record may be (8,216 bytes).
    {
        SmallBook b(v8, v5);
        TRecordBody sst = TRecordBody().DWord(4).DWord(4);
        for (char c : std::string("wxyz"))
            sst.Word(2049).Byte(0).Fill(static_cast<uint8_t>(c), 2049);
        b.Global(rSST, sst);
        for (uint16_t i = 0; i < 4; ++i)
            b.Cell(rLABELSST, test::Cell(i, 0).DWord(i));
        b.Cell(rNUMBER, test::Cell(0, 1).Double(2.5));
        out.push_back({"biff8-in-book", b.Document()});
    }
    // BIFF5 records in a "Workbook" stream.
    {
        SmallBook b(v5, v8);
        b.Global(rCODEPAGE, TRecordBody().Word(1252));
        b.Cell(rLABEL, Label(false, 0, 0, "old text"));
        b.Cell(rNUMBER, test::Cell(1, 0).Double(-4));
        out.push_back({"biff5-in-workbook", b.Document()});
    }
    // A formula's text of 9,000 characters: 8,221 in the STRING record, the rest in a
    // CONTINUE record that switches to 16-bit characters.
    {
        SmallBook b(v8, v8);
        // REPT("ab",4500)
        std::vector<uint8_t> tokens = StrToken("ab");
        tokens.insert(tokens.end(), {0x1E, 0x94, 0x11, 0x41, 0x1E, 0x00});
        b.Cell(rFORMULA, Formula(0, 0, TextResult, 0, tokens));
        std::string text;
        for (int i = 0; i < 4500; ++i)
            text += "ab";
        b.Cell(rSTRING, TRecordBody().Word(9000).Byte(0).Bytes(text.substr(0, 8221)));
        TRecordBody more = TRecordBody().Byte(1);
        for (char c : text.substr(8221))
            more.Word(static_cast<uint8_t>(c));
        b.Cell(rCONTINUE, more);
        b.Cell(rNUMBER, test::Cell(1, 0).Double(1));
        out.push_back({"long-text-result", b.Document()});
    }
    // Text results behind the records of their ranges: an array formula (A1:A2) with its
    // ARRAY record, a data-table cell (B1) with its TABLE record, and a shared formula
    // (C1:C2) with its SHRFMLA record.
    {
        SmallBook b(v8, v8);
        const std::vector<uint8_t> expA{0x01, 0, 0, 0, 0}, expC{0x01, 0, 0, 2, 0};
        const std::vector<uint8_t> arr = StrToken("arr"), sh = StrToken("sh");
        b.Cell(rFORMULA, Formula(0, 0, TextResult, 0, expA));
        b.Cell(rARRAY, TRecordBody().Word(0).Word(1).Byte(0).Byte(0).Word(0).DWord(0).Word(6).Bytes(arr.data(), 6));
        b.Cell(rSTRING, String8("arr"));
        b.Cell(rFORMULA, Formula(1, 0, TextResult, 0, expA));
        b.Cell(rSTRING, String8("arr"));
        b.Cell(rFORMULA, Formula(0, 1, TextResult, 0, {0x02, 0, 0, 1, 0}));
        b.Cell(rTABLE, TRecordBody().Word(0).Word(0).Byte(1).Byte(1).Word(0).Word(0).Word(3).Word(0).Word(0));
        b.Cell(rSTRING, String8("tbl"));
        b.Cell(rFORMULA, Formula(0, 2, TextResult, 0x0008, expC));
        b.Cell(rSHRFMLA5, TRecordBody().Word(0).Word(1).Byte(2).Byte(2).Word(0).Word(5).Bytes(sh.data(), 5));
        b.Cell(rSTRING, String8("sh"));
        b.Cell(rFORMULA, Formula(1, 2, TextResult, 0x0008, expC));
        b.Cell(rSTRING, String8("sh"));
        out.push_back({"array-table-text-results", b.Document()});
    }
    // Older record ids inside a BIFF8 sheet: an empty 0x0000 record, and formulas with the
    // BIFF3 and BIFF4 ids in the BIFF8 layout.
    {
        SmallBook b(v8, v8);
        b.Cell(0x0000);
        b.Cell(rFORMULA3, Formula(0, 0, Result(7), 0, {0x1E, 7, 0}));
        b.Cell(rFORMULA4, Formula(1, 0, TextResult, 0, StrToken("four")));
        b.Cell(rSTRING, String8("four"));
        b.Cell(rNUMBER, test::Cell(2, 0).Double(3));
        out.push_back({"old-ids-in-biff8", b.Document()});
    }
    // Formatting records whose text runs past the body: a font name of 10 characters with
    // 3 in the body, a number format of 20 with 7; then also a built-in style cut to one byte.
    {
        SmallBook b(v8, v8);
        const auto font = [](const std::string& name, uint8_t count) {
            return TRecordBody().Word(200).Word(0).Word(0x7FFF).Word(400).Word(0).Byte(0).Byte(0).Byte(0).Byte(0)
                .Byte(count).Byte(0).Bytes(name);
        };
        b.Global(rFONT, font("Arial", 5));
        b.Global(rFONT, font("Ari", 10));
        b.Global(rFONT, font("Arial", 5));
        b.Global(rFORMAT, TRecordBody().Word(164).Word(20).Byte(0).Bytes("0.00 \"x"));
        b.Cell(rNUMBER, test::Cell(0, 0).Double(1.25));
        b.Cell(rLABEL, Label(true, 1, 0, "after"));
        out.push_back({"damaged-formatting", b.Document()});
        // python3-xlrd refuses these, which carry no cell value: a built-in style cut short,
        // a font without its fixed fields, a number format without its text's count.
        b.Global(rSTYLE, TRecordBody().Byte(0x80));
        b.Global(rFONT, TRecordBody().Word(400).Word(0).Word(8));
        b.Global(rFORMAT, TRecordBody().Word(165));
        out.push_back({"damaged-style-engine-only", b.Document()});
    }
    // An external book listing 700 sheet names: its SUPBOOK goes on in CONTINUE records.
    {
        SmallBook b(v8, v8);
        std::vector<std::vector<uint8_t>> parts{{}};
        const std::string path = "\x01" "other.xls";
        TRecordBody head = TRecordBody().Word(700).Word(static_cast<uint16_t>(path.size())).Byte(0).Bytes(path);
        parts.back() = Bytes(head);
        for (int i = 0; i < 700; ++i) {
            const std::string name = "Sheet number " + std::to_string(i);
            const auto bytes = Bytes(TRecordBody().Word(static_cast<uint16_t>(name.size())).Byte(0).Bytes(name));
            if (parts.back().size() + bytes.size() > 8224) parts.emplace_back();
            parts.back().insert(parts.back().end(), bytes.begin(), bytes.end());
        }
        std::vector<uint8_t> records;
        for (size_t i = 0; i < parts.size(); ++i)
            Append(records, i == 0 ? uint16_t{rSUPBOOK} : uint16_t{rCONTINUE}, parts[i]);
        b.GlobalBytes(records);
        b.Global(rEXTERNSHEET, TRecordBody().Word(1).Word(0).Word(699).Word(699));
        // ='[other.xls]Sheet number 699'!A1 as a cell's formula.
        b.Cell(rFORMULA, Formula(0, 0, Result(5), 0, {0x5A, 0, 0, 0, 0, 0, 0xC0}));
        out.push_back({"long-external-book", b.Document()});
    }
    return out;
}

// A workbook with a macro project beside its workbook stream, as a spreadsheet program
// lays it out: a stream listed before "Workbook", one listed after it, and the project's
// storage with a storage inside.
std::vector<uint8_t> MacroWorkbook(const std::vector<uint8_t>& workbookStream) {
    const auto bytes = [](const std::string& text) {
        auto data = std::make_unique<TChunkedBytes>();
        data->Append(text.data(), text.size());
        return data;
    };
    const auto compObj = bytes(std::string("\1\0\xFE\xFF comp obj", 13));
    const auto summary = bytes(std::string(5000, 's'));
    const auto project = bytes("ID=\"{00000000-0000-0000-0000-000000000000}\"\r\n");
    const auto dir = bytes(std::string(300, '\x07'));
    const auto vbaProject = bytes(std::string("\xCC\x61\xFF\xFF\0\0\0", 7));
    TChunkedBytes workbook;
    workbook.Append(workbookStream.data(), workbookStream.size());
    std::vector<TCompoundEntry> vba{TCompoundEntry::Stream(u"dir", dir.get()),
                                    TCompoundEntry::Stream(u"_VBA_PROJECT", vbaProject.get())};
    std::vector<TCompoundEntry> storage{TCompoundEntry::Stream(u"PROJECT", project.get()),
                                        {u"VBA", true, nullptr, vba}};
    std::vector<uint8_t> out;
    TMemorySink sink(out);
    WriteCompoundDocument({TCompoundEntry::Stream(u"\1CompObj", compObj.get()),
                           TCompoundEntry::Stream(u"Workbook", &workbook),
                           TCompoundEntry::Stream(u"\5SummaryInformation", summary.get()),
                           {u"_VBA_PROJECT_CUR", true, nullptr, storage}},
                          sink);
    return out;
}

} // namespace morvane::xls::test
