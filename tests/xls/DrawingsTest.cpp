// Notes, pictures and charts: the model's rules, what the writer makes of them, what the
// reader takes from drawing records built byte by byte, and round trips through both.
#include "TestSupport.h"

#include "xls/RecordStorage.h"
#include "xls/XLSText.h"
#include "xls/biff/RecordIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace morvane::xls {
namespace {

using namespace biff;
using test::Bof8;
using test::Cell;
using test::Find;
using test::Record;
using test::RecordWriter;

// One drawing record: version/instance word, type, length, data.
std::vector<uint8_t> Esc(uint16_t version, uint16_t instance, uint16_t type,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    out.push_back(static_cast<uint8_t>(version | (instance << 4)));
    out.push_back(static_cast<uint8_t>((version | (instance << 4)) >> 8));
    out.push_back(static_cast<uint8_t>(type)), out.push_back(static_cast<uint8_t>(type >> 8));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(data.size() >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words, int size = 2) {
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}
TRecordBody Body(const std::vector<uint8_t>& bytes) {
    TRecordBody b;
    b.Bytes(bytes.data(), bytes.size());
    return b;
}

// A shape: Sp of a type, an optional OPT, and a client anchor at (col1, row1)-(col2, row2).
std::vector<uint8_t> Shape(uint16_t shapeType, const std::vector<uint8_t>& opt, uint16_t col1, uint16_t row1,
                           uint16_t col2, uint16_t row2) {
    return Esc(
        15, 0, 0xF004,
        Join({Esc(2, shapeType, 0xF00A, Words({1025, 0x0A00}, 4)), opt,
              Esc(0, 0, 0xF010, Words({2, col1, 0, row1, 0, col2, 0, row2, 0})), Esc(0, 0, 0xF011, {})}));
}

// BSE and its BLIP: a picture of kind `kind` whose BLIP has the given instance and data.
std::vector<uint8_t> Stored(uint8_t kind, uint16_t instance, const std::vector<uint8_t>& blipData) {
    const std::vector<uint8_t> blip = Esc(0, instance, static_cast<uint16_t>(0xF018 + kind), blipData);
    std::vector<uint8_t> bse{kind, kind};
    bse.resize(18, 0);
    const std::vector<uint8_t> tail =
        Join({Words({0xFF}), Words({static_cast<uint32_t>(blip.size()), 1, 0}, 4),
              std::vector<uint8_t>{0, 0, 0, 0}});
    bse.insert(bse.end(), tail.begin(), tail.end());
    bse.insert(bse.end(), blip.begin(), blip.end());
    return Esc(2, kind, 0xF007, bse);
}

std::vector<uint8_t> SeededBytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(seed + i * 7);
    return out;
}

// A BIFF8 workbook of one sheet "S" with extra globals and the sheet's records.
std::vector<uint8_t> Book(const std::function<void(RecordWriter&)>& globals,
                          const std::function<void(RecordWriter&)>& sheet) {
    RecordWriter w;
    w.Add(rBOF, Bof8(BofGlobals));
    if (globals) globals(w);
    w.Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(0).Byte(1).Byte(0).Bytes("S"));
    w.Add(rEOF);
    w.Add(rBOF, Bof8(BofWorksheet));
    sheet(w);
    w.Add(rEOF);
    return w.Document();
}

TRecordBody Obj(uint16_t type, uint16_t id, bool noteStructure) {
    TRecordBody b;
    b.Word(0x15).Word(18).Word(type).Word(id).Word(0x11).Fill(0, 12);
    if (noteStructure) b.Word(0x0D).Word(22).Fill(0, 22);
    b.DWord(0);
    return b;
}

