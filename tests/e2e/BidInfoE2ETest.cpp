// The bid information sheets (jobs 5 and 91) run by the real program in batch mode: the form of
// each edition with its page count and PDF title, the printed texts read back with poppler-utils
// (pdftotext, its -tsv word boxes), the composite's print answer and a failing query.
#include "platform/SQLiteDatabase.h"
#include "tests/report/BidInfoBids.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Three parts stored out of code order, one with a code that is no part kind.
const std::vector<TSheetPart> kParts = {
    {"2", "b", "토목공사", "과장", "작성2", "010-0000-0002", "담당2", "042-000-0002"},
    {"3", " C ", "설비공사", "과장", "작성3", "010-0000-0003", "담당3", "042-000-0003"},
    {"1", "01", "가공사", "과장", "작성1", "010-0000-0001", "담당1", "042-000-0001"},
};

// A run with its own report folder, so that runs of one tree keep their files apart.
TRunResult RunIn(const TRunTree& tree, const std::string& folder, std::vector<std::string> args,
                 std::vector<std::string> answers = {}) {
    fs::create_directories(tree.Work() / folder);
    return RunMorvane(tree, {.Args = std::move(args),
                             .Answers = std::move(answers),
                             .Env = {{"MORVANE_REPORT_DIR", (tree.Work() / folder).string()}}});
}

// The positions of strings in order in a text; each must come after the one before.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after " << at << "\n" << text;
        at = found + part.size();
    }
}

struct TFormRun {
    int Edition;
    const char* Class; // "" for no report
    int Pages;
};

// Runs one job in each listed edition on one bid, kept in both database files ("101" opens the
// fixed file of edition 1), and checks the form, its pages and PDF title, and which heading and
// review-method line its first page has.
void ExpectFormsOfJob(const std::string& job, const std::vector<TFormRun>& runs) {
    TRunTree tree;
    const TSampleBid bid = SheetBid({}, kParts);
    tree.AddSampleBid(bid);
    tree.AddSampleBid(bid, "basicbiddataVLN.db");
    for (const TFormRun& run : runs) {
        const std::string edition = (run.Edition < 10 ? "10" : "1") + std::to_string(run.Edition);
        const std::string folder = job + "-" + edition;
        SCOPED_TRACE(folder);
        const TRunResult r = RunIn(tree, folder, {edition + "bid.db", job});
        EXPECT_EQ(r.Status, 0);
        if (!*run.Class) {
            EXPECT_EQ(r.Transcript, std::vector<TTranscriptLine>{Exit0});
            EXPECT_TRUE(ListFiles(tree.Work() / folder).empty());
            continue;
        }
        const std::string pdf = (tree.Work() / folder / (std::string("001-") + run.Class + ".pdf")).string();
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                    {"report", run.Class, pdf + " " + std::to_string(run.Pages)}, Exit0}));
        const std::string info = PdfInfo(pdf);
        EXPECT_TRUE(Holds(info, std::string("Title:           ") + run.Class + "\n")) << info;
        EXPECT_TRUE(Holds(info, "595 x 842 pts (A4)")) << info;
        const std::string first = WithoutBlanks(PdfText(pdf, 1));
        // Job 91 has no review-method line; its edition-1 and -8 composite names the part lines
        // by division.
        EXPECT_EQ(Holds(first, "심사방법"), job == "005") << first;
        const bool divisions = job == "091" && std::string(run.Class) == "Trp_prtVELUN";
        EXPECT_EQ(Holds(first, "부문별내역작성자정보"), divisions) << first;
        if (run.Pages == 2) {
            EXPECT_TRUE(Holds(WithoutBlanks(PdfText(pdf, 2)), "공종별담당자정보"));
        }
    }
}

TEST(BidInfoE2E, Job5FormOfEachEdition) {
    ExpectFormsOfJob("005", {{1, "Trp_prtVELUN", 2},
                             {2, "Trp_prt3", 1},
                             {8, "Trp_prt3", 1},
                             {4, "Trp_prtWDQ", 2},
                             {6, "Trp_prtVELUN", 2},
                             {7, "Trp_prt", 1},
                             {9, "Trp_prt", 1},
                             {10, "Trp_prt", 1},
                             {17, "Trp_prt", 1},
                             {13, "Trp_prt14", 1},
                             {14, "Trp_prt14", 1},
                             {16, "Trp_prt14", 1}});
}

