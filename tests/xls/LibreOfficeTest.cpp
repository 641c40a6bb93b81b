// A real spreadsheet program opens what the engine writes: LibreOffice converts the new
// component's workbook and a bill-like workbook to CSV. And the engine reads what LibreOffice
// writes ("MS Excel 97"): the same sheet-0 values as python3-xlrd. Slow: each LibreOffice start
// costs seconds, so a test converts what it can in one start.
#include "BillFixture.h"
#include "QuirkFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace morvane::xls {
namespace {

// Formula texts of every sheet, defined names, validations and print titles, one per line.
std::string FormulaDump(TXLSBook& book) {
    std::ostringstream out;
    book.ShowFormulas = true;
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
            if (!IsFormulaCell(cell.Type)) return;
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            out << "formula " << s << " " << CellRefText(col, row, false, false) << " "
                << sheet.ReadString(col, row) << "\n";
        });
        for (const TDataValidation& v : sheet.Validations) {
            char options[16];
            std::snprintf(options, sizeof options, "%08X", v.OptionWord());
            out << "validation " << s << " " << options << " " << v.Expression1() << " " << v.Expression2();
            for (const TArea& a : v.Areas)
                out << " " << a.Row1 << ":" << a.Row2 << "," << a.Col1 << ":" << a.Col2;
            out << "\n";
        }
        out << "titles " << s << " " << sheet.PrintSettings.RowsOnEachPage() << " "
            << sheet.PrintSettings.ColsOnEachPage() << "\n";
    }
    for (const TAreaName& name : book.AreaNames())
        out << "name " << name.AreaName() << " " << name.NameDef() << "\n";
    book.ShowFormulas = false;
    return out.str();
}

// What LibreOffice makes of a workbook: the parts of its Office Open XML form (where it
// keeps notes, pictures and charts apart), each as a line with the part's name, then its
// content; pictures as hexadecimal bytes.
std::string LibreOfficeParts(const std::string& path) {
    test::TempDir out;
    const std::string xlsx = test::LibreOfficeConvert(path, out, "Calc MS Excel 2007 XML", "xlsx");
    const test::CommandResult r = test::RunCommand(
        "/usr/bin/python3 -c 'import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nfor n in "
        "z.namelist():\n    d = z.read(n)\n    print(\"part \" + n)\n    print(d.hex() if "
        "n.startswith(\"xl/media/\") else d.decode())' " +
        test::ShellQuote(xlsx));
    EXPECT_EQ(r.Status, 0) << r.Output;
    return r.Output;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes)
        out += digits[b >> 4], out += digits[b & 15];
    return out;
}

TEST(LibreOffice, ItsNotesPicturesAndChartsSurviveARoundTrip) {
    test::TempDir dir;
    const std::string made =
        test::LibreOfficeConvert(MORVANE_FIXTURES "/drawings.fods", dir, "MS Excel 97", "xls");
    TXLSBook book;
    book.Filename = made;
    book.Read();
    const TSheet& sheet = book.Sheets()[0];
    ASSERT_EQ(sheet.Notes.Count(), 1);
    EXPECT_EQ(sheet.Notes[0].CellRow(), 1);
    EXPECT_EQ(sheet.Notes[0].CellCol(), 1);
    EXPECT_NE(sheet.Notes[0].WrittenText().find("메모 첫 줄"), std::string::npos);
    ASSERT_EQ(book.Pictures().Count(), 1);
    EXPECT_EQ(book.Pictures()[0].PictureType, TPictureType::ptJPEG);
    const std::vector<uint8_t> jpeg = test::ReadFileBytes(MORVANE_FIXTURES "/dot.jpg");
    EXPECT_EQ(book.Pictures()[0].Data(), jpeg);
    EXPECT_EQ(sheet.SheetPictures.Count(), 1);
    ASSERT_EQ(sheet.InFileCharts.Count(), 1);
    EXPECT_GT(sheet.InFileCharts[0].Count(), 20);

    book.Filename = dir.File("written.xls");
    book.Write();
    TXLSBook back;
    back.Filename = book.Filename;
    back.PictureOptions = poInMemory;
    back.Read();
    ASSERT_EQ(back.Pictures().Count(), 1);
    EXPECT_EQ(back.Pictures()[0].Data(), jpeg);
    const std::string parts = LibreOfficeParts(book.Filename);
    EXPECT_NE(parts.find("part xl/comments1.xml"), std::string::npos) << parts;
    EXPECT_NE(parts.find("메모 첫 줄"), std::string::npos);
    EXPECT_NE(parts.find("second line"), std::string::npos);
    EXPECT_NE(parts.find(Hex(jpeg)), std::string::npos);
    EXPECT_NE(parts.find("part xl/charts/chart1.xml"), std::string::npos);
    EXPECT_NE(parts.find("<c:barChart>"), std::string::npos);
    book.Clear();
}