TEST(Notes, AnchorFollowsTheCellUntilTheFileGivesOne) {
    TXLSBook book;
    TNote& note = book.Sheets()[0].Notes.Add();
    EXPECT_EQ(note.Name, "Note 0");
    note.SetCellCol(0);
    note.SetCellRow(0);
    EXPECT_EQ((std::vector<int>{note.Row1, note.Row2, note.Col1, note.Col2}), (std::vector<int>{0, 3, 1, 3}));
    note.SetCellCol(3);
    note.SetCellRow(10);
    EXPECT_EQ((std::vector<int>{note.Row1, note.Row2, note.Col1, note.Col2}),
              (std::vector<int>{9, 12, 4, 6}));
    note.SetNoteHeight(-5);
    EXPECT_EQ(note.NoteHeight(), 1);
    note.AnchorSet = true;
    note.SetCellRow(40);
    EXPECT_EQ(note.Row1, 9);
}

TEST(Notes, TextsOfAnyLengthSurviveWritingAndReading) {
    const std::string latin(9000, 'x');
    std::string korean;
    for (int i = 0; i < 5000; ++i)
        korean += "가";
    for (const std::string& text : {latin, korean, std::string("첫 줄\r\nsecond")}) {
        TXLSBook book;
        TNote& note = book.Sheets()[0].Notes.Add();
        note.SetCellCol(2);
        note.SetCellRow(7);
        note.AlwaysVisible = true;
        note.SetTextLines("  " + text + "\r\n");
        std::vector<uint8_t> file;
        book.WriteToBuffer(file);
        const auto records = test::WorkbookRecords(book);
        for (const Record& r : records)
            ASSERT_LE(r.Body.size(), 8224u) << std::hex << r.Id;
        const std::u16string units = Utf8ToUtf16(note.WrittenText());
        EXPECT_EQ(Find(records, rTXO).at(0).Word(10), units.size());

        TXLSBook back;
        back.ReadFromBuffer(file);
        ASSERT_EQ(back.Sheets()[0].Notes.Count(), 1);
        const TNote& read = back.Sheets()[0].Notes[0];
        // Written trimmed, lines joined by line feeds.
        EXPECT_EQ(read.WrittenText(), note.WrittenText());
        EXPECT_EQ(read.CellCol(), 2);
        EXPECT_EQ(read.CellRow(), 7);
        EXPECT_TRUE(read.AlwaysVisible);
        EXPECT_TRUE(read.AnchorSet);
        EXPECT_EQ(read.Row1, 6);
        EXPECT_EQ(read.Col1, 3);
    }
}

TEST(Notes, TheCommentReaderTakesOnlyItsOwnRecords) {
    const auto commentShape = Shape(202, {}, 3, 4, 5, 8);
    struct Case {
        const char* Name;
        std::function<void(RecordWriter&)> Text; // TXO and what follows it
        std::string Expected;
    };
    const Case cases[] = {
        // Count 0: there is no text record; the NOTE right after the TXO is the sheet's.
        {"no text",
         [](RecordWriter& w) { w.Add(rTXO, TRecordBody().Word(0x12).Fill(0, 8).Word(0).Word(0).DWord(0)); },
         ""},
        // The text record holds more characters than the count: only the count is taken,
        // and no further record is read as text.
        {"count",
         [](RecordWriter& w) {
             w.Add(rTXO, TRecordBody().Word(0x12).Fill(0, 8).Word(3).Word(16).DWord(0));
             w.Add(rCONTINUE, TRecordBody().Byte(0).Bytes("abcdef"));
             w.Add(rCONTINUE, TRecordBody().Fill(0, 16));
         },
         "abc"},
        // Without runs no runs record is read: the NOTE follows the text.
        {"no runs",
         [](RecordWriter& w) {
             w.Add(rTXO, TRecordBody().Word(0x12).Fill(0, 8).Word(2).Word(0).DWord(0));
             w.Add(rCONTINUE, TRecordBody().Byte(1).Word(u'가').Word(u'나'));
         },
         "가나"},
        // No text object at all: the next record is left to the reader.
        {"no TXO", [](RecordWriter&) {}, ""},
    };
    for (const Case& c : cases) {
        const auto file = Book(nullptr, [&](RecordWriter& w) {
            w.Add(rMSODRAWING, Body(commentShape));
            w.Add(rOBJ, Obj(0x19, 7, true));
            w.Add(rMSODRAWING, Body(Esc(0, 0, 0xF00D, {})));
            c.Text(w);
            w.Add(rNOTE, TRecordBody().Word(4).Word(2).Word(2).Word(7).Word(0).Byte(0));
            w.Add(rNUMBER, Cell(9, 9).Double(1.5));
        });
        TXLSBook book;
        book.ReadFromBuffer(file);
        const TSheet& sheet = book.Sheets()[0];
        ASSERT_EQ(sheet.Notes.Count(), 1) << c.Name;
        const TNote& note = sheet.Notes[0];
        EXPECT_EQ(note.WrittenText(), c.Expected) << c.Name;
        EXPECT_EQ(note.CellRow(), 4) << c.Name;
        EXPECT_TRUE(note.AlwaysVisible) << c.Name;
        EXPECT_EQ((std::vector<int>{note.Col1, note.Row1, note.Col2, note.Row2}),
                  (std::vector<int>{3, 4, 5, 8}));
        EXPECT_EQ(sheet.ReadFloat(9, 9), 1.5) << c.Name;
    }
}

