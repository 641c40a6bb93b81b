// Fonts, cell formats (the property views of the XF image and their side effects), the
// number-format list and column formats.
#include "xls/XLSBook.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(CellFormats, NewWorkbookHoldsFiveFontsAndOneFormat) {
    TXLSBook book;
    EXPECT_EQ(book.Fonts().Count(), 5);
    EXPECT_EQ(book.Formats().Count(), 1);
    EXPECT_EQ(book.Formats()[0].Name, "Format 0");
    // Fonts().Add returns the new font's index, which is 5 after the five starting fonts.
    // Formats().Add returns a reference to the stored format, named after its index.
    EXPECT_EQ(book.Fonts().Add(), 5);
    TCellFormat& added = book.Formats().Add();
    EXPECT_EQ(&added, &book.Formats()[1]);
    EXPECT_EQ(added.Name, "Format 1");
    EXPECT_THROW(book.Formats()[2], EXLSError);
    // A new book lists 50 built-in number formats, so the first custom number format takes index
    // 50.
    EXPECT_EQ(book.Formats().NumberFormats().size(), 50u);
}

TEST(CellFormats, NewFormatImage) {
    TXLSBook book;
    const TCellFormat& f = book.Formats()[0];
    const std::array<uint8_t, 20> expected{0, 0, 0,    0,    0x01, 0,    0x20, 0, 0,    0,
                                           0, 0, 0x40, 0x20, 0x40, 0x20, 0x10, 0, 0xC0, 0x20};
    // The whole 20-byte BIFF8 image of a fresh format is compared, and each getter below reads its
    // default from that image.
    EXPECT_EQ(f.ToBiff8(), expected);
    EXPECT_EQ(f.Protection(), cpLocked);
    EXPECT_EQ(f.HorizAlignment(), chaGeneral);
    EXPECT_EQ(f.VertAlignment(), cvaBottom);
    EXPECT_EQ(f.FillPatternForeColor(), xcAutomatic);
    EXPECT_EQ(f.FillPatternBackColor(), xcAutomatic);
    EXPECT_EQ(f.BorderTopColor(), xcAutomatic);
    EXPECT_EQ(f.BorderDiagColor(), xcAutomatic);
    EXPECT_EQ(f.NumberFormat(), "");
}

TEST(CellFormats, AlignmentSetsTheUsedFlag) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    f.SetHorizAlignment(chaCenter);
    // The used-alignment flag is recomputed on every alignment or option change. It can therefore
    // turn off again, not only on.
    EXPECT_EQ(f.XFAlignment & 0x77, 0x22);
    EXPECT_TRUE(f.XFIndent & XFUsedAlignment);
    f.SetVertAlignment(cvaTop);
    f.SetHorizAlignment(chaGeneral);
    EXPECT_FALSE(f.XFIndent & XFUsedAlignment); // nothing but defaults left
    f.SetFormatOptions(foWrapText | foShrinkToFit);
    EXPECT_EQ(f.FormatOptions(), foWrapText | foShrinkToFit);
    EXPECT_TRUE(f.XFIndent & XFUsedAlignment);
    f.SetFormatOptions(foWrapText);
    EXPECT_EQ(f.FormatOptions(), foWrapText);
    // Only the low four bits are kept: 0x13 reads back as 3.
    f.SetIndent(0x13);
    EXPECT_EQ(f.Indent(), 3);
}

TEST(CellFormats, Rotation) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    // Each pair is a value set and the value read back. 200 reads as 90 and -100 as -90, 255 is
    // kept, and 300 reads as 255.
    const std::pair<int, int> cases[] = {{45, 45},   {-45, -45},  {200, 90}, {255, 255},
                                         {300, 255}, {-100, -90}, {0, 0}};
    for (const auto& [set, read] : cases) {
        f.SetRotation(set);
        EXPECT_EQ(f.Rotation(), read) << set;
    }
    f.SetRotation(-45);
    // A negative angle is stored as 90 minus the angle in the byte above the low eight bits: -45
    // gives 90 + 45 = 135.
    EXPECT_EQ(f.XFAlignment >> 8, 135);
}

TEST(CellFormats, FillForeColourMakesASolidFillOnWhite) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    // On a format with no pattern, a fore colour also switches on pattern 1 and a white
    // background, so the colour shows as a solid fill.
    f.SetFillPatternForeColor(xcGrey25);
    EXPECT_EQ(f.FillPatternPattern(), 1);
    EXPECT_EQ(f.FillPatternBackColor(), xcWhite);
    EXPECT_EQ(f.FillPatternForeColor(), xcGrey25);
    EXPECT_TRUE(f.XFIndent & XFUsedFill);
    f.SetFillPatternBackColor(xcRed);
    EXPECT_EQ(f.FillPatternBackColor(), xcRed);

    TCellFormat& g = book.Formats().Add();
    g.SetFillPatternPattern(3);
    g.SetFillPatternBackColor(xcBlue);
    // When a pattern is already set, an automatic fore colour leaves the pattern and the
    // background as they were.
    g.SetFillPatternForeColor(xcAutomatic); // keeps pattern and background
    EXPECT_EQ(g.FillPatternPattern(), 3);
    EXPECT_EQ(g.FillPatternBackColor(), xcBlue);
}