// Editions without a form of job 91 end with status 0 and nothing else.
TEST(BidInfoE2E, Job91FormOfEachEdition) {
    ExpectFormsOfJob("091", {{1, "Trp_prtVELUN", 2},
                             {8, "Trp_prtVELUN", 2},
                             {2, "Trp_prt33", 1},
                             {3, "Trp_prt0", 1},
                             {5, "Trp_prt0", 1},
                             {4, "Trp_prtWDQ", 2},
                             {6, "", 0},
                             {7, "", 0},
                             {12, "", 0}});
}

// Trp_prt (edition 7): the registration number, the part lines in BP_CD order between the
// company block and the basic data, the review method of judge way 1, embedded fonts; the Roman
// numerals of list A extract as such. A bid without parts still prints its sheet.
TEST(BidInfoE2E, SheetTextsAsPrinted) {
    TRunTree tree;
    tree.AddSampleBid(SheetBid({.JudgeWay = 1, .CoRegNo = "2148612345"}, kParts));
    tree.AddSampleBid(SheetBid({.JudgeWay = 4}, {}), "noparts.db");
    ASSERT_EQ(RunIn(tree, "a", {"107bid.db", "005"}).Status, 0);
    const std::string pdf = (tree.Work() / "a" / "001-Trp_prt.pdf").string();
    EXPECT_GE(ExpectFontsEmbedded(pdf), 1);
    const std::string text = WithoutBlanks(PdfText(pdf));
    ExpectInOrder(text, {"214-86-12345", "공종별내역작성자정보", "01작성자", "토목작성자", "설비작성자",
                         "입찰공고번호", "입찰금액적정성심사(Ⅰ)"});
    for (const char* value : {"작성1", "010-0000-0003", "(주)한결건설", "박지훈", "한빛시하수관로정비공사",
                              "2024-03-15", "도시건설과", "이서연", "044-300-1234"})
        EXPECT_TRUE(Holds(text, value)) << value << "\n" << text;

    ASSERT_EQ(RunIn(tree, "b", {"107noparts.db", "005"}).Status, 0);
    const std::string empty = (tree.Work() / "b" / "001-Trp_prt.pdf").string();
    EXPECT_EQ(PdfPageCount(empty), 1);
    EXPECT_GE(ExpectFontsEmbedded(empty), 1);
    const std::string emptyText = WithoutBlanks(PdfText(empty));
    ExpectInOrder(emptyText,
                  {"회사명", "공종별내역작성자정보", "입찰공고번호", "입찰금액적정성심사(Ⅲ-1)(Ⅱ준용심사)"});
    EXPECT_FALSE(Holds(emptyText, "직책")) << emptyText;
}

// One word of pdftotext -tsv: its text and box.
struct TWord {
    int Page;
    double Left, Top, Width;
    std::string Text;
};

std::vector<TWord> PdfWords(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdftotext -tsv '" + pdf + "' -");
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<TWord> words;
    std::istringstream lines(r.Output);
    std::string line;
    std::getline(lines, line); // the head
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        if (f.size() < 12 || f[0] != "5") continue; // words only
        words.push_back({std::stoi(f[1]), std::stod(f[6]), std::stod(f[7]), std::stod(f[8]), f[11]});
    }
    return words;
}