// A drawing group of four stored pictures: a JPEG in CMYK, a PNG with a second identifier, a
// PICT and an EMF, numbered 1 to 4.
const std::vector<uint8_t> Jpeg = SeededBytes(300, 1), Png = SeededBytes(9000, 2), Pict = SeededBytes(50, 3),
                           Emf = SeededBytes(120, 4);
std::vector<uint8_t> DrawingGroup() {
    std::vector<uint8_t> jpeg = SeededBytes(16, 9), png = SeededBytes(32, 8), pict = SeededBytes(16, 7),
                         emf = SeededBytes(16, 6);
    jpeg.push_back(0xFF), png.push_back(0xFF);
    jpeg.insert(jpeg.end(), Jpeg.begin(), Jpeg.end());
    png.insert(png.end(), Png.begin(), Png.end());
    pict.insert(pict.end(), Pict.begin(), Pict.end());
    emf.insert(emf.end(), Emf.begin(), Emf.end());
    const auto store = Esc(
        15, 4, 0xF001,
        Join({Stored(5, 0x6E2, jpeg), Stored(6, 0x6E1, png), Stored(4, 0x542, pict), Stored(2, 0x3D4, emf)}));
    return Esc(15, 0, 0xF000, Join({Esc(0, 0, 0xF006, Words({1026, 2, 2, 1, 1, 2}, 4)), store}));
}
std::vector<uint8_t> PictureOpt(uint32_t number) {
    return Esc(3, 1, 0xF00B, Join({Words({0x4104}), Words({number}, 4)}));
}
std::vector<uint8_t> PictureBook() {
    return Book(
        [](RecordWriter& w) {
            // The drawing group goes on in a CONTINUE record.
            const auto group = DrawingGroup();
            const std::vector<uint8_t> first(group.begin(), group.begin() + 4000),
                rest(group.begin() + 4000, group.end());
            w.Add(rMSODRAWINGGROUP, Body(first));
            w.Add(rCONTINUE, Body(rest));
        },
        [](RecordWriter& w) {
            for (uint32_t number : {1u, 3u, 4u, 2u}) {
                w.Add(rMSODRAWING,
                      Body(Shape(75, PictureOpt(number), 1, static_cast<uint16_t>(number), 2, 9)));
                w.Add(rOBJ, Obj(8, static_cast<uint16_t>(number), false));
            }
        });
}

