// Defined names, the name table, print titles and data validations: their records as written,
// and read back; formula cells with extra data, shared formulas and formula text.
#include "TestSupport.h"

#include "xls/XLSBook.h"
#include "xls/biff/RecordIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane::xls {
namespace {

using namespace biff;
using namespace test;
using Bytes = std::vector<uint8_t>;

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ReadBack(TXLSBook& book, TXLSBook& read) {
    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    read.ReadFromBuffer(file);
}

// A name that points into one of this workbook's sheets makes the writer emit exactly one SUPBOOK
// for the workbook itself. It also emits one EXTERNSHEET entry pointing to that SUPBOOK, and both
// come before the NAME record whose tokens use them.
TEST(Names, AnAreaNameWritesTheInternalBookItsSheetEntryAndItsName) {
    TXLSBook book;
    // A new entry has a default name before SetAreaName is called, and the numbering of those
    // defaults starts at 1.
    TAreaName& total = book.AreaNames().Add();
    EXPECT_EQ(total.AreaName(), "Area1");
    total.SetAreaName("Total");
    total.SetNameDef("'Sheet 1'!A1:B2");
    const auto records = WorkbookRecords(book);
    const auto supbooks = Find(records, rSUPBOOK);
    ASSERT_EQ(supbooks.size(), 1u);
    EXPECT_EQ(supbooks[0].Body, (Bytes{1, 0, 0x01, 0x04}));
    const auto externSheets = Find(records, rEXTERNSHEET);
    ASSERT_EQ(externSheets.size(), 1u);
    EXPECT_EQ(externSheets[0].Body, (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    const auto names = Find(records, rNAME);
    ASSERT_EQ(names.size(), 1u);
    // There are 11 bytes of tokens, which is the 11 at offset 4 of the expected body. Offset 3
    // holds the name length 5 ("Total"), and offset 14 holds the mark byte 0 for 8-bit text. The
    // five letters follow, and then these tokens.
    const Bytes area3d{0x3B, 0, 0, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0};
    EXPECT_EQ(names[0].Body,
              Cat({0, 0, 0, 5, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'T', 'o', 't', 'a', 'l'}, area3d));
    // Globals order: the name table after RECALCID, before the shared strings.
    const auto ids = Ids(records);
    // This is the position of the first record with that id, or ids.size() if there is none. A
    // missing record therefore sorts last, and any EXPECT_LT that expects it earlier fails.
    const auto at = [&](uint16_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at(rRECALCID), at(rSUPBOOK));
    EXPECT_LT(at(rEXTERNSHEET), at(rNAME));
    EXPECT_LT(at(rNAME), at(0x00FC));

    TXLSBook read;
    ReadBack(book, read);
    // The definition text is rebuilt from the written tokens on read, and the sheet name, which
    // has a space, comes back quoted.
    ASSERT_EQ(read.AreaNames().Count(), 1);
    EXPECT_EQ(read.AreaNames()[0].AreaName(), "Total");
    EXPECT_EQ(read.AreaNames()[0].NameDef(), "'Sheet 1'!A1:B2");
}

TEST(Names, KoreanNamesAndTheRulesOfTheirNames) {
    TXLSBook book;
    book.Sheets()[0].SetName("내역");
    TAreaName& name = book.AreaNames().Add();
    name.SetAreaName("합계");
    name.SetNameDef("내역!$A$1:$A$5");
    TAreaName& other = book.AreaNames().Add();
    // The second entry may not take a name the first already holds. Neither the duplicate nor the
    // empty name is stored, so the entry keeps its default Area2.
    try {
        other.SetAreaName("합계");
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "There is allready an area named \"합계\"");
    }
    try {
        other.SetAreaName("");
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Name is missing");
    }
    EXPECT_EQ(other.AreaName(), "Area2");
    other.Options = 0x0020; // no checks for built-in names
    // The duplicate check depends on Options at the time of the call: once the built-in bit is
    // set, the same text is accepted.
    EXPECT_NO_THROW(other.SetAreaName("합계"));
    // A definition that names a sheet the workbook lacks throws, and the name keeps its earlier
    // definition.
    EXPECT_THROW(name.SetNameDef("Nope!A1"), EXLSError);
    EXPECT_EQ(name.NameDef(), "내역!$A$1:$A$5"); // kept

    // The name's length counts 16-bit characters: 2, then mark 1 and the UTF-16 text.
    const auto names = Find(WorkbookRecords(book), rNAME);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Body[3], 2);
    // The slice from 14 to 19 is five bytes: the mark 1, then two characters of two bytes each.
    // This matches the length 2 at offset 3.
    EXPECT_EQ(Bytes(names[0].Body.begin() + 14, names[0].Body.begin() + 19),
              (Bytes{1, 0x69, 0xD5, 0xC4, 0xAC}));
    TXLSBook read;
    ReadBack(book, read);
    ASSERT_EQ(read.AreaNames().Count(), 2);
    EXPECT_EQ(read.AreaNames()[0].AreaName(), "합계");
    EXPECT_EQ(read.AreaNames()[0].NameDef(), "내역!$A$1:$A$5");
    // Find returns the position of the name among the area names, 0 for the first.
    EXPECT_EQ(read.AreaNames().Find("합계"), 0);
}

TEST(Names, ANameAddedToAReadWorkbookTakesItsWrittenPosition) {
    // A read workbook with one name; a name added through the API is written after it, so a
    // formula naming the new one holds index 2, whatever the area names' order.
    TXLSBook first;
    TAreaName& read = first.AreaNames().Add();
    read.SetAreaName("First");
    read.SetNameDef("1");
    TXLSBook book;
    ReadBack(first, book);
    // The read workbook holds its one name in the name table, so names added from here on are
    // placed after it.
    ASSERT_EQ(book.NameDefs().WorkbookNames().size(), 1u);
    TAreaName& added = book.AreaNames().Add();
    added.SetAreaName("Second");
    added.SetNameDef("2");
    TAreaName& user = book.AreaNames().Add();
    user.SetAreaName("Uses");
    user.SetNameDef("Second+First");
    // Formulas refer to names by their position in the written table, counted from 1. The read
    // name First is 1 and the added Second is 2, in the order they appear in the text.
    EXPECT_EQ(user.Formula().Tokens, (Bytes{0x43, 2, 0, 0, 0, 0x43, 1, 0, 0, 0, 0x03}));
    EXPECT_EQ(user.NameDef(), "Second+First");
    TXLSBook again;
    ReadBack(book, again);
    ASSERT_EQ(again.AreaNames().Count(), 3);
    EXPECT_EQ(again.AreaNames()[2].NameDef(), "Second+First");
    // Renaming a read name renames what is written.
    again.AreaNames()[0].SetAreaName("Renamed");
    TXLSBook third;
    ReadBack(again, third);
    EXPECT_EQ(third.AreaNames()[0].AreaName(), "Renamed");
    EXPECT_EQ(third.AreaNames()[2].NameDef(), "Second+Renamed");
}

TEST(Names, PrintTitlesAddedAfterANameKeepFormulasOnTheirNames) {
    // The print titles go into the name table, before the names the API added: formulas
    // naming those follow them to their new index.
    TXLSBook book;
    TAreaName& total = book.AreaNames().Add();
    total.SetAreaName("Total");
    total.SetNameDef("1");
    TAreaName& twice = book.AreaNames().Add();
    twice.SetAreaName("Twice");
    twice.SetNameDef("Total*2");
    // The formula is encoded while Total and Twice are names 1 and 2. The print titles set next
    // take a place before them, so the stored indices must move while the text stays Total+Twice.
    book.Sheets()[0].WriteNumberFormula(0, 0, 0, book.EncodeFormula("Total+Twice", 512), 3);
    book.Sheets()[0].PrintSettings.SetRowsOnEachPage("0:0");
    book.ShowFormulas = true;
    // With ShowFormulas set, ReadString returns the formula text instead of the cached value.
    EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "Total+Twice");
    EXPECT_EQ(twice.NameDef(), "Total*2");
    TXLSBook read;
    ReadBack(book, read);
    read.ShowFormulas = true;
    EXPECT_EQ(read.Sheets()[0].ReadString(0, 0), "Total+Twice");
    // After reading, the built-in print-title name is listed among the area names ahead of Total,
    // so Twice moves from index 1 to index 2.
    EXPECT_EQ(read.AreaNames()[2].NameDef(), "Total*2");
}

