// Fuzzes a write-then-read round trip of the model. The input drives a workbook built through
// the API: sheets with cells, notes, pictures placed on them, charts made through the API and
// stored charts, and chart sheets among the tabs. Written as Excel 97 and read back, the
// model must come back equal, except for what writing changes on purpose: note texts are
// trimmed, API charts come back as stored charts, and pictures placed without an end cell
// get one.
#include "xls/XLSBook.h"
#include "xls/XLSText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace morvane::xls;

// Reads the fuzz input front to back as a stream of bytes. Past the end, Byte returns 0, so Build
// can keep drawing values without bounds checks, and every later draw is zero; More reports
// whether any bytes remain.
class TInput {
public:
    TInput(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    bool More() const { return FAt < FSize; }
    uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
    // Two bytes make one 16-bit value from 0 to 65535; it is 0 once the input is spent.
    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    // Returns at most n bytes, fewer when the input runs out first, with no padding.
    std::vector<uint8_t> Bytes(size_t n) {
        std::vector<uint8_t> out;
        while (out.size() < n && More())
            out.push_back(Byte());
        return out;
    }
    // A text of ASCII letters, blanks, line breaks and Hangul syllables.
    std::string Text(size_t n) {
        // Byte() % 10 picks one of these ten pieces, so byte 25 gives piece 5, "가". Some pieces
        // take several bytes, so n counts pieces, not bytes.
        static const char* pieces[] = {"a", "Z", " ", "\r\n", "\n", "가", "힣", "é", "\t", "0"};
        std::string out;
        for (size_t i = 0; i < n && More(); ++i)
            out += pieces[Byte() % 10];
        return out;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

// A trap turns any mismatch into a crash the fuzzer records, together with the input that caused
// it.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Fills both corners from the input. Column offsets are cut to 0..1023, so word 2050 gives 2.
// AnchorSet marks the anchor as given.
void Anchor(TInput& in, TAnchorObject& a) {
    a.Col1 = in.Byte(), a.Row1 = in.Word(), a.Col1Offset = in.Word() % 1024, a.Row1Offset = in.Byte();
    a.Col2 = in.Byte(), a.Row2 = in.Word(), a.Col2Offset = in.Word() % 1024, a.Row2Offset = in.Byte();
    a.AnchorSet = true;
}

// Compares the eight position fields only; AnchorSet is not part of the comparison.
bool SameAnchor(const TAnchorObject& a, const TAnchorObject& b) {
    return a.Col1 == b.Col1 && a.Row1 == b.Row1 && a.Col1Offset == b.Col1Offset &&
           a.Row1Offset == b.Row1Offset && a.Col2 == b.Col2 && a.Row2 == b.Row2 &&
           a.Col2Offset == b.Col2Offset && a.Row2Offset == b.Row2Offset;
}

void Build(TInput& in, TXLSBook& book) {
    // One to three sheets: byte 5 gives 1 + 2 = 3, and the loop adds sheets - 1 of them.
    const int sheets = 1 + in.Byte() % 3;
    for (int s = 1; s < sheets; ++s)
        book.Sheets().Add();
    static const TPictureType kinds[] = {TPictureType::ptJPEG, TPictureType::ptPNG, TPictureType::ptDIB,
                                         TPictureType::ptEMF, TPictureType::ptWMF};
    // Zero to three pictures, each with a type, identifier bytes and up to 2999 bytes of data
    // (Word % 3000).
    const int pictures = in.Byte() % 4;
    for (int p = 0; p < pictures; ++p) {
        TXLSPicture& picture = book.Pictures().Add();
        picture.PictureType = kinds[in.Byte() % 5];
        for (uint8_t& b : picture.Identifier)
            b = in.Byte();
        picture.SetMemory(in.Bytes(in.Word() % 3000));
    }
    // Each step until the input is spent picks a sheet and one of seven actions. Cases 5 and 6
    // share an action, so stored charts come up twice as often as the others.
    while (in.More()) {
        TSheet& sheet = book.Sheets()[in.Byte() % book.Sheets().Count()];
        switch (in.Byte() % 7) {
        case 0:
            // The number is word / 7.0, so 10 gives 1.428…, a value with a fraction.
            sheet.WriteNumber(in.Byte(), in.Word(), in.Word() / 7.0, 0);
            break;
        case 1:
            sheet.WriteString(in.Byte(), in.Word(), in.Text(in.Byte()), 0);
            break;
        case 2: {
            TNote& note = sheet.Notes.Add();
            note.SetCellCol(in.Byte());
            note.SetCellRow(in.Word());
            note.AlwaysVisible = in.Byte() & 1;
            note.SetTextLines(in.Text(in.Word() % 12000));
            if (in.Byte() & 1) Anchor(in, note);
            break;
        }
        case 3: {
            // Placing a picture needs one to exist; with none, the step ends after using only its
            // sheet and action bytes.
            if (book.Pictures().Count() == 0) break;
            TSheetPicture& placed = sheet.SheetPictures.Add();
            placed.SetPicture(&book.Pictures()[in.Byte() % book.Pictures().Count()]);
            placed.Name = in.Text(in.Byte() % 40);
            // An odd byte gives a full anchor. Otherwise only the top-left cell is set, with its
            // row kept below 1000.
            if (in.Byte() & 1) {
                Anchor(in, placed);
            } else {
                placed.SetCol(in.Byte());
                placed.SetRow(in.Word() % 1000);
            }
            break;
        }
        case 4: {
            TXLSChart& chart = sheet.Charts.Add();
            chart.Style = static_cast<TChartStyle>(in.Byte() % 15);
            chart.Title = in.Text(in.Byte() % 300);
            chart.CategoryTitle = in.Text(in.Byte() % 20);
            chart.Legend.Include = in.Byte() & 1;
            chart.Legend.Placement = static_cast<TLegendPlacement>(in.Byte() % 5);
            Anchor(in, chart);
            const int series = in.Byte() % 3;
            for (int i = 0; i < series; ++i) {
                TChartSerie& serie = chart.Series.Add();
                serie.SerieName = in.Text(in.Byte() % 20);
                serie.Color = static_cast<TExcelColor>(in.Byte() % 65);
                // The area text is built from an existing sheet's quoted name, so it should always
                // parse; a refusal is reported as a finding.
                try {
                    serie.SetArea("'" + book.Sheets()[in.Byte() % book.Sheets().Count()].Name() +
                                  "'!$B$1:$B$" + std::to_string(1 + in.Byte()));
                    if (in.Byte() & 1) serie.SetCategories("$A$1:$A$5");
                } catch (const EXLSError&) {
                    Check(false);
                }
            }
            break;
        }
        case 5:
        case 6: {
            // A stored chart of the sheet, or a chart sheet of the workbook.
            const bool chartSheet = in.Byte() & 1;
            // The byte decides between the workbook's chart sheets and the sheet's own stored
            // charts.
            TXLSInFileChart& chart = chartSheet ? book.InFileCharts().Add() : sheet.InFileCharts.Add();
            if (chartSheet) {
                chart.TabIndex = in.Byte() % 5;
                // A NUL byte, then "Chart" and the count after adding, so the second chart sheet
                // is named "\0Chart2".
                chart.MarkedName =
                    std::string(1, '\0') + "Chart" + std::to_string(book.InFileCharts().Count());
            } else {
                Anchor(in, chart.Anchor);
            }
            const int records = 1 + in.Byte() % 8;
            for (int r = 0; r < records; ++r) {
                uint16_t id = in.Word();
                // The drawing harness writes 0x000A to end a substream; here it becomes 0x1000, so
                // no stored chart record carries that id.
                if (id == 0x000A) id = 0x1000;
                const std::vector<uint8_t> body = in.Bytes(in.Word() % 9000);
                // A body may hold up to 8999 bytes, but at most 8224 are passed; that is the same
                // record cap the drawing harness uses.
                chart.Add(id, body.data(), static_cast<uint16_t>(std::min<size_t>(body.size(), 8224)));
            }
            break;
        }
        }
    }
}

void Compare(TXLSBook& book, TXLSBook& back) {
    Check(back.Sheets().Count() == book.Sheets().Count());
    // The tabs in the same order: the same sheets, chart sheets with the same records.
    const std::vector<int> tabs = book.TabOrder(), backTabs = back.TabOrder();
    Check(tabs.size() == backTabs.size());
    for (size_t t = 0; t < tabs.size(); ++t) {
        // A non-negative entry is a sheet index. A negative one encodes a chart sheet as -1 -
        // entry, so -1 means 0 and -3 means 2.
        Check((tabs[t] >= 0) == (backTabs[t] >= 0));
        if (tabs[t] >= 0) {
            Check(tabs[t] == backTabs[t]);
            continue;
        }
        const TXLSInFileChart& a = book.InFileCharts()[-1 - tabs[t]];
        const TXLSInFileChart& b = back.InFileCharts()[-1 - backTabs[t]];
        Check(a.MarkedName == b.MarkedName && a.Count() == b.Count());
        for (int r = 0; r < a.Count(); ++r)
            Check(a.Items(r).Id == b.Items(r).Id && a.Items(r).Body == b.Items(r).Body);
    }
    // Pictures go with the drawing layer, which a workbook without notes, pictures placed on
    // a sheet or charts does not have.
    bool drawings = false;
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        // Set as soon as any sheet has a note, a placed picture, an API chart or a stored chart.
        drawings = drawings || sheet.Notes.Count() + sheet.SheetPictures.Count() + sheet.Charts.Count() +
                                       sheet.InFileCharts.Count() >
                                   0;
    }
    // The loop counts on back's pictures, so with no drawing layer nothing is compared.
    Check(back.Pictures().Count() == (drawings ? book.Pictures().Count() : 0));
    for (int p = 0; p < back.Pictures().Count(); ++p) {
        const TXLSPicture& a = book.Pictures()[p];
        const TXLSPicture& b = back.Pictures()[p];
        Check(a.PictureType == b.PictureType && a.PictureNumber == b.PictureNumber && a.Data() == b.Data());
    }
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& a = book.Sheets()[s];
        const TSheet& b = back.Sheets()[s];
        a.Cells().ForEach([&](uint32_t key, const TCell&) {
            const int col = static_cast<int>(key & 255), row = static_cast<int>(key >> 8);
            // Cells are compared through their text, so numbers are checked by how they read back.
            Check(b.ReadString(col, row) == a.ReadString(col, row));
        });
        Check(a.Notes.Count() == b.Notes.Count());
        for (int n = 0; n < a.Notes.Count(); ++n) {
            const TNote& x = a.Notes[n];
            const TNote& y = b.Notes[n];
            // WrittenText is compared because writing trims note texts.
            Check(x.WrittenText() == y.WrittenText() && x.CellCol() == y.CellCol() &&
                  x.CellRow() == y.CellRow() && x.AlwaysVisible == y.AlwaysVisible && SameAnchor(x, y));
        }
        Check(a.SheetPictures.Count() == b.SheetPictures.Count());
        for (int p = 0; p < a.SheetPictures.Count(); ++p) {
            const TSheetPicture& x = a.SheetPictures[p];
            const TSheetPicture& y = b.SheetPictures[p];
            Check(SameAnchor(x, y) && x.Picture()->PictureNumber == y.Picture()->PictureNumber);
            // Both names are converted to UTF-16 before comparing.
            Check(Utf8ToUtf16(x.Name) == Utf8ToUtf16(y.Name));
        }
        // API charts come back as stored charts, after the stored ones.
        Check(b.InFileCharts.Count() == a.InFileCharts.Count() + a.Charts.Count());
        for (int c = 0; c < a.InFileCharts.Count(); ++c) {
            // Stored charts keep their places at the front, so they are matched index by index.
            Check(SameAnchor(a.InFileCharts[c].Anchor, b.InFileCharts[c].Anchor));
            Check(a.InFileCharts[c].Count() == b.InFileCharts[c].Count());
        }
        for (int c = 0; c < a.Charts.Count(); ++c)
            Check(SameAnchor(a.Charts[c], b.InFileCharts[a.InFileCharts.Count() + c].Anchor));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInput in(data, size);
    TXLSBook book;
    Build(in, book);
    std::vector<uint8_t> file;
    try {
        // A write refusal ends the run quietly. The read below has no catch, so if the reader
        // refuses the writer's own file, the exception escapes and the fuzzer records it.
        book.WriteToBuffer(file);
    } catch (const EXLSError&) {
        // A picture or record the file cannot hold: refused before anything is written.
        return 0;
    }
    TXLSBook back;
    // Pictures read back stay in memory, so the comparison needs no temporary files.
    back.PictureOptions = poInMemory;
    back.ReadFromBuffer(file);
    Compare(book, back);
    return 0;
}