TEST(Pictures, KeptWithTheirBytesAndKindsAndWrittenBackAsTheyCame) {
    for (const TPictureOptions options : {TPictureOptions(poDeleteTempFiles), TPictureOptions(poInMemory)}) {
        TXLSBook book;
        book.PictureOptions = options;
        book.ReadFromBuffer(PictureBook());
        ASSERT_EQ(book.Pictures().Count(), 3);
        const TXLSPicture& jpeg = book.Pictures()[0];
        const TXLSPicture& png = book.Pictures()[1];
        const TXLSPicture& emf = book.Pictures()[2];
        EXPECT_EQ(jpeg.PictureType, TPictureType::ptJPEG);
        EXPECT_EQ(jpeg.PictureNumber, 1u);
        EXPECT_EQ(jpeg.Data(), Jpeg);
        EXPECT_EQ(png.PictureType, TPictureType::ptPNG);
        EXPECT_EQ(png.Data(), Png); // the second identifier is not picture data
        EXPECT_EQ(emf.PictureType, TPictureType::ptEMF);
        EXPECT_EQ(emf.PictureNumber, 4u);
        EXPECT_EQ(emf.Data(), Emf);
        // The PICT picture is not kept, and its shape is dropped.
        const TSheetPictures& placed = book.Sheets()[0].SheetPictures;
        ASSERT_EQ(placed.Count(), 3);
        EXPECT_EQ(placed[0].Picture(), &jpeg);
        EXPECT_EQ(placed[1].Picture(), &emf);
        EXPECT_EQ(placed[2].Row1, 2);
        EXPECT_EQ(jpeg.UseCount, 1u);

        std::vector<std::string> files;
        if (options == poDeleteTempFiles) {
            for (const TXLSPicture& p : book.Pictures()) {
                ASSERT_TRUE(p.OwnsFile());
                struct stat info {};
                ASSERT_EQ(::stat(p.Filename().c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0600u);
                EXPECT_EQ(std::filesystem::path(p.Filename()).filename().string().rfind("XLS", 0), 0u);
                files.push_back(p.Filename());
            }
            EXPECT_EQ(std::filesystem::path(jpeg.Filename()).extension(), ".jpg");
        }

        // Written back: the same pictures, numbers and bytes; the EMF in its own form.
        std::vector<uint8_t> file;
        book.WriteToBuffer(file);
        TXLSBook back;
        back.PictureOptions = poInMemory;
        back.ReadFromBuffer(file);
        ASSERT_EQ(back.Pictures().Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back.Pictures()[i].PictureType, book.Pictures()[i].PictureType);
            EXPECT_EQ(back.Pictures()[i].PictureNumber, book.Pictures()[i].PictureNumber);
            EXPECT_EQ(back.Pictures()[i].Data(), book.Pictures()[i].Data());
        }
        EXPECT_EQ(back.Pictures()[0].BlipInstance, 0x6E2); // not re-tagged as a plain JPEG
        EXPECT_EQ(back.Pictures()[2].BlipInstance, 0x3D4);
        EXPECT_EQ(back.Sheets()[0].SheetPictures.Count(), 3);

        book.Clear();
        for (const std::string& f : files)
            EXPECT_FALSE(std::filesystem::exists(f)) << f;
    }
}

TEST(Pictures, FilesNameTheirKind) {
    test::TempDir dir;
    TXLSPicture picture(0);
    EXPECT_EQ(picture.PictureNumber, 1u);
    const std::string bmp = dir.File("a.BMP");
    test::WriteFileBytes(bmp, std::vector<uint8_t>(1000, 0));
    picture.SetFilename(bmp);
    EXPECT_EQ(picture.PictureType, TPictureType::ptDIB);
    EXPECT_EQ(picture.Size(), 986u);
    const std::string gif = dir.File("a.gif");
    test::WriteFileBytes(gif, {1});
    try {
        picture.SetFilename(gif);
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Unknown picture file type \"gif\"");
    }
    EXPECT_THROW(picture.SetFilename(dir.File("none.jpg")), EXLSError);

    TXLSBook book;
    TXLSPicture& p = book.Pictures().Add();
    p.SetFilename(MORVANE_FIXTURES "/dot.jpg");
    int width = 0, height = 0;
    ASSERT_TRUE(p.ImageSize(width, height));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 12);
    {
        TSheetPicture& a = book.Sheets()[0].SheetPictures.Add();
        a.SetPictureName(MORVANE_FIXTURES "/DOT.JPG");
        TSheetPicture& b = book.Sheets()[0].SheetPictures.Add();
        b.SetPictureName(MORVANE_FIXTURES "/dot.jpg");
        EXPECT_EQ(p.UseCount, 2u);
        EXPECT_THROW(a.SetZoom(0), EXLSError);
        EXPECT_THROW(a.SetZoom(1000), EXLSError);
        EXPECT_EQ(a.Zoom(), 100);
    }
    book.Sheets()[0].SheetPictures.Clear();
    EXPECT_EQ(p.UseCount, 0u);
}