TEST(Names, PrintTitlesAreTheSheetsBuiltInName) {
    TXLSBook book;
    book.Sheets().Add();
    TPrintSettings& print = book.Sheets()[0].PrintSettings;
    // Rows are counted from 0, so "0:1" covers the first two rows.
    print.SetRowsOnEachPage("0:1");
    const auto& names = book.NameDefs().WorkbookNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->Name, "\x07");
    EXPECT_EQ(names[0]->Options, 0x0020);
    // SheetIndex counts sheets from 1, so the first sheet gets 1.
    EXPECT_EQ(names[0]->SheetIndex, 1);
    EXPECT_EQ(names[0]->Formula.Tokens, (Bytes{0x3B, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0}));
    ASSERT_EQ(book.NameDefs().ExternSheets().size(), 1u);
    EXPECT_EQ(book.NameDefs().ExternSheets()[0].Book, 0);
    // A sheet has one built-in print-title name. Setting the rows again replaces its tokens rather
    // than adding a name: byte 3 of the tokens goes from 0 to 2.
    print.SetRowsOnEachPage("2:3"); // replaced
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->Formula.Tokens[3], 2);
    print.SetColsOnEachPage("0:0"); // both: a union of the two areas
    // With both rows and columns set, the one name holds both areas, and its tokens grow from 11
    // to 26 bytes.
    EXPECT_EQ(names[0]->Formula.Tokens.size(), 26u);
    // A range whose end comes before its start throws, and the earlier titles stay.
    EXPECT_THROW(print.SetRowsOnEachPage("2:1"), EXLSError);
    // Each sheet gets its own built-in name, so the second sheet's columns make two entries in the
    // table.
    book.Sheets()[1].PrintSettings.SetColsOnEachPage("1:2");
    ASSERT_EQ(names.size(), 2u);

    TXLSBook read;
    ReadBack(book, read);
    EXPECT_EQ(read.Sheets()[0].PrintSettings.RowsOnEachPage(), "2:3");
    EXPECT_EQ(read.Sheets()[0].PrintSettings.ColsOnEachPage(), "0:0");
    EXPECT_EQ(read.Sheets()[1].PrintSettings.ColsOnEachPage(), "1:2");
    // A side that was never set reads as "-1:-1". The same value clears a side, as done below.
    EXPECT_EQ(read.Sheets()[1].PrintSettings.RowsOnEachPage(), "-1:-1");

    // Removing the first print-title name moves the names after it down by one, and the
    // formulas naming them follow.
    TAreaName& total = read.AreaNames().Add();
    total.SetAreaName("Total");
    total.SetNameDef("5");
    read.Sheets()[0].WriteNumberFormula(0, 0, 0, read.EncodeFormula("Total*2", 512), 10);
    // Clearing both sides removes sheet 0's print-title name and leaves only sheet 1's. Total then
    // moves down one place, and the cell formula still names it.
    read.Sheets()[0].PrintSettings.SetRowsOnEachPage("-1:-1");
    read.Sheets()[0].PrintSettings.SetColsOnEachPage("-1:-1");
    EXPECT_EQ(read.NameDefs().WorkbookNames().size(), 1u);
    EXPECT_EQ(read.AreaNames().Count(), 2);
    read.ShowFormulas = true;
    EXPECT_EQ(read.Sheets()[0].ReadString(0, 0), "Total*2");
}

