// Job 33 from a temporary tree against a notice page served on loopback: the titles reach
// bin/Temp/broad.txt byte for byte; failures give the program's own line and status 1.
#include "tests/testkit/LoopbackHttpServer.h"
#include "tests/testkit/TestKit.h"

#include <future>
#include <gtest/gtest.h>

namespace {

const std::string Anchor = R"a(<A style="COLOR: white" href="#" onclick="openWindow()">)a";
// "네트웍이 연결되어있지 않거나 해당 공지가 없습니다." in code page 949, and its line break.
const std::string ErrorLine =
    "\xB3\xD7\xC6\xAE\xBF\xF7\xC0\xCC \xBF\xAC\xB0\xE1\xB5\xC7\xBE\xEE\xC0\xD6\xC1\xF6 "
    "\xBE\xCA\xB0\xC5\xB3\xAA \xC7\xD8\xB4\xE7 \xB0\xF8\xC1\xF6\xB0\xA1 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\r\n";
// Notice titles in code page 949.
const std::string Title1 = "2024\xB3\xE2 \xC7\xCF\xB9\xDD\xB1\xE2 \xC0\xD4\xC2\xFB \xB0\xF8\xB0\xED";
const std::string Title2 = "\xB0\xE8\xBE\xE0 \xC3\xBC\xB0\xE1 \xBE\xC8\xB3\xBB";
const std::string Title3 = "\xBD\xC3\xBD\xBA\xC5\xDB \xC1\xA1\xB0\xCB \xBE\xC8\xB3\xBB";

constexpr long PeakMemoryBoundKb = 50 * 1000, PeakGrowthBoundKb = 30 * 1000;

// One row of the notice table as the notice page lays it out.
std::string NoticeRow(const std::string& titleLine) {
    return "<TR>\r\n<TD><FONT size=2>" + Anchor + "\r\n" + titleLine + "\r\n</A></FONT></TD>\r\n</TR>\r\n";
}

std::string Page(const std::string& rows) {
    return "<HTML>\r\n<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=euc-kr\"></HEAD>\r\n"
           "<BODY>\r\n<TABLE>\r\n" +
           rows + "</TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}

class NoticeE2E : public ::testing::Test {
protected:
    TRunTree Tree;
    TLoopbackHttpServer Server;
    fs::path Broad() const { return Tree.Bin() / "Temp" / "broad.txt"; }

    void SetUp() override { Tree.AddSampleBid(); }
    TRunResult Fetch(const std::string& url) const { return FetchInto(Tree, url); }
    static TRunResult FetchInto(const TRunTree& tree, const std::string& url, bool peakApart = false) {
        return RunMorvane(tree, {.Args = {"102bid.db", "033", url},
                                 .Env = {{"no_proxy", "*"}},
                                 .TimeoutSeconds = 45,
                                 .PeakApart = peakApart});
    }

    // The program's peak stays under 50 MB whatever the server sends. The sanitizer build's
    // program takes more than that for a normal page already, so there its growth over a
    // normal page is bounded instead, by what keeps the plain program (under 20 MB for a
    // normal page) under 50 MB. An unbounded page would grow it by hundreds of megabytes.
    long PeakBoundKb() {
        Server.Serve("/normal", {.Body = Page(NoticeRow(Title1) + NoticeRow(Title2))});
        const TRunResult normal = FetchInto(Tree, Server.Url("/normal"), true);
        EXPECT_EQ(normal.Status, 0);
        EXPECT_EQ(ReadFile(Broad()), Title1 + "\r\n" + Title2 + "\r\n");
        EXPECT_GT(normal.PeakMemoryKb, 0);
        return normal.PeakMemoryKb < PeakMemoryBoundKb ? PeakMemoryBoundKb
                                                       : normal.PeakMemoryKb + PeakGrowthBoundKb;
    }
};

TEST_F(NoticeE2E, TitlesReachTheFileAsServed) {
    struct TCase {
        const char* Name;
        std::string Page, File;
    } cases[] = {
        {"three notices in page order", Page(NoticeRow(Title1) + NoticeRow(Title2) + NoticeRow(Title3)),
         Title1 + "\r\n" + Title2 + "\r\n" + Title3 + "\r\n"},
        {"a title line that only closes the anchor",
         Page(NoticeRow(Title1) + NoticeRow("</A></FONT></TD>") + NoticeRow(Title3)),
         Title1 + "\r\n\r\n" + Title3 + "\r\n"},
        {"comments before and after a title", Page(NoticeRow("<!-- new -->" + Title2 + "<!-- 2024 -->")),
         Title2 + "\r\n"},
        {"an unterminated comment", Page(NoticeRow(Title1 + "<!-- never closed") + NoticeRow(Title2)),
         Title1 + "\r\n" + Title2 + "\r\n"},
        {"no notices", Page(""), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Tree.Bin() / "Temp"); // created by the job
        Server.Serve("/notice", {.Body = c.Page});
        const TRunResult r = Fetch(Server.Url("/notice"));
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"exit", "", "0"}}));
        EXPECT_EQ(ReadFile(Broad()), c.File);
    }
}