// The shape ids of every MSODRAWING record of a written workbook, and each sheet's drawing id.
void ShapeIds(const std::vector<uint8_t>& data, std::vector<uint32_t>& ids, std::vector<int>& drawings) {
    for (size_t pos = 0; pos + 8 <= data.size();) {
        const uint16_t word = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        const uint16_t type = static_cast<uint16_t>(data[pos + 2] | (data[pos + 3] << 8));
        const uint32_t length =
            data[pos + 4] | (data[pos + 5] << 8) | (data[pos + 6] << 16) | (data[pos + 7] << 24);
        pos += 8;
        if ((word & 15) == 15) continue;
        if (type == 0xF00A) ids.push_back(data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16));
        if (type == 0xF008) drawings.push_back(word >> 4);
        pos += length;
    }
}

// A bitmap's height is signed (negative: stored top-down); the most negative height is no
// size at all, and neither are a zero or negative width.
TEST(Pictures, ABitmapsSizeComesFromItsSignedHeader) {
    struct TCase {
        uint32_t Width, Height;
        bool Known;
        int ExpectedHeight;
    };
    const TCase cases[] = {{16, 12, true, 12},
                           {16, static_cast<uint32_t>(-12), true, 12},
                           {16, 0x80000000u, false, 0},
                           {0x80000000u, 12, false, 0},
                           {16, 0, false, 0}};
    for (const TCase& c : cases) {
        TXLSPicture picture(0);
        picture.PictureType = TPictureType::ptDIB;
        std::vector<uint8_t> header = Words({40, c.Width, c.Height}, 4);
        header.resize(40);
        picture.SetMemory(header);
        int width = 0, height = 0;
        EXPECT_EQ(picture.ImageSize(width, height), c.Known) << c.Width << " x " << c.Height;
        if (c.Known) {
            EXPECT_EQ(height, c.ExpectedHeight);
        }
    }
}

TEST(Drawings, ShapeAndDrawingIdsAreUniqueInTheWorkbook) {
    TXLSBook book;
    book.Sheets().Add();
    TXLSPicture& picture = book.Pictures().Add();
    picture.SetFilename(MORVANE_FIXTURES "/dot.jpg");
    for (int s = 0; s < 2; ++s) {
        TSheet& sheet = book.Sheets()[s];
        for (int i = 0; i < 2; ++i)
            sheet.Notes.Add().SetCellRow(i * 5);
        TSheetPicture& placed = sheet.SheetPictures.Add();
        placed.SetPictureName(picture.Filename());
        placed.SetCol(2);
        placed.SetRow(3);
    }
    const auto records = test::WorkbookRecords(book);
    std::vector<uint32_t> ids;
    std::vector<int> drawings;
    for (const Record& r : Find(records, rMSODRAWING))
        ShapeIds(r.Body, ids, drawings);
    EXPECT_EQ(drawings, (std::vector<int>{1, 2}));
    EXPECT_EQ(ids.size(), 8u); // a group shape, two notes and a picture per sheet
    EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids[0], 1024u);
    EXPECT_EQ(ids[4], 2048u);
    // The picture placed by program code got an end cell from its size.
    const TSheetPicture& placed = book.Sheets()[0].SheetPictures[0];
    EXPECT_EQ(placed.Col2, 2);
    EXPECT_GT(placed.Col2Offset, 0);
    // Object order of a sheet: note shape, text box, note shape, text box, picture.
    const auto sheet = test::SheetRecords(records, 0);
    std::vector<uint16_t> objects;
    for (const Record& r : sheet)
        if (r.Id == rOBJ || r.Id == rTXO || r.Id == rNOTE) objects.push_back(r.Id);
    EXPECT_EQ(objects, (std::vector<uint16_t>{rOBJ, rTXO, rOBJ, rTXO, rOBJ, rNOTE, rNOTE}));
}