TEST(Names, ExternalBooksAndTheirPaths) {
    // The second argument chooses how the encoded text is read: 0 gives a file path and 1 gives an
    // application|topic pair, as the two expectations show.
    EXPECT_EQ(TNameDefs::DecodePath("\x01\x01"
                                    "Cdir\x03"
                                    "a.xls",
                                    0),
              "C:\\dir\\a.xls");
    EXPECT_EQ(TNameDefs::DecodePath("app\x03topic", 1), "app|topic");
    TXLSBook book;
    EXPECT_THROW(book.NameDefs().AddExternName(0, "x", {}), EXLSError);
    // A reference into another workbook and a DDE link, written and read back.
    TAreaName& name = book.AreaNames().Add();
    name.SetAreaName("Prices");
    name.SetNameDef("'[단가.xls]목록'!$B$2*2");
    TAreaName& dde = book.AreaNames().Add();
    dde.SetAreaName("Link");
    dde.SetNameDef("app|'topic'!'item'");
    EXPECT_EQ(dde.NameDef(), "app|'topic'!'item'");
    TXLSBook read;
    ReadBack(book, read);
    EXPECT_EQ(read.AreaNames()[0].NameDef(), "'[단가.xls]목록'!$B$2*2");
    EXPECT_EQ(read.AreaNames()[1].NameDef(), "app|'topic'!'item'");
    const auto& books = read.NameDefs().SupBooks();
    // The external workbook is entered first, so books[0] holds its file name and the one sheet
    // the reference names.
    ASSERT_GE(books.size(), 2u);
    EXPECT_EQ(books[0]->EncodedName, "단가.xls");
    EXPECT_EQ(books[0]->SheetNames, std::vector<std::string>{"목록"});
}