// Edition 4 names the parts: a name of fewer than 4 bytes ("A관", 3) stands five blanks from
// "작성자" on the first page and two from "담당자명" on the contacts page; "토목" (4) one.
TEST(BidInfoE2E, Edition4PartNameSpacing) {
    TRunTree tree;
    tree.AddSampleBid(SheetBid({.EditionNo = 4}, {{"1", "B", "토목"}, {"2", "A", "A관"}}));
    ASSERT_EQ(RunIn(tree, "a", {"104bid.db", "005"}).Status, 0);
    const std::string pdf = (tree.Work() / "a" / "001-Trp_prtWDQ.pdf").string();
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_GE(ExpectFontsEmbedded(pdf), 1);
    const std::vector<TWord> words = PdfWords(pdf);
    // The next word to the right on the line of a word, and the gap between them in widths of a
    // blank (half a Hangul syllable of the fixed-pitch body font: "토목" is four blanks wide).
    double blank = 0;
    for (const TWord& w : words)
        if (w.Text == "토목") blank = w.Width / 4;
    ASSERT_GT(blank, 0);
    auto nextOnLine = [&](int page, const std::string& text) -> std::pair<std::string, double> {
        for (const TWord& w : words) {
            if (w.Page != page || w.Text != text) continue;
            const TWord* next = nullptr;
            for (const TWord& o : words)
                if (o.Page == page && std::abs(o.Top - w.Top) < 0.5 && o.Left > w.Left &&
                    (!next || o.Left < next->Left))
                    next = &o;
            if (next) return {next->Text, (next->Left - w.Left - w.Width) / blank};
        }
        ADD_FAILURE() << "no word " << text << " on page " << page;
        return {};
    };
    const struct {
        int Page;
        const char* Word;
        const char* Next;
        double Blanks;
    } gaps[] = {{1, "A관", "작성자", 5}, {1, "토목", "작성자", 1}, {2, "A관", "담당자명", 2}};
    for (const auto& g : gaps) {
        const auto [next, blanks] = nextOnLine(g.Page, g.Word);
        EXPECT_EQ(next, g.Next) << g.Word;
        EXPECT_NEAR(blanks, g.Blanks, 0.3) << g.Word;
    }
    const std::string contacts = WithoutBlanks(PdfText(pdf, 2));
    for (const char* word : {"토목담당자명", "A관담당자명", "A관담당자연락처", "토목담당자연락처"})
        EXPECT_TRUE(Holds(contacts, word)) << word << "\n" << contacts;
}

// The composite answered with a print of page 2 prints the contacts page alone; both pages
// list every part in BP_CD order.
TEST(BidInfoE2E, CompositePrintOfTheContactsPage) {
    TRunTree tree;
    tree.AddSampleBid(SheetBid({.EditionNo = 8}, kParts));
    const TRunResult r = RunIn(tree, "a", {"108bid.db", "091"}, {"print pages=2-2"});
    EXPECT_EQ(r.Status, 0);
    const fs::path dir = tree.Work() / "a";
    const std::string preview = (dir / "001-Trp_prtVELUN.pdf").string();
    const std::string print = (dir / "001-Trp_prtVELUN-print.pdf").string();
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Trp_prtVELUN", preview + " 2"},
                                            {"answer", "", "print pages=2-2"},
                                            {"print", "Trp_prtVELUN", print + " pages=2-2 copies=1"},
                                            Exit0}));
    ASSERT_EQ(PdfPageCount(print), 1);
    EXPECT_GE(ExpectFontsEmbedded(print), 1);
    const std::string printed = WithoutBlanks(PdfText(print));
    ExpectInOrder(printed, {"공종별담당자정보", "01담당자명", "담당1", "토목담당자명", "담당2",
                            "설비담당자명", "담당3"});
    ExpectInOrder(WithoutBlanks(PdfText(preview, 1)),
                  {"부문별내역작성자정보", "01작성자", "토목작성자", "설비작성자"});
}

// A query that cannot run: the top-level handler reports it, status 1, no file.
TEST(BidInfoE2E, AFailingQueryEndsWithStatusOne) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(SheetBid({}, kParts));
    TSQLiteDatabase(db.string(), false).ExecSQL("DROP TABLE Bid_Part");
    const TRunResult r = RunIn(tree, "a", {"107bid.db", "005"});
    EXPECT_EQ(r.Status, 1);
    const auto warnings = r.Lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Caption, "실행오류");
    EXPECT_TRUE(Holds(warnings[0].Text, "BID_PART")) << warnings[0].Text;
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

} // namespace