TEST_F(NoticeE2E, FailuresGiveTheErrorLineAndOne) {
    Server.Serve("/moved", {.Status = 302, .Headers = {"Location: " + Server.Url("/notice")}});
    Server.Serve("/notice", {.Body = Page(NoticeRow(Title1))});
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(Server.Port()) + "/notice";
    struct TCase {
        const char* Name;
        std::string Url;
    } cases[] = {
        {"404", Server.Url("/missing")}, {"302", Server.Url("/moved")},       {"no scheme", hostAndPath},
        {"ftp", "ftp://" + hostAndPath}, {"argument 0 counts as empty", "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::create_directories(Broad().parent_path());
        WriteFile(Broad(), "yesterday's notices\r\n");
        const TRunResult r = Fetch(c.Url);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"exit", "", "1"}}));
        EXPECT_EQ(ReadFile(Broad()), ErrorLine);
    }
    for (const std::string& asked : Server.Requests())
        EXPECT_NE(asked, "/notice"); // the redirect was not followed
}

// A page of the given size made of one piece again and again.
std::string Repeated(const std::string& piece, std::size_t size) {
    std::string page;
    while (page.size() < size)
        page += piece;
    return page;
}

// A notice page is a few kilobytes: the program keeps at most 8 MiB of a page and takes a
// longer one for a page that cannot be fetched, whether its length is announced or not. The
// pages are full of notices, so without the bound they would pass for good ones. Titles that
// overlap (anchors on one line) are bounded the same way.
TEST_F(NoticeE2E, APageLongerThanTheBoundFailsAtOnceInLittleMemory) {
    const std::string rows = Repeated(NoticeRow(Title1), std::size_t(1) << 20);
    Server.Serve("/endless", {.Body = rows, .Endless = true});
    Server.Serve("/9MiB", {.Body = Page(Repeated(rows, std::size_t(9) << 20))});
    Server.Serve("/overlapping", {.Body = Repeated(Anchor + " x", std::size_t(6) << 20) + "\r\n"});
    const long peakBound = PeakBoundKb();
    for (const char* path : {"/endless", "/9MiB", "/overlapping"}) {
        SCOPED_TRACE(path);
        const TRunResult r = FetchInto(Tree, Server.Url(path), true);
        EXPECT_LT(r.WallSeconds, 31);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(ReadFile(Broad()), ErrorLine);
        // Overlapping titles are held beside the page, so that case is not held to the page's bound.
        if (path != std::string("/overlapping")) {
            EXPECT_LT(r.PeakMemoryKb, peakBound);
        }
    }
}

// The 30 seconds are counted by the clock from the job's start, however the server sends: not
// at all, a byte a second, or half the page and then nothing. The runs go side by side, so the
// test waits the 30 seconds once. (A page whose titles take too long to take apart is left to
// the unit test of the titles: here it would keep a processor busy for the 30 seconds.)
TEST_F(NoticeE2E, TheJobEndsWithinThirtySecondsWhateverTheServerSends) {
    const std::string page = Page(NoticeRow(Title1) + NoticeRow(Title2));
    Server.Serve("/hang", {.NeverAnswer = true});
    Server.Serve("/trickle", {.Body = page, .TrickleMs = 1000});
    Server.Serve("/half", {.Body = page, .HoldAfter = page.size() / 2});
    const long peakBound = PeakBoundKb();
    struct TRun {
        const char* Path;
        TRunTree Tree{};
        std::future<TRunResult> Result{};
    } runs[] = {{"/hang"}, {"/trickle"}, {"/half"}};
    for (TRun& run : runs) {
        run.Tree.AddSampleBid();
        run.Result =
            std::async(std::launch::async, [&] { return FetchInto(run.Tree, Server.Url(run.Path), true); });
    }
    for (TRun& run : runs) {
        SCOPED_TRACE(run.Path);
        const TRunResult r = run.Result.get();
        EXPECT_FALSE(r.TimedOut);
        // Held on for the whole time, not cut off by some other failure, and given up then: the
        // clock counts from the request, so the process's own start-up and end (slow under the
        // sanitizers on a busy machine) come on top; a job that waited on would take minutes.
        EXPECT_GE(r.WallSeconds, 29);
        EXPECT_LT(r.WallSeconds, 40);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(ReadFile(run.Tree.Bin() / "Temp" / "broad.txt"), ErrorLine);
        EXPECT_LT(r.PeakMemoryKb, peakBound);
    }
}

} // namespace