TEST(Names, ExternSheetListsLongerThanOneRecordContinue) {
    TXLSBook book;
    // FindOrAddSupBook returns the index of the workbook's own SUPBOOK, adding it if it is not
    // there yet.
    const int internal = book.NameDefs().FindOrAddSupBook(InternalBookName, nullptr);
    // Each entry takes 6 bytes, as in the single entry of the first test. With the 2-byte count,
    // 2000 entries take 12002 bytes, more than one record body holds, so the writer continues into
    // CONTINUE records.
    for (int i = 0; i < 2000; ++i)
        book.NameDefs().AddExternSheet(static_cast<uint16_t>(internal), 0, true, 0);
    const auto records = WorkbookRecords(book);
    const auto ids = Ids(records);
    const auto at = std::find(ids.begin(), ids.end(), rEXTERNSHEET) - ids.begin();
    EXPECT_EQ(ids[at + 1], rCONTINUE);
    TXLSBook read;
    ReadBack(book, read);
    // Identical entries are not merged, either on write or on read.
    EXPECT_EQ(read.NameDefs().ExternSheets().size(), 2000u); // duplicates kept
}

TEST(Validations, WrittenAsDvalAndDvRecords) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    TDataValidation& whole = sheet.Validations.Add();
    whole.ValidationType = TValidationType::vtInteger;
    whole.SetExpression1("1");
    whole.SetExpression2("100");
    TArea& area = whole.Areas.Add();
    area.Row1 = 1, area.Row2 = 9, area.Col1 = 4, area.Col2 = 4;
    // A rule with no area is left out of the file, so the read book has two rules, not three.
    sheet.Validations.Add(); // no range: not written
    TDataValidation& list = sheet.Validations.Add();
    list.ValidationType = TValidationType::vtList;
    list.ValidationStyle = TValidationStyle::vsWarning;
    list.InputTitle = "입력";
    list.ErrorMsg = "목록에서 고르십시오";
    list.SetExpression1("\"가,나\"");
    list.Areas.Add();
    const auto cells = SheetRecords(WorkbookRecords(book), 0);
    const auto dval = Find(cells, rDVAL);
    ASSERT_EQ(dval.size(), 1u);
    // The last DWord of DVAL counts the DV records that follow: 2, the written rules, not the 3
    // added.
    EXPECT_EQ(dval[0].Body, (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    const auto dv = Find(cells, rDV);
    ASSERT_EQ(dv.size(), 2u);
    // Each expression is written as a length word 3 followed by its 3 bytes. The record ends with
    // the area count 1 and one area: rows 1 to 9, columns 4 to 4.
    EXPECT_EQ(dv[0].Body,
              (Bytes{0x01, 0x01, 0x0C, 0x00, 0, 0, 0, 0,    0,   0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
                     0x1E, 1,    0,    3,    0, 0, 0, 0x1E, 100, 0, 1, 0, 1, 0, 9, 0, 4, 0, 4, 0}));
    // The whole option DWord is compared, so any change to the type, style or other bits shows up
    // here.
    EXPECT_EQ(dv[1].DWord(0), 0x000C0113u);
    // After the options comes the input title as a length word 2, the mark 1 for 16-bit text, and
    // two 2-byte characters.
    EXPECT_EQ(Bytes(dv[1].Body.begin() + 4, dv[1].Body.begin() + 11),
              (Bytes{2, 0, 1, 0x85, 0xC7, 0x25, 0xB8}));

    TXLSBook read;
    ReadBack(book, read);
    const TSheet& s = read.Sheets()[0];
    ASSERT_EQ(s.Validations.Count(), 2);
    EXPECT_EQ(s.Validations[0].ValidationType, TValidationType::vtInteger);
    EXPECT_EQ(s.Validations[0].Expression1(), "1");
    EXPECT_EQ(s.Validations[0].Expression2(), "100");
    EXPECT_EQ(s.Validations[0].Areas[0].Row2, 9);
    EXPECT_EQ(s.Validations[1].ValidationStyle, TValidationStyle::vsWarning);
    EXPECT_EQ(s.Validations[1].InputTitle, "입력");
    EXPECT_EQ(s.Validations[1].ErrorMsg, "목록에서 고르십시오");
    EXPECT_EQ(s.Validations[1].Expression1(), "\"가,나\"");
}

TEST(Validations, ReadRulesKeepTheirBytesAndOptionBits) {
    // A list rule with its own option bits (explicit list, no drop-down, no prompt), texts in
    // both forms (an empty one with its mark byte) and a string token.
    const Bytes list{0x17, 3, 0, 'a', 0, 'b'};
    TRecordBody dv;
    // The fields follow the writer's layout: the options, then four texts (empty input title,
    // two-character 16-bit error title, one-character 8-bit input message, empty error message),
    // each as a length word and mark byte. Then come the list tokens with their length, an empty
    // second formula, and one area covering rows 0 to 3, column 2.
    dv.DWord(0x00080283)
        .Word(0)
        .Byte(0)
        .Word(2)
        .Byte(1)
        .Word(0xB0A1 & 0xFFFF)
        .Word(0xAC00)
        .Word(1)
        .Byte(0)
        .Byte('x')
        .Word(0)
        .Byte(0)
        .Word(static_cast<uint16_t>(list.size()))
        .Word(0)
        .Bytes(list.data(), list.size())
        .Word(0)
        .Word(0)
        .Word(1)
        .Word(0)
        .Word(3)
        .Word(2)
        .Word(2);
    RecordWriter w;
    // This is a minimal stream: a globals part with one sheet entry, then a sheet part that holds
    // only DVAL and DV.
    w.Add(rBOF, Bof8(0x0005))
        .Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(0).Byte(1).Byte(0).Bytes("A"));
    w.Add(rEOF).Add(rBOF, Bof8(0x0010));
    // The final DWord of DVAL, 1, announces the single DV that follows.
    w.Add(rDVAL, TRecordBody().Word(4).DWord(0).DWord(0).DWord(0xFFFFFFFF).DWord(1)).Add(rDV, dv).Add(rEOF);
    TXLSBook book;
    book.ReadFromBuffer(w.Document());
    ASSERT_EQ(book.Sheets()[0].Validations.Count(), 1);
    TDataValidation& v = book.Sheets()[0].Validations[0];
    EXPECT_EQ(v.ValidationType, TValidationType::vtList);
    EXPECT_EQ(v.ErrorTitle, "\uB0A1\uAC00");
    EXPECT_EQ(v.InputMsg, "x");
    EXPECT_EQ(v.Formula1.Tokens, list);
    EXPECT_EQ(v.Areas[0].Row2, 3);
    v.ValidationStyle = TValidationStyle::vsInfo;
    const auto written = Find(SheetRecords(WorkbookRecords(book), 0), rDV);
    ASSERT_EQ(written.size(), 1u);
    // The options went from 0x00080283 to 0x000802A3, a change in the style bits only. The bits
    // that were read are kept, not rebuilt from the model.
    EXPECT_EQ(written[0].DWord(0), 0x000802A3u); // only the style changed
    // The list tokens end 14 bytes before the record end: 10 bytes for the area count and one
    // area, plus 4 for the empty second formula's two words.
    EXPECT_EQ(Bytes(written[0].Body.end() - 10 - static_cast<std::ptrdiff_t>(list.size()) - 4,
                    written[0].Body.end() - 10 - 4),
              list);
    // A text whose mark byte is neither 0 nor 1 fails the read.
    TRecordBody bad;
    // The options are followed by a text of length 1 whose mark byte is 5.
    bad.DWord(0).Word(1).Byte(5).Byte('x');
    RecordWriter b;
    b.Add(rBOF, Bof8(0x0005))
        .Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(0).Byte(1).Byte(0).Bytes("A"));
    b.Add(rEOF).Add(rBOF, Bof8(0x0010));
    b.Add(rDVAL, TRecordBody().Word(4).DWord(0).DWord(0).DWord(0xFFFFFFFF).DWord(1)).Add(rDV, bad).Add(rEOF);
    TXLSBook failed;
    try {
        failed.ReadFromBuffer(b.Document());
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_NE(std::string(e.what()).find("Unhandled string in DV"), std::string::npos);
    }
}