// The chart substreams of a workbook stream: the records between each chart BOF and its EOF.
std::vector<std::vector<Record>> ChartSubstreams(const std::vector<Record>& records) {
    std::vector<std::vector<Record>> charts;
    bool in = false;
    for (const Record& r : records) {
        if (r.Id == rBOF && r.Word(2) == BofChart) {
            charts.emplace_back();
            in = true;
        } else if (in && r.Id == rEOF) {
            in = false;
        } else if (in) {
            charts.back().push_back(r);
        }
    }
    return charts;
}

TEST(Charts, ApiChartsWriteTheirFixedSubstream) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    TXLSChart& pie = sheet.Charts.Add();
    pie.Style = TChartStyle::csPie3d;
    pie.Title = "매출";
    TChartSerie& serie = pie.Series.Add();
    serie.SetArea("'Sheet 1'!$B$1:$B$3");
    EXPECT_EQ(serie.Area(), "'Sheet 1'!$B$1:$B$3");
    const std::string hex = serie.AreaDefinition();
    TXLSChart& column = sheet.Charts.Add();
    column.Legend.Include = false;
    TChartSerie& copy = column.Series.Add();
    copy.SetAreaDefinition(hex);
    EXPECT_EQ(copy.AreaTokens(), serie.AreaTokens());
    EXPECT_THROW(copy.SetCategories("NoSuchSheet!A1:A3"), EXLSError);
    EXPECT_TRUE(copy.Categories().empty());

    const auto records = test::WorkbookRecords(book);
    // Three fonts of the charts' own follow the workbook's five (file numbers 5, 6, 7).
    EXPECT_EQ(Find(records, rFONT).size(), 4u + 3u);
    const auto charts = ChartSubstreams(records);
    ASSERT_EQ(charts.size(), 2u);
    const auto has = [](const std::vector<Record>& chart, uint16_t id) {
        return std::any_of(chart.begin(), chart.end(), [&](const Record& r) { return r.Id == id; });
    };
    const auto first = [](const std::vector<Record>& chart, uint16_t id) {
        return *std::find_if(chart.begin(), chart.end(), [&](const Record& r) { return r.Id == id; });
    };
    // Pie: varied colours, the 3-D record, the title, the legend.
    EXPECT_EQ(first(charts[0], 0x1014).Word(16), 1);
    EXPECT_TRUE(has(charts[0], 0x103A));
    EXPECT_TRUE(has(charts[0], 0x1015));
    EXPECT_EQ(first(charts[0], 0x1060).Word(8), 5); // title font: the first chart font
    // Column: no legend, no title, no 3-D.
    EXPECT_EQ(first(charts[1], 0x1014).Word(16), 0);
    EXPECT_FALSE(has(charts[1], 0x1015));
    EXPECT_FALSE(has(charts[1], 0x103A));
    EXPECT_FALSE(has(charts[1], 0x1027));
    // The series: values with their tokens, no categories (kind 0).
    std::vector<Record> ai;
    for (const Record& r : charts[1])
        if (r.Id == 0x1051) ai.push_back(r);
    ASSERT_EQ(ai.size(), 4u + 2u); // the series' four, then those of the two default texts
    EXPECT_EQ(ai[1].Body[1], 2);
    EXPECT_EQ(std::vector<uint8_t>(ai[1].Body.begin() + 8, ai[1].Body.end()), serie.AreaTokens());
    EXPECT_EQ(ai[2].Body, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0}));

    // Read back, an API chart is a stored chart with the same records.
    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    TXLSBook back;
    back.ReadFromBuffer(file);
    ASSERT_EQ(back.Sheets()[0].InFileCharts.Count(), 2);
    EXPECT_EQ(back.Sheets()[0].InFileCharts[1].Count(), static_cast<int>(charts[1].size()));
    EXPECT_EQ(back.Sheets()[0].InFileCharts[0].Anchor.Col1, 5);
}

