// The notice titles taken from a page's bytes, and the comment stripping of a title line.
#include "app/NoticeText.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

const std::string A(NoticeAnchor);
const std::string Close = "</A></FONT></TD>";

TEST(NoticeText, TitlesInAnchorOrder) {
    struct TCase {
        const char* Name;
        std::string Page, Text;
    } cases[] = {
        {"no anchor", "<HTML>\r\n<A href=\"#\">not a notice</A>\r\n</HTML>\r\n", ""},
        {"three anchors, each followed by a line break",
         "<TD>" + A + "\r\n\xC0\xD4\xC2\xFB \xB0\xF8\xB0\xED\r\n" + Close + "\r\n" + A + "\r\nsecond\r\n" +
             Close + "\r\n" + A + "\r\n  third \r\n" + Close + "\r\n",
         "\xC0\xD4\xC2\xFB \xB0\xF8\xB0\xED\r\nsecond\r\nthird \r\n"},
        {"the one byte after the anchor goes, then blanks and control characters",
         A + "Xtitle\r\n" + A + ">\t \x01 title two\r\n", "title\r\ntitle two\r\n"},
        {"a title line that only closes the anchor is an empty line",
         A + "\r\none\r\n" + A + "\r\n" + Close + "\r\n" + A + "\r\n\t" + Close + " \r\n" + A +
             "\r\nfour\r\n",
         "one\r\n\r\n\r\nfour\r\n"},
        {"comments before and after the title", A + "\r\n<!-- new -->title<!--\t-->\r\n", "title\r\n"},
        {"an unterminated comment ends at the end of its line",
         A + "\r\ntitle <!-- open\r\nnext line -->\r\n" + A + "\r\nsecond\r\n", "title \r\nsecond\r\n"},
        {"a lone CR or LF inside a title stays", A + "\r\na\nb\rc\r\n", "a\nb\rc\r\n"},
        {"the last title without a line break", A + "\r\nlast", "last\r\n"},
        {"an anchor at the very end", "x" + A, "\r\n"},
        {"no CR LF: 9999 bytes at most", A + " " + std::string(12000, 'x'), std::string(9999, 'x') + "\r\n"},
        {"anchors on one line share its line break", A + " one " + A + " two\r\n" + A + " three\r\n",
         "one " + A + " two\r\ntwo\r\nthree\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ExtractNoticeText(c.Page), c.Text);
    }
}

// Anchors on one line give overlapping titles: a crafted page of a few megabytes would make a
// text of hundreds of gigabytes, or, where comments take the titles away again, hours of work.
TEST(NoticeText, TheTextIsBoundedInSizeAndTheWorkByTheDeadline) {
    using Clock = std::chrono::steady_clock;
    const auto never = Clock::time_point::max(), past = Clock::now();
    const std::string three = A + " one\r\n" + A + " two\r\n" + A + " " + Close + "\r\n";
    EXPECT_EQ(ExtractNoticeText(three, never, 12), "one\r\ntwo\r\n\r\n");
    EXPECT_THROW(ExtractNoticeText(three, never, 11), ENoticeTextTooLarge);
    EXPECT_THROW(ExtractNoticeText(three, past), ENoticeTextTimedOut);
    EXPECT_EQ(ExtractNoticeText("no anchor", past), "");

    std::string overlapping; // every title runs to the one line break at the end
    while (overlapping.size() < (std::size_t(4) << 20))
        overlapping += A + " x";
    EXPECT_THROW(ExtractNoticeText(overlapping + "\r\n", never, std::size_t(8) << 20), ENoticeTextTooLarge);

    std::string commented; // every title is a comment running to the end of the page
    while (commented.size() < (std::size_t(4) << 20))
        commented += A + "x<!--";
    EXPECT_THROW(ExtractNoticeText(commented + "-->\r\n", Clock::now() + std::chrono::milliseconds(100)),
                 ENoticeTextTimedOut);
}

TEST(NoticeText, StripComments) {
    struct TCase {
        std::string Line, Kept;
    } cases[] = {
        {"a<!--x-->b", "ab"},         {"<!--x-->", ""}, {"a<!--1--><!--2-->b", "ab"}, {"a<!--x", "a"},
        {"a<!-->b-->c", "ac"},        // the "-->" must follow the "<!--"
        {"a-->b<!--c-->d", "a-->bd"}, // one before a comment stays
        {"<!<!--x-->--y-->z", "z"},   // removing a comment can make the next one
        {"no comment", "no comment"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(StripComments(c.Line), c.Kept);
    }
}

} // namespace