TEST(FormulaCells, ExtraDataSharedFormulasAndFormulaText) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    // SUM({1,2}): the array constant's values follow the tokens and go back with them.
    const Bytes tokens{0x60, 0, 0, 0, 0, 0, 0, 0, 0x42, 1, 4, 0};
    // These 21 bytes follow the tokens in the record and carry the array constant's values.
    Bytes extra{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0, 0, 0, 0, 0, 0x40};
    // The arguments are column, row and format index, then the tokens, the cached value and the
    // extra bytes.
    sheet.WriteNumberFormula(2, 0, 0, tokens, 3, extra);
    sheet.WriteNumberFormula(3, 0, 0, book.EncodeFormula("ROUNDDOWN(C1*1000,-3)", 512), 3000);
    const auto formulas = Find(SheetRecords(WorkbookRecords(book), 0), 0x0006);
    ASSERT_EQ(formulas.size(), 2u);
    // The length word at offset 20 (2+2+2 for row, column and format, 8 for the value, 2 for flags
    // and 4 more) counts only the 12 token bytes. The extra bytes follow the tokens to the
    // record's end.
    EXPECT_EQ(formulas[0].Word(20), tokens.size());
    EXPECT_EQ(Bytes(formulas[0].Body.begin() + 22, formulas[0].Body.end()), Cat(tokens, extra));
    TXLSBook read;
    ReadBack(book, read);
    read.ShowFormulas = true;
    // Only the extra bytes read back make the constant print as {1,2}. The cached 3 is still
    // returned as the value.
    EXPECT_EQ(read.Sheets()[0].ReadString(2, 0), "SUM({1,2})");
    EXPECT_EQ(read.Sheets()[0].ReadString(3, 0), "ROUNDDOWN(C1*1000,-3)");
    read.ShowFormulas = false;
    EXPECT_EQ(read.Sheets()[0].ReadString(3, 0), "3000");
    EXPECT_EQ(read.Sheets()[0].ReadFloat(2, 0), 3);
}