TEST(Charts, ChartSheetsKeepTheirPlaceAndStoredChartsTheirRecords) {
    // Sheets "A", the chart sheet "C", "B"; A1 of A refers to B!A1 through the name table; an
    // embedded chart on A with 40 records.
    RecordWriter w;
    w.Add(rBOF, Bof8(BofGlobals));
    for (const auto& [name, type] :
         std::vector<std::pair<std::string, uint8_t>>{{"A", 0}, {"C", 2}, {"B", 0}})
        w.Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(type).Byte(1).Byte(0).Bytes(name));
    w.Add(rSUPBOOK, TRecordBody().Word(3).Word(0x0401));
    w.Add(rEXTERNSHEET, TRecordBody().Word(1).Word(0).Word(2).Word(2));
    w.Add(rEOF);
    w.Add(rBOF, Bof8(BofWorksheet));
    const std::vector<uint8_t> ref3d{0x3A, 0, 0, 0, 0, 0, 0xC0};
    w.Add(rFORMULA, Cell(0, 0).Double(5).Word(0).DWord(0).Word(7).Bytes(ref3d.data(), ref3d.size()));
    // A form control's frame has the chart's shape type and no substream.
    w.Add(rMSODRAWING, Body(Shape(201, {}, 9, 9, 10, 10)));
    w.Add(rOBJ, Obj(7, 2, false));
    w.Add(rMSODRAWING, Body(Shape(201, {}, 1, 2, 6, 12)));
    w.Add(rOBJ, Obj(5, 1, false));
    w.Add(rBOF, Bof8(BofChart));
    for (int i = 0; i < 40; ++i)
        w.Add(static_cast<uint16_t>(0x1000 + i), TRecordBody().Word(static_cast<uint16_t>(i)));
    w.Add(rEOF);
    w.Add(rEOF);
    w.Add(rBOF, Bof8(BofChart));
    w.Add(0x1002, TRecordBody().Fill(7, 16));
    w.Add(rEOF);
    w.Add(rBOF, Bof8(BofWorksheet));
    w.Add(rNUMBER, Cell(0, 0).Double(5));
    w.Add(rEOF);

    TXLSBook book;
    book.ReadFromBuffer(w.Document());
    ASSERT_EQ(book.Sheets().Count(), 2);
    EXPECT_EQ(book.Sheets()[1].Name(), "B");
    ASSERT_EQ(book.InFileCharts().Count(), 1);
    EXPECT_EQ(book.InFileCharts()[0].TabIndex, 1);
    EXPECT_EQ(book.TabOfSheet(1), 2);
    ASSERT_EQ(book.Sheets()[0].InFileCharts.Count(), 2);
    EXPECT_EQ(book.Sheets()[0].InFileCharts[0].Count(), 0);
    EXPECT_EQ(book.Sheets()[0].InFileCharts[1].Count(), 40);
    EXPECT_EQ(book.Sheets()[0].InFileCharts[1].Anchor.Row2, 12);
    book.ShowFormulas = true;
    EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "B!A1");

    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    const auto records = test::Records(test::ExtractStream(file, u"Workbook"));
    const auto sheets = Find(records, rBOUNDSHEET);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[1].Body[5], 2); // the chart sheet in the middle
    EXPECT_EQ(sheets[1].Body.back(), 'C');
    // Each offset names a BOF of the right kind.
    for (const Record& s : sheets) {
        const auto bof = std::find_if(records.begin(), records.end(),
                                      [&](const Record& r) { return r.Offset == s.DWord(0); });
        ASSERT_NE(bof, records.end());
        EXPECT_EQ(bof->Word(2), s.Body[5] == 2 ? BofChart : BofWorksheet);
    }
    const auto charts = ChartSubstreams(records);
    ASSERT_EQ(charts.size(), 2u);
    ASSERT_EQ(charts[0].size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(charts[0][i].Id, 0x1000 + i);

    TXLSBook back;
    back.ReadFromBuffer(file);
    back.ShowFormulas = true;
    EXPECT_EQ(back.Sheets()[0].ReadString(0, 0), "B!A1");
    EXPECT_EQ(back.InFileCharts().Count(), 1);
    ASSERT_EQ(back.Sheets()[0].InFileCharts.Count(), 1);
    EXPECT_EQ(back.Sheets()[0].InFileCharts[0].Count(), 40);
    EXPECT_EQ(back.Sheets()[0].InFileCharts[0].Anchor.Row2, 12);
}