TEST(CellFormats, BordersSetTheUsedFlag) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    f.SetBorderTopStyle(cbsThin);
    f.SetBorderLeftStyle(cbsMedium);
    f.SetBorderRightStyle(cbsDouble);
    f.SetBorderBottomStyle(cbsSlantedDashDot);
    // The four border styles are packed together into XFBorderStyles, and setting any of them
    // switches on the used-border flag.
    EXPECT_EQ(f.XFBorderStyles, 0xD162);
    EXPECT_TRUE(f.XFIndent & XFUsedBorder);
    f.SetBorderTopColor(xcRed);
    f.SetBorderBottomColor(xcBlue);
    f.SetBorderLeftColor(xcGreen);
    f.SetBorderRightColor(xcYellow);
    EXPECT_EQ(f.BorderTopColor(), xcRed);
    EXPECT_EQ(f.BorderBottomColor(), xcBlue);
    EXPECT_EQ(f.BorderLeftColor(), xcGreen);
    EXPECT_EQ(f.BorderRightColor(), xcYellow);
    f.SetBorderDiagLines(dlBoth);
    EXPECT_EQ(f.BorderDiagLines(), dlBoth);
    // Setting the diagonal lines leaves the right border's colour unchanged.
    EXPECT_EQ(f.BorderRightColor(), xcYellow);
    f.SetBorderTopStyle(cbsNone), f.SetBorderLeftStyle(cbsNone), f.SetBorderRightStyle(cbsNone);
    f.SetBorderDiagStyle(cbsThin);
    f.SetBorderBottomStyle(cbsNone);
    EXPECT_TRUE(f.XFIndent & XFUsedBorder); // the diagonal still counts
    f.SetBorderDiagStyle(cbsNone);
    EXPECT_FALSE(f.XFIndent & XFUsedBorder);
}

TEST(CellFormats, NumberFormatsAreSharedByText) {
    TXLSBook book;
    TCellFormat& a = book.Formats().Add();
    TCellFormat& b = book.Formats().Add();
    a.SetNumberFormat("#,##0.###");
    b.SetNumberFormat("#,##0.###");
    // Equal mask texts share one entry. The first custom mask takes index 50, after the 50
    // built-ins, and the second format reuses it.
    EXPECT_EQ(a.NumberFormatIndex, 50);
    EXPECT_EQ(b.NumberFormatIndex, 50);
    EXPECT_EQ(b.NumberFormat(), "#,##0.###");
    a.SetNumberFormat("0.00");
    // A text that equals a built-in mask takes the built-in index, here 2, instead of adding an
    // entry.
    EXPECT_EQ(a.NumberFormatIndex, 2);
    a.SetNumberFormat("General"); // does not match the empty built-in 0
    EXPECT_EQ(a.NumberFormatIndex, 51);
    a.SetNumberFormat("");
    EXPECT_EQ(a.NumberFormatIndex, -1);
    // A 256-character mask is refused and leaves the index at -1, while 255 characters are
    // accepted. Together with 50 and 51 this makes a third custom entry, 53 in all.
    EXPECT_THROW(a.SetNumberFormat(std::string(256, '0')), EXLSError);
    EXPECT_EQ(a.NumberFormatIndex, -1);
    a.SetNumberFormat(std::string(255, '0'));
    EXPECT_EQ(book.Formats().NumberFormats().size(), 53u);
    // Reset goes back to one format and drops the custom number formats as well.
    book.Formats().Reset();
    EXPECT_EQ(book.Formats().Count(), 1);
    EXPECT_EQ(book.Formats().NumberFormats().size(), 50u);
}

TEST(ColumnFormats, RangesAndWidths) {
    TXLSBook book;
    TColumnFormats& columns = book.Sheets()[0].ColumnFormats;
    TColumnFormat& c = columns.Add();
    // A new column format starts at width 2500. A refused width, outline level or column leaves
    // the old value and throws.
    EXPECT_EQ(c.Width(), 2500);
    EXPECT_THROW(c.SetWidth(70000), EXLSError);
    EXPECT_EQ(c.Width(), 2500);
    EXPECT_THROW(c.SetOutlineLevel(17), EXLSError);
    EXPECT_THROW(c.SetCol1(-1), EXLSError);
    c.SetWidth(0);
    c.SetCol1(3), c.SetCol2(5);
    columns.Add().SetCol1(4);
    // Column 4 lies in the range 3 to 5 of width 0 and reads 0. Column 6 lies in no range the list
    // matches and reads -1.
    EXPECT_EQ(columns.GetWidth(4), 0);
    EXPECT_EQ(columns.GetWidth(6), -1);
}

} // namespace
} // namespace morvane::xls