TEST(FormulaCells, AReferenceToAFormulaThatIsNotKeptIsWrittenAsItsValue) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    // An array formula over A1:A2: its second cell refers to it, which is written.
    sheet.WriteArrayFormula(0, 0, 0, {0x01, 0, 0, 0, 0},
                            {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0x1E, 1, 0}, {});
    // A2 refers to the array formula held in A1, which the sheet holds, so the write succeeds and
    // the cell stays a formula.
    sheet.WriteNumberFormula(0, 1, 0, {0x01, 0, 0, 0, 0}, 1);
    std::vector<uint8_t> out;
    EXPECT_NO_THROW(book.WriteToBuffer(out));
    // Cells referring to a shared formula or a data table the model does not hold: the
    // write goes on, and each is written as its cached value with its format.
    sheet.WriteNumberFormula(3, 3, 5, {0x01, 3, 0, 3, 0}, 1.5);
    sheet.WriteStringFormula(4, 3, 0, {0x02, 3, 0, 4, 0}, "text");
    book.WriteToBuffer(out);
    // The write also changes the model cell itself to a number with its format 5, not just the
    // record in the file.
    EXPECT_EQ(sheet.GetCell(3, 3)->Type, TCellType::Float);
    EXPECT_EQ(sheet.GetCell(3, 3)->FormatIndex, 5);
    TXLSBook read;
    read.ReadFromBuffer(out);
    const TSheet& s = read.Sheets()[0];
    EXPECT_EQ(s.GetCell(3, 3)->Type, TCellType::Float);
    EXPECT_EQ(s.ReadFloat(3, 3), 1.5);
    EXPECT_EQ(s.GetCell(4, 3)->Type, TCellType::String);
    EXPECT_EQ(s.ReadString(4, 3), "text");
    EXPECT_EQ(s.GetCell(0, 1)->Type, TCellType::NumberFormula);
}

