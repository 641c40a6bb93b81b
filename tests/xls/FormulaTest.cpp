// The formula layer: formula texts encoded and decoded back, token bytes against the
// published encoding, tokens only files hold decoded from bytes, shared formulas converted
// for their cells, and the encoder's refusals.
#include "TestSupport.h"

#include "xls/SharedFormula.h"
#include "xls/XLSBook.h"
#include "xls/formula/DecodeFormula.h"
#include "xls/formula/EncodeFormula.h"
#include "xls/formula/ExcelFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvane::xls {
namespace {

using Bytes = std::vector<uint8_t>;

// Sheets "Sheet 1", "내역" and "Data"; names "Total" and "합계"; a user function "MyFunc".
void MakeBook(TXLSBook& book) {
    // Adds two sheets after the one a new book already holds, so "Data" gets index 2, the
    // FirstSheet the token-bytes test expects for "Data!B2". Changing this order changes the sheet
    // numbers the encoded references carry.
    book.Sheets().Add().SetName("내역");
    book.Sheets().Add().SetName("Data");
    // The order of the three names sets their 1-based indices in the written table: Total 1, 합계 2,
    // MyFunc 3. The expected name tokens in the byte tests carry exactly these numbers.
    TAreaName& total = book.AreaNames().Add();
    total.SetAreaName("Total");
    total.SetNameDef("'Sheet 1'!$A$1:$B$2");
    TAreaName& korean = book.AreaNames().Add();
    korean.SetAreaName("합계");
    korean.SetNameDef("내역!$A$1:$A$5");
    // MyFunc gets a name and no definition, and the encoder still takes it as a callable user
    // function, as in "MyFunc(1,\"a\")".
    book.AreaNames().Add().SetAreaName("MyFunc");
}

// Builds a 9-byte token: the lead byte 0x1F, then the double's 8 bytes copied in host byte order.
// The tests compare it with what the encoder writes for 40000, which it stores as a double rather
// than as the 3-byte integer token.
Bytes Num(double v) {
    Bytes b{0x1F, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(&b[1], &v, 8);
    return b;
}

// Joins the pieces in the order given; an empty list gives an empty vector.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Decodes with no workbook, so name tokens cannot be resolved. The base cell only moves relative
// shared tokens. For example, RefN row word 0xFFFF (-1) and column +2 at base row 10, column 3
// give row 9, column 5, shown as "F10".
std::string Decode(const Bytes& tokens, const Bytes& extra = {}, TExcelVersion v = TExcelVersion::xvExcel97,
                   int baseRow = 0, int baseCol = 0) {
    TDecodeContext c;
    c.Version = v;
    c.BaseRow = baseRow, c.BaseCol = baseCol;
    return DecodeFormulaText(c, tokens, extra);
}

// Each text must come back character for character, so it must already be in the decoder's own
// spelling. For instance, "A1 + B1" with spaces is refused by the encoder.
TEST(Formula, TextsEncodeAndDecodeBackUnchanged) {
    TXLSBook book;
    MakeBook(book);
    const char* texts[] = {
        // references, absolute and relative, areas, other sheets
        "A1",
        "$A$1",
        "A$1",
        "$B1",
        "IV65536",
        "A1:B2",
        "$A$1:$IV$65536",
        "Data!A1",
        "Data!$A$1:$B$2",
        "'Sheet 1'!C3",
        "내역!B3",
        "'Sheet 1:Data'!A1:B2",
        "'[other.xls]Prices'!A1",
        // names
        "Total",
        "합계*2",
        "SUM(Total,합계)",
        // operators
        "1+2-3",
        "1-2-3",
        "2*3/4",
        "2^3^2",
        "\"a\"&\"b\"",
        "A1=1",
        "A1<>1",
        "A1<1",
        "A1<=1",
        "A1>1",
        "A1>=1",
        "-A1",
        "--1",
        "(1+2)*3",
        "-(A1+B1)/2",
        // constants
        "\"합계 금액\"",
        "\"héllo\"",
        "\"\"",
        "0.5",
        "40000",
        "32767",
        "1E20",
        "1.5E-7",
        "0",
        "TRUE",
        "FALSE",
        "#N/A",
        "#DIV/0!",
        "#REF!",
        "#NAME?",
        "#NULL!",
        "#NUM!",
        "#VALUE!",
        "#DIV/0!/4",
        "#N/A/#N/A",
        // functions: fixed and variable argument counts, empty arguments, user functions
        "ROUNDDOWN(A1,-3)",
        "ROUND(A1*1.1,2)",
        "PI()",
        "NOW()",
        "ABS(-1)",
        "MID(\"abc\",1,2)",
        "SUM(A1:B2,5)",
        "IF(A1>0,1)",
        "IF(A1,,1)",
        "MAX(1,2,3)",
        "AVERAGE(Data!A1:A3)",
        "SUM(IF(A1,1,2),ROUNDUP(B1,0),\"x,y\")",
        "MyFunc(1,\"a\")",
        "MyFunc()",
        "INDEX(A1:B2,1,2)",
        "OFFSET(A1,1,1,2,2)",
        "VLOOKUP(\"가\",Data!A1:B9,2,FALSE)",
        // a DDE link
        "SUM(app|'a,b'!'item',1)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // 512 is the limit on the token bytes. The refusal test shows a 201-term sum going over
        // it.
        const Bytes tokens = book.EncodeFormula(text, 512);
        EXPECT_EQ(book.DecodeFormula(tokens), text);
    }
}

TEST(Formula, TokenBytesAreThePublishedEncoding) {
    TXLSBook book;
    MakeBook(book);
    // Tokens come out in postfix order, each operator after its operands. Both "1-2-3" and "2^3^2"
    // group from the left: 2 3 ^ 2 ^ means (2^3)^2. In "IF(A1,,1)" the empty argument still
    // counts, giving 3 arguments.
    const std::pair<const char*, Bytes> cases[] = {
        // area (reference class, both cells relative), int 5, SUM with two arguments
        {"SUM(A1:B2,5)", {0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x1E, 5, 0, 0x42, 2, 4, 0}},
        {"1-2-3", {0x1E, 1, 0, 0x1E, 2, 0, 0x04, 0x1E, 3, 0, 0x04}},
        {"2^3^2", {0x1E, 2, 0, 0x1E, 3, 0, 0x07, 0x1E, 2, 0, 0x07}},
        {"IF(A1>0,1)", {0x44, 0, 0, 0, 0xC0, 0x1E, 0, 0, 0x0D, 0x1E, 1, 0, 0x42, 2, 1, 0}},
        // ROUNDDOWN takes exactly two arguments: a fixed call
        {"ROUNDDOWN(A1,-3)", {0x44, 0, 0, 0, 0xC0, 0x1E, 3, 0, 0x13, 0x41, 213, 0}},
        {"IF(A1,,1)", {0x44, 0, 0, 0, 0xC0, 0x16, 0x1E, 1, 0, 0x42, 3, 1, 0}},
        {"$B$3", {0x44, 2, 0, 1, 0}},
        {"B$3", {0x44, 2, 0, 1, 0x40}},
        {"#N/A", {0x1C, 0x2A}},
        {"#DIV/0!", {0x1C, 0x07}},
        {"TRUE", {0x1D, 1}},
        {"32767", {0x1E, 0xFF, 0x7F}},
        {"40000", Num(40000)},
        {"\"ab\"", {0x17, 2, 0, 'a', 'b'}},
        // a text outside ASCII: 16-bit characters, counted in characters
        {"\"합\"", {0x17, 1, 1, 0x69, 0xD5}},
        {"(1)", {0x1E, 1, 0, 0x15}},
        // names: 1-based index in the written table
        {"Total", {0x43, 1, 0, 0, 0}},
        {"합계", {0x43, 2, 0, 0, 0}},
        {"MyFunc(1)", {0x23, 3, 0, 0, 0, 0x1E, 1, 0, 0x42, 2, 255, 0}},
        // another sheet: a 3-D reference through the external-sheet list
        {"Data!B2", {0x3A, 2, 0, 1, 0, 1, 0xC0}},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        // Encoding must give exactly these bytes, so any change to the token layout shows up here
        // before it reaches a written file.
        EXPECT_EQ(book.EncodeFormula(text, 512), bytes);
    }
    // "Data!B2" made the external-sheet entry (this workbook, sheet 2, sheet 2).
    const auto& entries = book.NameDefs().ExternSheets();
    // Only the last entry is checked, so it must be the one "Data!B2", the last case, added.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().FirstSheet, 2);
    EXPECT_EQ(book.NameDefs().SupBooks()[entries.back().Book]->EncodedName, InternalBookName);
}

TEST(Formula, TokensTheEncoderNeverWritesDecodeFromBytes) {
    const Bytes int50{0x1E, 50, 0}, a1{0x44, 0, 0, 0, 0xC0}, b1{0x44, 0, 0, 1, 0xC0};
    const Bytes arrayToken{0x60, 0, 0, 0, 0, 0, 0, 0};
    // Array data follows the tokens in the extra bytes: the size bytes, then each element as a
    // type byte and its value. The elements come in row order, which is why the text reads
    // {1,"a";TRUE,#N/A}, with commas between columns and semicolons between rows.
    Bytes arrayData{1, 1, 0}; // two columns, two rows
    // A number element reuses Num without its lead byte, so only the type byte 1 and the 8 double
    // bytes go in.
    const auto number = [&](double v) {
        arrayData.push_back(1);
        const Bytes n = Num(v);
        arrayData.insert(arrayData.end(), n.begin() + 1, n.end());
    };
    number(1);
    arrayData.insert(arrayData.end(), {2, 1, 0, 0, 'a'});               // "a"
    arrayData.insert(arrayData.end(), {4, 1, 0, 0, 0, 0, 0, 0, 0});     // TRUE
    arrayData.insert(arrayData.end(), {16, 0x2A, 0, 0, 0, 0, 0, 0, 0}); // #N/A
    // Each case checks one decoding. {0x1E,0x40,0x9C} reads 0x9C40, which is 40000, so that
    // integer is unsigned. The count byte 0x82 keeps only its low bits, 2. With two operands and
    // no operator, only the last reaches the text. Short or unknown input gives a marker text, not
    // an exception.
    const struct {
        Bytes Tokens, Extra;
        const char* Text;
    } cases[] = {
        {Cat({int50, {0x14}}), {}, "50%"},
        {Cat({{0x1E, 5, 0, 0x12}}), {}, "5"},
        {Cat({a1, b1, {0x10}}), {}, "A1,B1"},
        {Cat({a1, b1, {0x11}}), {}, "A1:B1"},
        {Cat({{0x1E, 5, 0, 0x1E, 3, 0, 0x03}}), {}, "5+3"},
        {Cat({{0x1E, 5, 0, 0x1E, 3, 0, 0x03, 0x15}}), {}, "(5+3)"},
        {Cat({arrayToken, {0x42, 1, 4, 0}}), arrayData, "SUM({1,\"a\";TRUE,#N/A})"},
        {{0x1E, 0x40, 0x9C}, {}, "40000"},
        {{0x17, 5, 0, 'h', 'e', 'l', 'l', 'o'}, {}, "\"hello\""},
        {Cat({a1, {0x44, 0, 0, 1, 0}}), {}, "$B$1"},
        {Cat({int50, int50, {0x42, 0x82, 4, 0}}), {}, "SUM(50,50)"}, // prompt bit dropped
        {Cat({a1, {0x19, 0x10, 0, 0}}), {}, "SUM(A1)"},              // the sum attribute
        {Cat({{0x29, 5, 0}, a1, {0x42, 1, 4, 0}}), {}, "SUM(A1)"},   // a memory function in line
        {{0x03}, {}, "<Val missing>"},
        {{}, {}, "[ERROR]"},
        {{0x02, 0, 0, 0, 0}, {}, "Unknown ptg[02]"},
        {Cat({int50, {0x1F, 0, 0}}), {}, "Unknown ptg[1F]"}, // cut short
        {Cat({arrayToken}), {0, 0}, "Unknown ptg[60]"},      // array data cut short
        {Cat({arrayToken}), {0, 0, 0, 9}, "Bad element ID#9 in array"},
        {Cat({{0x1C, 0x99}}), {}, "#???"},
        {Cat({{0x44, 0, 0, 0x00, 0x01}}), {}, "#REF!"}, // a column past the sheet
        {Cat({{0x2A, 0, 0, 0, 0}}), {}, "#REF!"},
        {Cat({{0x23, 9, 0, 0, 0}}), {}, "#NAME?"}, // no workbook to ask
    };
    // SCOPED_TRACE names the failing case, since several cases share the same expected text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Decode(c.Tokens, c.Extra), c.Text);
    }
    // Relative references of shared tokens and names: offsets from the base cell.
    EXPECT_EQ(Decode({0x2C, 0xFF, 0xFF, 0x02, 0xC0}, {}, TExcelVersion::xvExcel97, 10, 3), "F10");
    // A function that needs more operands than the formula has fails.
    EXPECT_THROW(Decode({0x41, 213, 0}), EXLSError);
}

TEST(Formula, OlderLayoutsDecode) {
    // BIFF5: 4-byte references with the flags in the row word, 8-bit texts of the code page,
    // 15-byte names; BIFF2/BIFF3: one-byte function numbers.
    const struct {
        // For BIFF5, the row word 0xC000 holds both relative flags in its top bits and row 0; with
        // column byte 1 that is B1. In "$A$1:B5" the first row word has no flags (absolute), and
        // 0xC004 is relative row 4, shown as 5.
        Bytes Tokens;
        TExcelVersion Version;
        const char* Text;
    } cases[] = {
        {{0x44, 0x00, 0xC0, 0x01, 0x1E, 2, 0, 0x05}, TExcelVersion::xvExcel50, "B1*2"},
        {{0x25, 0, 0, 4, 0xC0, 0, 1}, TExcelVersion::xvExcel50, "$A$1:B5"},
        {{0x17, 2, 0xC7, 0xD5}, TExcelVersion::xvExcel50, "\"합\""},
        {{0x44, 0, 0, 0}, TExcelVersion::xvExcel21, "$A$1"},
        {{0x1E, 5, 0, 0x41, 25}, TExcelVersion::xvExcel30, "INT(5)"},
        {{0x1E, 5, 0, 0x42, 1, 4}, TExcelVersion::xvExcel21, "SUM(5)"},
        {{0x1E, 5, 0, 0x41, 25, 0}, TExcelVersion::xvExcel40, "INT(5)"},
        {{0x43, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TExcelVersion::xvExcel40, "[NAME]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Decode(c.Tokens, {}, c.Version), c.Text);
    }
    // A BIFF5 3-D reference into this workbook names its sheet.
    TXLSBook book;
    book.Sheets().Add().SetName("Data");
    book.SetFormulaVersion(TExcelVersion::xvExcel50);
    // The row word 0xC002 gives relative row 2, shown as 3, and the last byte, column 3, gives D.
    // Encoding "Data!D3" must rebuild all 18 bytes.
    const Bytes ref3d{0x3A, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 0xC0, 3};
    EXPECT_EQ(book.DecodeFormula(ref3d), "Data!D3");
    EXPECT_EQ(book.EncodeFormula("Data!D3", 512), ref3d);
}

TEST(Formula, NamesAndSheetsOutOfRange) {
    TXLSBook book;
    MakeBook(book);
    // Index 9 is past the three names and index 0 is below the 1-based range: both give "#NAME!".
    EXPECT_EQ(book.DecodeFormula(Bytes{0x43, 9, 0, 0, 0}), "#NAME!");
    EXPECT_EQ(book.DecodeFormula(Bytes{0x43, 0, 0, 0, 0}), "#NAME!");
    EXPECT_EQ(book.DecodeFormula(Bytes{0x3A, 40, 0, 0, 0, 0, 0}), "#NAME!$A$1");
    // An entry naming a sheet the workbook does not have.
    const int internal = book.NameDefs().FindOrAddSupBook(InternalBookName, nullptr);
    // Sheet 7 is beyond the book's three sheets, so the entry exists but its reference decodes as
    // "#REF!".
    const int entry = book.NameDefs().AddExternSheet(static_cast<uint16_t>(internal), 7, true, 7);
    EXPECT_EQ(book.DecodeFormula(Bytes{0x3A, static_cast<uint8_t>(entry), 0, 0, 0, 0, 0}), "#REF!$A$1");
    EXPECT_EQ(book.DecodeFormula(Bytes{0x39, 0, 0, 5, 0, 0, 0}), "#NAME!");
}

TEST(Formula, SharedFormulasConvertForTheirCell) {
    // RefN row -1, column +2 (both relative) at row 10, column 3: row 9, column 5.
    Bytes t{0x2C, 0xFF, 0xFF, 0x02, 0xC0, 0x1E, 1, 0, 0x03};
    // true picks the layout with the flags in the column word. Row -1 at base 10 gives 9, column 2
    // at base 3 gives 5, and the token 0x2C becomes 0x24. The flags and the following tokens stay
    // as they were.
    ConvertSharedFormula(true, t, 10, 3);
    EXPECT_EQ(t, (Bytes{0x24, 9, 0, 5, 0xC0, 0x1E, 1, 0, 0x03}));
    // AreaN of the value class with an absolute first row; BIFF5 layout.
    Bytes area{0x4D, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40, 0xFF, 0xC0};
    ConvertSharedFormula(true, area, 4, 4);
    // Only relative parts move by the base 4. The absolute first row stays 0, the last row goes 1
    // to 5, the columns go 0 to 4 and -1 (0xFF) to 3, and the lead byte drops by 8, as with RefN.
    EXPECT_EQ(area, (Bytes{0x45, 0x00, 0x00, 0x05, 0x00, 0x04, 0x40, 0x03, 0xC0}));
    Bytes b5{0x4C, 0xFF, 0xFF, 0x01, 0x1E, 2, 0, 0x05}; // row -1, column +1
    // false picks the layout with the flags in the row word. 0xFFFF is both flags plus row -1, and
    // at base row 5 it becomes 0xC004.
    ConvertSharedFormula(false, b5, 5, 0);
    EXPECT_EQ(b5, (Bytes{0x44, 0x04, 0xC0, 0x01, 0x1E, 2, 0, 0x05}));
    // The first token is one the converter refuses, the second is a RefN cut short, and the third
    // has a length byte of 50 running past its 3 bytes.
    for (const Bytes& bad : {Bytes{0x02, 0, 0, 0, 0}, Bytes{0x2C, 0, 0}, Bytes{0x29, 50, 0}}) {
        Bytes copy = bad;
        EXPECT_THROW(ConvertSharedFormula(true, copy, 0, 0), EXLSError);
    }
    try {
        Bytes tbl{0x02, 0, 0, 0, 0};
        ConvertSharedFormula(true, tbl, 0, 0);
    } catch (const EXLSError& e) {
        // The loop above has already shown this throws; this checks only the wording.
        EXPECT_STREQ(e.what(), "Unknown ptg[02] in Shared Formula");
    }
}

TEST(Formula, TheEncoderRefuses) {
    TXLSBook book;
    MakeBook(book);
    // The messages are compared whole, spelling included, so rewording one in the engine fails
    // this test.
    const std::pair<const char*, const char*> cases[] = {
        {"A0", "Reference outside the sheet \"A0\" in formula \"A0\""},
        {"A65537", "Reference outside the sheet \"A65537\" in formula \"A65537\""},
        {"IW1+1", "Reference outside the sheet \"IW1\" in formula \"IW1+1\""},
        {"A1:A0", "Reference outside the sheet \"A1:A0\" in formula \"A1:A0\""},
        {"IF(A1)", "To few arguments to function:  \"IF\""},
        {"ROUNDDOWN(A1)", "To few arguments to function:  \"ROUNDDOWN\""},
        {"PI(1)", "To many arguments to function:  \"PI\""},
        {"A1 + B1", "Unknown Name \"A1 \" in function \"A1 + B1\""},
        {"Nope", "Unknown Name \"Nope\" in function \"Nope\""},
        {"Nope!A1", "Unknown Sheet \"Nope\" in formula \"Nope!A1\""},
        {"Data!Z", "Invalid reference: \"Data!Z\""},
        {"\"abc", "Missing right quote"},
        {"SUM(1", "Right paranthese is missing \"SUM(1\""},
        {"(1", "Right paranthese is missing \"(1\""},
        {"#FOO!", "Unknown error value \"#FOO!\" in formula \"#FOO!\""},
        {"FOO(1)", "Unknown function in formula: \"FOO\""},
        {"1.2.3", "Invalid number \"1.2.3\" in function \"1.2.3\""},
        {"1E999", "Invalid number \"1E999\" in function \"1E999\""},
        {"1+", "Missing operand in formula \"1+\""},
        {"=1", "Missing operand in formula \"=1\""},
        {"1 2", "Invalid symbol \"2\" in formula \"1 2\""},
        {"A1;B1", "Invalid character \";\" in formula \"A1;B1\""},
        {"Total,1", "Invalid symbol \",1\" in formula \"Total,1\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            book.EncodeFormula(text, 512);
            ADD_FAILURE() << "encoded";
        } catch (const EXLSError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // A string constant may hold at most 255 characters; 256 is refused.
    EXPECT_THROW(book.EncodeFormula("\"" + std::string(256, 'x') + "\"", 512), EXLSError);
    EXPECT_NO_THROW(book.EncodeFormula("\"" + std::string(255, 'x') + "\"", 512));
    // Each term is a 3-byte integer and each "+" one byte: 201·3 + 200 = 803 bytes, past 512.
    std::string many = "1";
    for (int i = 0; i < 200; ++i)
        many += "+1";
    try {
        book.EncodeFormula(many, 512);
        ADD_FAILURE();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Formula buffer owerflow");
    }
    // This is 5000 paren tokens plus 3 bytes, 5003 in all, under 8224, so the refusal is not the
    // size limit.
    EXPECT_THROW(book.EncodeFormula(std::string(5000, '(') + "1" + std::string(5000, ')'), 8224), EXLSError);
    std::string arguments = "1";
    for (int i = 1; i < 31; ++i)
        arguments += ",1";
    // One plus 30 more gives 31 arguments, one past SUM's maximum of 30.
    EXPECT_THROW(book.EncodeFormula("SUM(" + arguments + ")", 512), EXLSError); // 31 arguments
}

TEST(Formula, Biff5LayoutForOlderWorkbooks) {
    TXLSBook book;
    MakeBook(book);
    book.SetFormulaVersion(TExcelVersion::xvExcel50);
    // BIFF5 references take 4 bytes: the row word 2 carries the flag 0x40 in its top byte, then
    // one byte for the column.
    EXPECT_EQ(book.EncodeFormula("B$3", 512), (Bytes{0x44, 0x02, 0x40, 0x01}));
    // Korean texts in code page 949, counted in bytes.
    EXPECT_EQ(book.EncodeFormula("\"합a\"", 512), (Bytes{0x17, 3, 0xC7, 0xD5, 'a'}));
    // BIFF5 name tokens are 15 bytes, as the older-layouts test decodes them.
    EXPECT_EQ(book.EncodeFormula("Total", 512).size(), 15u);
    EXPECT_EQ(book.EncodeFormula("MyFunc(1)", 512).size(), 25u + 3 + 4);
    // Row 16385 is past the 16384 rows of BIFF5, though Excel 97 accepts rows up to 65536.
    EXPECT_THROW(book.EncodeFormula("A16385", 512), EXLSError); // BIFF5 rows end at 16384
    for (const char* text : {"\"합a\"&B$3", "Data!$A$1:B2", "SUM(Total)", "MyFunc(1,2)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(book.DecodeFormula(book.EncodeFormula(text, 512)), text);
    }
}

TEST(Formula, FunctionTableFollowsThePublishedCounts) {
    const struct {
        const char* Name;
        int Min, Max;
    } cases[] = {{"ROUNDUP", 2, 2},   {"ROUNDDOWN", 2, 2}, {"MID", 3, 3},    {"SYD", 4, 4},
                 {"BINOMDIST", 4, 4}, {"CELL", 1, 2},      {"LOOKUP", 2, 3}, {"OFFSET", 3, 5},
                 {"RATE", 3, 6},      {"INDEX", 2, 4},     {"PV", 3, 5},     {"FV", 3, 5},
                 {"NPER", 3, 5},      {"DDB", 4, 5},       {"NPV", 2, 30},   {"NA", 0, 0},
                 {"CALLER", 0, 0},    {"CHIDIST", 2, 2},   {"ISPMT", 4, 4},  {"DATEDIF", 3, 3},
                 {"SUM", 1, 30},      {"IF", 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int number = FindExcelFunction(c.Name);
        ASSERT_GE(number, 0);
        EXPECT_EQ(ExcelFunction(number).MinArgs, c.Min);
        EXPECT_EQ(ExcelFunction(number).MaxArgs, c.Max);
    }
    // A number the table has no name for is shown as its own digits.
    EXPECT_EQ(ExcelFunction(202).Name, "202");
    EXPECT_EQ(ExcelFunction(367).Name, "VARA");
    // An unknown name gives -1, the value the ASSERT_GE above guards against.
    EXPECT_EQ(FindExcelFunction("NOSUCH"), -1);
}

} // namespace
} // namespace morvane::xls