TEST(LibreOffice, OpensApiChartsAndLongNotes) {
    test::TempDir dir;
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    for (int r = 0; r < 4; ++r) {
        sheet.WriteString(0, r, "항목 " + std::to_string(r), 0);
        sheet.WriteNumber(1, r, 10.0 * (r + 1), 0);
    }
    const std::string longText = std::string(8990, 'n') + " 끝까지";
    TNote& note = sheet.Notes.Add();
    note.SetCellCol(1);
    note.SetCellRow(1);
    note.SetTextLines(longText);
    for (const TChartStyle style : {TChartStyle::csColumn, TChartStyle::csPie3d, TChartStyle::csLine}) {
        TXLSChart& chart = sheet.Charts.Add();
        chart.Style = style;
        chart.Title = "매출 추이";
        chart.CategoryTitle = "항목";
        TChartSerie& serie = chart.Series.Add();
        serie.SerieName = "금액";
        serie.SetArea("'Sheet 1'!$B$1:$B$4");
        serie.SetCategories("'Sheet 1'!$A$1:$A$4");
    }
    book.Filename = dir.File("charts.xls");
    book.Write();
    const std::string parts = LibreOfficeParts(book.Filename);
    for (const char* part :
         {"part xl/charts/chart1.xml", "part xl/charts/chart2.xml", "part xl/charts/chart3.xml"})
        EXPECT_NE(parts.find(part), std::string::npos) << part << "\n" << parts;
    EXPECT_NE(parts.find("<c:barChart>"), std::string::npos);
    EXPECT_NE(parts.find("<c:pie3DChart>"), std::string::npos);
    EXPECT_NE(parts.find("<c:lineChart>"), std::string::npos);
    EXPECT_NE(parts.find("매출 추이"), std::string::npos);
    EXPECT_NE(parts.find("$B$1:$B$4"), std::string::npos);
    EXPECT_NE(parts.find("끝까지"), std::string::npos);
    EXPECT_NE(parts.find(std::string(8990, 'n')), std::string::npos);
}

TEST(LibreOffice, OpensTheNewComponentWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("empty.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    EXPECT_TRUE(csv.empty() || csv == "\n") << csv;
}

// What the engine read from each quirk fixture, written back, opens with the same first
// cell; so does a workbook whose macro project was kept. All copies are converted in one
// LibreOffice start.
TEST(LibreOffice, CopiesOfTheQuirkFixturesOpenWithTheirFirstCell) {
    test::TempDir dir;
    std::vector<std::string> names, copies, firstCells;
    const auto keep = [&](const std::string& name, TXLSBook& book) {
        book.Filename = dir.File(name + "-copy.xls");
        book.Write();
        names.push_back(name);
        copies.push_back(book.Filename);
        firstCells.push_back(book.Sheets()[0].ReadString(0, 0));
    };
    for (const auto& fixture : test::QuirkFixtures()) {
        TXLSBook book;
        book.ReadFromBuffer(fixture.File);
        keep(fixture.Name, book);
    }
    {
        TXLSBook made;
        made.Sheets()[0].WriteString(0, 0, "macro book", 0);
        const std::string macros = dir.File("macros.xls");
        test::WriteFileBytes(macros, test::MacroWorkbook(test::WorkbookStream(made)));
        TXLSBook book;
        book.PreserveMacros = true;
        book.Filename = macros;
        book.Read();
        ASSERT_FALSE(book.ExtraObjects().Empty());
        keep("macros-kept", book);
    }
    const std::vector<std::string> csvs = test::LibreOfficeCsvAll(copies, dir);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string& csv = csvs[i];
        // A reference into another workbook is looked up again by LibreOffice, which does not
        // find that workbook: it opens the file, with its own value.
        if (names[i] == "long-external-book") {
            EXPECT_FALSE(csv.empty());
            continue;
        }
        EXPECT_EQ(csv.substr(0, std::min(csv.size(), csv.find_first_of(",\n"))), firstCells[i])
            << csv.substr(0, 200);
    }
}