TEST(Charts, AnEmbeddedChartNothingAnnouncedIsReadAndDropped) {
    // BIFF5 has no drawing layer: its embedded charts are passed over whole.
    RecordWriter w(TExcelVersion::xvExcel50);
    w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofGlobals));
    w.Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(0).Byte(1).Bytes("S"));
    w.Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(2).Byte(1).Bytes("C"));
    w.Add(rEOF);
    w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofWorksheet));
    w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofChart));
    w.Add(rNUMBER, Cell(1, 1).Double(9));
    w.Add(rEOF);
    w.Add(rNUMBER, Cell(0, 0).Double(5));
    w.Add(rEOF);
    // A chart sheet of an Excel 5.0 workbook is kept in the model; an Excel 5.0 file written
    // from it leaves it out, as it leaves out every in-file chart.
    w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofChart));
    w.Add(0x1002, TRecordBody().Fill(3, 16));
    w.Add(0x1033);
    w.Add(rEOF);
    TXLSBook book;
    book.ReadFromBuffer(w.Document());
    EXPECT_EQ(book.Sheets()[0].InFileCharts.Count(), 0);
    EXPECT_EQ(book.Sheets()[0].ReadFloat(0, 0), 5);
    EXPECT_EQ(book.Sheets()[0].GetCell(1, 1), nullptr);
    ASSERT_EQ(book.InFileCharts().Count(), 1);
    EXPECT_EQ(book.InFileCharts()[0].Version, TExcelVersion::xvExcel50);
    EXPECT_EQ(book.InFileCharts()[0].Count(), 2);
    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    const auto records = test::Records(test::ExtractStream(file, u"Book"));
    const auto sheets = Find(records, rBOUNDSHEET);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Body[5], 0);
    EXPECT_TRUE(ChartSubstreams(records).empty());
}

TEST(RecordStorage, StoresASubstreamWithoutItsEof) {
    RecordWriter w;
    for (int i = 0; i < 3; ++i)
        w.Add(static_cast<uint16_t>(0x1000 + i), TRecordBody().Fill(1, static_cast<size_t>(i)));
    w.Add(0x1003, TRecordBody().Fill(1, 3000)); // longer than a record of the version may be
    w.Add(rEOF);
    w.Add(0x2000);
    const auto bytes = w.Plain();
    TXLSStream in;
    in.OpenRead(bytes);
    TRecordStorage storage;
    storage.ReadSubstream(in, 2080);
    ASSERT_EQ(storage.Count(), 3);
    EXPECT_EQ(storage.Items(2).Body.size(), 2u);
    EXPECT_EQ(in.Remaining(), 4u); // the EOF was consumed, the record after it not

    // A stream that ends without EOF, in the middle of a header, stops quietly.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 4 + 4 + 1 + 2);
    TXLSStream shortIn;
    shortIn.OpenRead(cut);
    TRecordStorage partial;
    partial.ReadSubstream(shortIn, 2080);
    EXPECT_EQ(partial.Count(), 2);
}

} // namespace
} // namespace morvane::xls
