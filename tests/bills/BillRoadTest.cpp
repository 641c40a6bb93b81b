// The pieces of the export road that stand alone: the proposed file name, the prefix check, the
// held-open check, and the origin marks of the compact and grouped sheets.
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillOriginMarks.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace morvane::bills {
namespace {

// Expected names read as prefix, "내역_", bid name, "_", part name and ".xls". BillDocumentPrefix
// gives "계약" for bid kind "A1" and otherwise keeps the given prefix, including for an empty kind.
TEST(BillRoad, ProposedNameReplacesSeparatorsAndControlsOfTheBidAndPartNames) {
    EXPECT_EQ(ProposedBillFileName("입찰", "한빛시 하수관로 정비공사", "토목공사"),
              "입찰내역_한빛시 하수관로 정비공사_토목공사.xls");
    // Each slash, backslash, tab, CR, LF and DEL becomes one "_", so "\r\n" gives two while dots
    // stay and "../" turns into ".._".
    EXPECT_EQ(ProposedBillFileName("계약", "../상수도/정비\\공사", "1\t2\r\n공구\x7F"),
              "계약내역_.._상수도_정비_공사_1_2__공구_.xls");
    EXPECT_EQ(BillDocumentPrefix("A1", "입찰"), "계약");
    EXPECT_EQ(BillDocumentPrefix("1", "부계약공종"), "부계약공종");
    EXPECT_EQ(BillDocumentPrefix("", "입찰"), "입찰");
}

// The prefix must start the last path part. A folder named with it is refused, and so is a name
// equal to the prefix without its "_".
TEST(BillRoad, PrefixIsCheckedOnTheFileNameOverThePrefixWidth) {
    struct TCase {
        const char* Path;
        const char* Prefix;
        bool Accepted;
    } cases[] = {
        {"/w/입찰내역_x.xls", "입찰내역_", true},
        {"입찰내역_.xls", "입찰내역_", true},
        {"/w/입찰내역.xls", "입찰내역_", false},
        {"/w/입찰내역", "입찰내역_", false},
        {"/w/계약내역_x.xls", "입찰내역_", false},
        {"/입찰내역_/x.xls", "입찰내역_", false}, // the folder does not count
        {"/w/부계약공종내역_a.xls", "부계약공종내역_", true},
        {"/w/부계약공종내역.xls", "부계약공종내역_", false},
        {"/w/계약내역_a.xls", "계약내역_", true},
    };
    // The path is streamed with each failure so the failing case can be told apart.
    for (const TCase& c : cases)
        EXPECT_EQ(HasBillFilePrefix(c.Path, c.Prefix), c.Accepted) << c.Path;
}

// A ".~lock.<name>#" file beside the workbook marks it held, and so does a directory at the path.
// The content checks show the test never changes the file.
TEST(BillRoad, HeldOpenCheckNeverWritesAndSeesOfficeLockFiles) {
    TTempDir dir;
    const fs::path file = dir.Path() / "입찰내역_a.xls";
    WriteFile(file, "content");
    EXPECT_FALSE(BillFileIsHeldOpen(file.string()));
    EXPECT_EQ(ReadFile(file), "content");

    WriteFile(dir.Path() / ".~lock.입찰내역_a.xls#", "user,host");
    EXPECT_TRUE(BillFileIsHeldOpen(file.string()));
    EXPECT_EQ(ReadFile(file), "content");

    fs::create_directory(dir.Path() / "folder.xls");
    EXPECT_TRUE(BillFileIsHeldOpen((dir.Path() / "folder.xls").string()));
}

// Digits go into groups of 3, 2 and 5, and digits past ten are dropped. Short input leaves the
// later groups empty, and the dashes and brackets stay.
TEST(BillOriginMarks, RegistrationMarkInThreeTwoFiveForm) {
    EXPECT_EQ(BidderRegistrationMark("1234567890"), "[123-45-67890]");
    EXPECT_EQ(BidderRegistrationMark("12345678901"), "[123-45-67890]");
    EXPECT_EQ(BidderRegistrationMark("1234"), "[123-4-]");
    EXPECT_EQ(BidderRegistrationMark(""), "[--]");
    EXPECT_EQ(BillOriginNotice("[123-45-67890]"),
              "[123-45-67890] *** 반드시 발주기관에서 배포된 프로그램으로 내보낸 엑셀로 작성해야 합니다!!");
}

// Workbooks exported once are imported later: the tag of given values must never change.
TEST(BillOriginMarks, OriginTagIsFixedForGood) {
    // Tags are compared with pinned literals, so any change in how they are made breaks workbooks
    // that are already exported. Empty inputs are pinned too.
    EXPECT_EQ(BillOriginTag("", ""), "MVO1-af63d24c8601db8e");
    EXPECT_EQ(BillOriginTag("1234567890", "한빛시설공단"), BillOriginTag("1234567890", "한빛시설공단"));
    EXPECT_EQ(BillOriginTag("1234567890", "한빛시설공단"), "MVO1-4c2b0921fb0d98fb");
    EXPECT_NE(BillOriginTag("1234567890", "한빛시설공단"), BillOriginTag("1234567891", "한빛시설공단"));
    EXPECT_NE(BillOriginTag("1234567890", "한빛시설공단"), BillOriginTag("1234567890", "가람비엔"));
    // The separator keeps the two values apart.
    EXPECT_NE(BillOriginTag("12", "3"), BillOriginTag("1", "23"));
}

// BillMemoCell joins with ", " only when both parts are non-empty, otherwise it gives the
// non-empty one.
TEST(BillGrid, TextHelpers) {
    EXPECT_EQ(BillMemoCell("제요율적용제외공종", "N"), "제요율적용제외공종, N");
    EXPECT_EQ(BillMemoCell("", "N"), "N");
    EXPECT_EQ(BillMemoCell("공종(입력불가)", ""), "공종(입력불가)");
    EXPECT_EQ(BillMemoCell("", ""), "");
    // Blanks and control characters at both ends, none inside; the view and the copy alike.
    const std::pair<std::string, std::string> trims[] = {
        {" \t터파기 \r\n", "터파기"},
        {"", ""},
        {" \r\n\t ", ""},
        {"a  b", "a  b"},
        {"\x01x\x1f", "x"},
        {std::string(" \0y\0 ", 5), "y"},
        {"\x7f", "\x7f"},
        {"\xed\x95\x9c", "\xed\x95\x9c"},
    };
    // Bytes from NUL to space are trimmed at both ends, while DEL and UTF-8 lead bytes stay, and
    // inner blanks are kept.
    for (const auto& [text, kept] : trims) {
        EXPECT_EQ(TrimBillText(text), kept) << text;
        EXPECT_EQ(TrimmedBillText(text), kept) << text;
    }
    struct TCase {
        double Value;
        const char* Text;
    } cases[] = {{0.5, "0.5"},
                 {-0.25, "-0.25"},
                 {0.00001, "0.00001"},
                 {-0.00001, "-0.00001"},
                 {0, "0.0"},
                 {-0.0, "0.0"},
                 {3, "3.0"},
                 {1234567.125, "1234567.125"},
                 {1e20, "100000000000000000000.0"}};
    // Whole values, including -0.0, get ".0". Tiny and huge values are written without an
    // exponent, as 0.00001 and 1e20 show.
    for (const TCase& c : cases)
        EXPECT_EQ(BillDecimalText(c.Value), c.Text) << c.Value;
}

} // namespace
} // namespace morvane::bills