TEST(LibreOffice, OpensTheBillWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*book, 8);
    book->Filename = dir.File("bill.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    // Heads, Korean texts with quotes, and amounts shown through the bill masks.
    EXPECT_NE(csv.find("공종코드,순번,번호,공종명,규격,단위,수량,재료비단가"), std::string::npos) << csv;
    EXPECT_NE(csv.find("A1004,4,1.4,철근콘크리트 공사 4,\"D13, SD400 (\"\"규격\"\")\",톤,0.01,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("123,456,789"), std::string::npos) << csv;
    EXPECT_NE(csv.find("12,345,678.9"), std::string::npos) << csv;
    EXPECT_NE(csv.find("합계 (병합)"), std::string::npos) << csv;
}

TEST(LibreOffice, ItsWorkbooksReadLikeXlrdReadsThem) {
    test::TempDir dir;
    // A workbook LibreOffice makes from text (Latin-1 and Korean texts, numbers, booleans)...
    const std::string csv = dir.File("values.csv");
    const std::string text =
        "plain,héllo wörld,한글 내역서,\"a, b\"\n1,2.5,-3.75,123456789\nTRUE,FALSE,1E20,0.001\n"
        ",x,,-0\n";
    test::WriteFileBytes(csv, std::vector<uint8_t>(text.begin(), text.end()));
    const std::string made = test::LibreOfficeConvert(csv, dir, "MS Excel 97", "xls", "CSV:44,34,76");
    TXLSBook book;
    book.Filename = made;
    book.Read();
    EXPECT_EQ(test::CompareWithXlrd(book, made), "");
    EXPECT_EQ(book.Sheets()[0].ReadString(1, 0), "héllo wörld");
    EXPECT_EQ(book.Sheets()[0].ReadString(2, 0), "한글 내역서");

    // ...and the engine's bill workbook re-saved by LibreOffice, with its formats and merges.
    test::TempDir second;
    auto bill = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*bill, 30);
    bill->Filename = second.File("bill.xls");
    bill->Write();
    const std::string resaved = test::LibreOfficeConvert(bill->Filename, second, "MS Excel 97", "xls");
    TXLSBook read;
    read.Filename = resaved;
    read.Read();
    EXPECT_EQ(test::CompareWithXlrd(read, resaved), "");
    const TSheet& sheet = read.Sheets()[0];
    EXPECT_EQ(sheet.ReadString(3, 4), "철근콘크리트 공사 4");
    EXPECT_EQ(sheet.ReadFloat(7, 1), 0.01);
    ASSERT_EQ(sheet.MergedCells.Count(), 1);
    EXPECT_EQ(sheet.MergedCells[0].Row1, 32);
    const TCell* head = sheet.GetCell(0, 0);
    ASSERT_NE(head, nullptr);
    const TCellFormat& format = read.Formats()[head->FormatIndex];
    EXPECT_EQ(read.Fonts()[format.FontIndex].Style, xfsBold);
    EXPECT_EQ(format.HorizAlignment(), chaCenter);
}

TEST(LibreOffice, TakesThePrintTitlesNamesAndValidationsTheEngineMakes) {
    test::TempDir dir;
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.SetName("내역");
    for (int row = 0; row < 5; ++row)
        sheet.WriteNumber(0, row, row + 1, 0);
    TAreaName& name = book.AreaNames().Add();
    name.SetAreaName("합계");
    name.SetNameDef("내역!$A$1:$A$5");
    sheet.WriteNumberFormula(1, 0, 0, book.EncodeFormula("ROUNDDOWN(SUM(합계)*1000,-3)", 512), 0);
    sheet.PrintSettings.SetRowsOnEachPage("0:1");
    sheet.PrintSettings.SetColsOnEachPage("0:0");
    TDataValidation& list = sheet.Validations.Add();
    list.ValidationType = TValidationType::vtList;
    list.SetExpression1("\"가,나\"");
    TArea& area = list.Areas.Add();
    area.Col1 = area.Col2 = 3;
    book.Filename = dir.File("made.xls");
    book.Write();
    TXLSBook read;
    read.Filename = test::LibreOfficeConvert(book.Filename, dir, "MS Excel 97", "xls");
    read.Read();
    const TSheet& s = read.Sheets()[0];
    EXPECT_EQ(s.PrintSettings.RowsOnEachPage(), "0:1");
    EXPECT_EQ(s.PrintSettings.ColsOnEachPage(), "0:0");
    EXPECT_EQ(s.ReadFloat(1, 0), 15000); // computed again by LibreOffice
    read.ShowFormulas = true;
    EXPECT_EQ(s.ReadString(1, 0), "ROUNDDOWN(SUM(합계)*1000,-3)");
    ASSERT_GE(read.AreaNames().Count(), 2);
    EXPECT_NE(read.AreaNames().Find("합계"), -1);
    ASSERT_EQ(s.Validations.Count(), 1);
    EXPECT_EQ(s.Validations[0].ValidationType, TValidationType::vtList);
    EXPECT_EQ(s.Validations[0].Areas[0].Col1, 3);
}

TEST(LibreOffice, ItsFormulasNamesTitlesAndValidationsSurviveARoundTrip) {
    test::TempDir dir;
    const std::string made =
        test::LibreOfficeConvert(MORVANE_FIXTURES "/formulas.fods", dir, "MS Excel 97", "xls");
    TXLSBook book;
    book.Filename = made;
    book.Read();
    // The cached results are the values python3-xlrd reads.
    EXPECT_EQ(test::CompareWithXlrd(book, made), "");
    const TSheet& sheet = book.Sheets()[0];
    EXPECT_EQ(sheet.ReadFloat(1, 0), 1000); // ROUNDDOWN(1234.5,-3)
    EXPECT_EQ(sheet.ReadFloat(2, 0), 6);    // SUM({1,2,3})
    EXPECT_EQ(sheet.ReadFloat(1, 4), 10);   // the last cell of the shared formula
    EXPECT_EQ(sheet.ReadString(3, 1), "큼");
    const std::string dump = FormulaDump(book);
    for (const char* line : {"formula 0 B1 ROUNDDOWN(A1,-3)\n", "formula 0 C1 SUM({1,2,3})\n",
                             "formula 0 B2 A2*2\n", "formula 0 B5 A5*2\n", "formula 0 C2 SUM(합계)\n",
                             "formula 0 D2 IF(A2>1,\"큼\",\"작음\")\n", "formula 0 C3 ROUNDUP(A3/7,2)\n",
                             "formula 0 D3 Second!A1&\"원\"\n", "formula 1 B1 SUM(내역!B1:B5)\n",
                             "name 합계 내역!$A$1:$A$5\n", "titles 0 0:0 -1:-1\n", "1:1,4:4\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    ASSERT_EQ(sheet.Validations.Count(), 2);
    EXPECT_EQ(sheet.Validations[0].ValidationType, TValidationType::vtList);
    EXPECT_EQ(sheet.Validations[1].ValidationType, TValidationType::vtInteger);

    // Written back by the engine, LibreOffice opens it as it opens its own file: saved again
    // by LibreOffice, both have the same formulas, names, titles and validations, and the
    // same values. (Saving adds a name for the print titles, to either.) Both files go
    // through each conversion in one start.
    book.Filename = dir.File("rewritten.xls");
    book.Write();
    test::TempDir out;
    const std::vector<std::string> files = {made, book.Filename};
    const std::vector<std::string> resaved = test::LibreOfficeConvertAll(files, out, "MS Excel 97", "xls");
    const std::vector<std::string> csvs = test::LibreOfficeCsvAll(files, out);
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        TXLSBook again;
        again.Filename = resaved[i];
        again.Read();
        EXPECT_EQ(test::CompareWithXlrd(again, again.Filename), "");
        dumps[i] = FormulaDump(again) + csvs[i];
    }
    EXPECT_NE(dumps[0].find("name 합계 내역!$A$1:$A$5\n"), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1], dumps[0]);
}

} // namespace
} // namespace morvane::xls