TEST(FormulaCells, FormulasOfAnOlderVersionAreWrittenInTheBiff8Layout) {
    TXLSBook book;
    // Formulas given from here on are read in the Excel 5.0 token layout.
    book.SetFormulaVersion(TExcelVersion::xvExcel50);
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumberFormula(0, 0, 0, {0x44, 0x01, 0xC0, 0x01, 0x1E, 2, 0, 0x05}, 4); // B2*2
    sheet.WriteNumberFormula(1, 0, 0, {0x02, 0, 0, 0, 0}, 7);                         // no BIFF8 form
    TXLSBook read;
    ReadBack(book, read);
    const TSheet& s = read.Sheets()[0];
    // The reference is rewritten in the BIFF8 layout, growing the tokens from 8 to 9 bytes.
    EXPECT_EQ(s.Cells().Formula(s.GetCell(0, 0)->FormulaIndex).Tokens,
              (Bytes{0x44, 1, 0, 1, 0xC0, 0x1E, 2, 0, 0x05}));
    // Tokens with no BIFF8 form make the cell be written as its cached value 7.
    EXPECT_EQ(s.GetCell(1, 0)->Type, TCellType::Float);
    EXPECT_EQ(s.ReadFloat(1, 0), 7);
}

TEST(Names, ClearEmptiesTheNameTable) {
    TXLSBook book;
    book.AreaNames().Add().SetNameDef("1");
    book.Sheets()[0].PrintSettings.SetRowsOnEachPage("0:0");
    book.Sheets()[0].Validations.Add().Areas.Add();
    // Clear drops the names, the print titles and the validations together.
    book.Clear();
    EXPECT_EQ(book.AreaNames().Count(), 0);
    EXPECT_TRUE(book.NameDefs().WorkbookNames().empty());
    EXPECT_TRUE(book.NameDefs().SupBooks().empty());
    EXPECT_EQ(book.Sheets()[0].Validations.Count(), 0);
    // The default numbering of names restarts at Area1.
    EXPECT_EQ(book.AreaNames().Add().AreaName(), "Area1");
    const auto ids = Ids(WorkbookRecords(book));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), rSUPBOOK), 1); // for the new name only
    // The dropped validation leaves no DVAL in the sheet.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), rDVAL), 0);
}

} // namespace
} // namespace morvane::xls