namespace morvane::xls {
namespace {

// Builds a bare 16-byte BIFF5 XF body. Only bytes 6 and 7 are filled, and the orientation goes
// into byte 7, whose low two bits the tests read back.
std::array<uint8_t, 16> Biff5WithOrientation(int orientation) {
    std::array<uint8_t, 16> b{};
    b[6] = 0x20;
    b[7] = static_cast<uint8_t>(orientation);
    return b;
}

TEST(CellFormats, Biff5Forms) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    f.FromBiff5(Biff5WithOrientation(2).data());
    // Orientation 2 of a BIFF5 body reads as rotation 90, and writing keeps the 2.
    EXPECT_EQ(f.Rotation(), 90);
    EXPECT_EQ(f.ToBiff5()[7] & 3, 2);
    // Each pair gives a rotation and the two orientation bits BIFF5 writes for it. For example, 30
    // gives 0, -90 gives 3 and 255 gives 1.
    const std::pair<int, int> orientations[] = {{60, 2}, {30, 0}, {-45, 2}, {-90, 3}, {255, 1}};
    for (const auto& [rotation, orientation] : orientations) {
        f.SetRotation(rotation);
        EXPECT_EQ(f.ToBiff5()[7] & 3, orientation) << rotation;
    }

    // Everything that BIFF5 can hold comes back the same way.
    TCellFormat& g = book.Formats().Add();
    g.FontIndex = 6;
    g.SetNumberFormat("0.0");
    g.SetProtection(cpLocked | cpHidden);
    g.SetHorizAlignment(chaRight);
    g.SetVertAlignment(cvaCenter);
    g.SetFormatOptions(foWrapText);
    g.SetBorderTopStyle(cbsThin), g.SetBorderLeftStyle(cbsMedium);
    g.SetBorderRightStyle(cbsDouble), g.SetBorderBottomStyle(cbsHair);
    g.SetBorderTopColor(xcRed), g.SetBorderBottomColor(xcBlue);
    g.SetBorderLeftColor(xcGreen), g.SetBorderRightColor(xcYellow);
    g.SetFillPatternForeColor(xcGrey25);
    TCellFormat& h = book.Formats().Add();
    h.FromBiff5(g.ToBiff5().data());
    EXPECT_EQ(h.ToBiff5(), g.ToBiff5());
    EXPECT_EQ(h.FontIndex, 6);
    EXPECT_EQ(h.NumberFormat(), "0.0");
    EXPECT_EQ(h.Protection(), cpLocked | cpHidden);
    EXPECT_EQ(h.HorizAlignment(), chaRight);
    EXPECT_EQ(h.VertAlignment(), cvaCenter);
    EXPECT_EQ(h.FormatOptions(), foWrapText);
    EXPECT_EQ(h.BorderLeftStyle(), cbsMedium);
    EXPECT_EQ(h.BorderBottomStyle(), cbsHair);
    EXPECT_EQ(h.BorderTopColor(), xcRed);
    EXPECT_EQ(h.BorderRightColor(), xcYellow);
    EXPECT_EQ(h.FillPatternPattern(), 1);
    EXPECT_EQ(h.FillPatternForeColor(), xcGrey25);
    // The used flags in the top six bits of XFIndent survive the round trip, even though the
    // checks above look only at the visible properties.
    EXPECT_EQ(h.XFIndent & 0xFC00, g.XFIndent & 0xFC00);
}

TEST(CellFormats, Biff4Form) {
    TXLSBook book;
    TCellFormat& f = book.Formats().Add();
    // Font 5, format 2 of the file, locked and hidden, centred, wrapped, vertically centred,
    // a solid red fill on white, thin top and double right borders.
    const uint8_t body[12] = {5, 2, 3, 0, 0x1A, 0x20, 0x81, 0x4A, 1, 0, 0, 6};
    // The second argument decides how the body's number format is mapped. With 50 the file's
    // format 2 stays 2.
    f.FromBiff4(body, 50);
    EXPECT_EQ(f.FontIndex, 5);
    EXPECT_EQ(f.NumberFormatIndex, 2);
    EXPECT_EQ(f.Protection(), cpLocked | cpHidden);
    EXPECT_EQ(f.HorizAlignment(), chaCenter);
    EXPECT_EQ(f.FormatOptions(), foWrapText);
    EXPECT_EQ(f.VertAlignment(), cvaCenter);
    EXPECT_EQ(f.FillPatternPattern(), 1);
    EXPECT_EQ(f.FillPatternForeColor(), xcRed);
    EXPECT_EQ(f.FillPatternBackColor(), xcWhite);
    EXPECT_EQ(f.BorderTopStyle(), cbsThin);
    EXPECT_EQ(f.BorderRightStyle(), cbsDouble);
    TCellFormat& g = book.Formats().Add();
    g.FromBiff4(body, 53); // the file's formats follow the built-in ones
    // With 53 the same format 2 becomes 52.
    EXPECT_EQ(g.NumberFormatIndex, 52);
}

} // namespace
} // namespace morvane::xls
