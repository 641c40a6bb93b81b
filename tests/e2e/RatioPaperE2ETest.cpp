// The ratio reason papers (jobs 37-39, 41, 42, 48), the evidence documents (job 40) and the
// evidence information lists (jobs 61, 62) run by the real program in batch mode on a bid whose
// review groups, reason papers and evidence database are laid out here, the PDFs read back with
// poppler-utils.
#include "platform/SQLiteDatabase.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Plain substring test, used mostly on text with blanks removed so a phrase matches however the
// PDF spaced its glyphs.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts matches that do not overlap, because each search resumes just past the previous match:
// "aaaa" searched for "aa" gives 2, not 3.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Turns bytes into upper-case hex, two digits each, for an SQLite x'..' blob literal: {1, 2, 3}
// gives "010203". The buffer of 3 holds the two digits plus the terminating NUL that snprintf
// writes.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char two[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        out += two;
    }
    return out;
}

// Adds one Bid_Detail row under item code "1" and class "S" in the given review group. The prices
// are material, labour and expense unit prices, and the survey is material, labour, expense and
// total survey prices. The row is returned so a caller can set more columns.
TSampleRow& Detail(TSampleBid& bid, const std::string& group, double oriQty, double qty,
                   std::array<double, 3> prices, std::array<double, 4> survey) {
    TSampleRow& r = bid.Add("Bid_Detail");
    r.Set("BP_Cd", std::string("1")).Set("BD_Class", std::string("S")).Set("BD_EstimateGJ", group);
    r.Set("BD_ORIQty", oriQty).Set("BD_Qty", qty);
    r.Set("BD_MPrice", prices[0]).Set("BD_LPrice", prices[1]).Set("BD_EPrice", prices[2]);
    r.Set("BD_MsPrice", survey[0]).Set("BD_LsPrice", survey[1]).Set("BD_EsPrice", survey[2]);
    r.Set("BD_TsPrice", survey[3]);
    return r;
}

// Review group 7: two reason papers (numbers "12" and "3": the paper of the smaller number
// prints), an item at its unit prices, an item of quantity 0 at its survey prices and a deleted
// item at its survey prices:
//   material 3 x 1000.5 -> 3001, 2 x 500 = 1000, deleted 1 x 99:   4,100 against 4,285: 95.68 % -> "95.6"
//   labour   3 x 200 = 600, 2 x 100 = 200, 0:                          800 against 0: no ratio
//   expense  3 x 33.3 -> 99, 2 x 10 = 20, 1:                           120 against 120: "100"
//   total    3001 + 600 + 99, 2 x 610 = 1220, 100:                   5,020 against 5,000: "100.4"
// Review group 10: one paper, 1 x 10 against 10. Group 7's paper is on item 5, group 10's on 9.
TSampleBid RatioBid(int edition) {
    TSampleBid bid = MakeSampleBid({.EditionNo = edition});
    // Drops the fixture's own rows of these tables, so the group sums, design costs, papers and
    // titles below come only from rows added here.
    for (const char* table :
         {"Bid_Detail", "BID_DETAIL_DEL", "BID_ESTIMATEINFO", "Bid_ReasonPaper", "BID_REASON"})
        bid.RemoveTable(table);
    Detail(bid, "7", 3, 3, {1000.5, 200, 33.3}, {1, 1, 1, 1});
    // Original quantity 2 but quantity 0: the header's 2 x 500, 2 x 100 and 2 x 10 come from
    // survey prices times the original quantity, so the unit prices of 7 must never reach the
    // sums.
    Detail(bid, "7", 2, 0, {7, 7, 7}, {500, 100, 10, 610});
    Detail(bid, "10", 1, 1, {10, 0, 0}, {0, 0, 0, 0});
    // A third group with an item and design costs but no reason paper.
    Detail(bid, "8", 1, 1, {10, 0, 0}, {0, 0, 0, 0}); // no paper: not printed
    // The deleted row has no unit prices, only survey prices times its original quantity 1: 99
    // material, 0 labour, 1 expense and 100 total, which the header adds into group 7.
    TSampleRow& del = bid.Add("BID_DETAIL_DEL");
    del.Set("BP_Cd", std::string("1")).Set("BD_EstimateGJ", std::string("7")).Set("BD_ORIQty", 1.0);
    del.Set("BD_MsPrice", 99.0).Set("BD_LsPrice", 0.0).Set("BD_EsPrice", 1.0).Set("BD_TsPrice", 100.0);
    // One BID_ESTIMATEINFO row per group with material, labour, expense and total design costs.
    // These are the design amounts of the printed table, row B in most editions and row A in
    // edition 5.
    auto design = [&](const std::string& group, std::array<double, 4> v) {
        bid.Add("BID_ESTIMATEINFO")
            .Set("BE_EstimateGJ", group)
            .Set("BE_MSCOST", v[0])
            .Set("BE_LSCOST", v[1])
            .Set("BE_ESCOST", v[2])
            .Set("BE_TSCOST", v[3]);
    };
    // Labour design 0 is the case with no ratio: the expected ratio row is "95.6", "100", "100.4",
    // with nothing between material and expense.
    design("7", {4285, 0, 120, 5000});
    design("10", {10, 0, 0, 10});
    design("8", {10, 0, 0, 10});
    // A reason paper on item code "1" and one detail item. Each of its five reason fields holds
    // two lines split by CR LF, both starting with the tag, so the printed text shows which paper
    // was chosen.
    auto paper = [&](const std::string& no, const std::string& group, std::int64_t item,
                     const std::string& tag) {
        TSampleRow& p = bid.Add("Bid_ReasonPaper");
        p.Set("BR_No", no)
            .Set("BR_EstimateGJ", group)
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", item);
        for (int k = 1; k <= 5; ++k)
            p.Set("BR_Reason" + std::to_string(k),
                  tag + "사유" + std::to_string(k) + "\r\n" + tag + "다음줄");
    };
    // Both papers are in group 7. "3" is chosen, so the smaller number is taken by value: compared
    // as text, "12" would come first. The "버림" tag must never print.
    paper("12", "7", 5, "버림");
    paper("3", "7", 5, "칠");
    paper("20", "10", 9, "십");
    const char* titles[] = {"제목일", "옛제목이", "제목삼", "제목사", "제목오", "제목육"};
    // Titles of items 1 to 6 at orders 1 to 6. Item 2's title here ("옛제목이") is expected to be
    // replaced by the later row below.
    for (int k = 0; k < 6; ++k)
        bid.Add("BID_REASON")
            .Set("BR_ITEMID", std::to_string(k + 1))
            .Set("BR_ORDER", std::to_string(k + 1))
            .Set("BR_Title", std::string(titles[k]));
    // A later row of item 2 wins; order 10 comes after 9 as a number.
    bid.Add("BID_REASON")
        .Set("BR_ITEMID", std::string("2"))
        .Set("BR_ORDER", std::string("10"))
        .Set("BR_Title", std::string("제목이"));
    // An item 0 row at order 9. The job 39 test checks only the titles of items 1 to 5.
    bid.Add("BID_REASON")
        .Set("BR_ITEMID", std::string("0"))
        .Set("BR_ORDER", std::string("9"))
        .Set("BR_Title", std::string("제목영"));
    return bid;
}

// An evidence database: pictures (number, kind, blob, name), links of reason papers to them
// and the papers (number, review group).
struct TProof {
    // Bid_Proof number, the key that BID_PROOFCON links reason papers to.
    int No;
    // Stored as BP_ImageType; the tests use "jpg"/"JPG" for pictures and "PDF" for a kind that
    // does not print.
    std::string Kind;
    // Raw image bytes, written as a hex blob literal.
    std::vector<std::uint8_t> Blob;
    // Printed as the evidence document's name.
    std::string Name;
};

// Creates every evidence table the jobs read, including the two info tables, which stay empty
// here. It inserts the proofs with BP_Cd '1', the (paper, proof) links and the optional (paper,
// group) papers. Names, kinds and groups are spliced between single quotes, so they must not
// contain one.
void WriteProofDb(const fs::path& path, const std::vector<TProof>& proofs,
                  const std::vector<std::pair<int, int>>& links,
                  const std::vector<std::pair<int, std::string>>& papers = {}) {
    TSQLiteDatabase db(path.string());
    db.ExecSQL("CREATE TABLE Bid_Proof (BP_No INTEGER, BP_ProofName TEXT, BP_Memo TEXT, BP_ImageType TEXT, "
               "BP_Image BLOB, BP_ImageGIF TEXT, BP_Cd TEXT)");
    db.ExecSQL("CREATE TABLE BID_PROOFCON (BR_No INTEGER, BP_No INTEGER)");
    db.ExecSQL("CREATE TABLE Bid_ReasonPaper (BR_No INTEGER, BR_EstimateGJ TEXT, BP_Cd TEXT)");
    db.ExecSQL("CREATE TABLE BID_PROOF_INFO (BP_NO INTEGER, BP_CONTENT TEXT, BP_DESIGNVALUE TEXT, "
               "BP_BIDVALUE TEXT, BP_SOURCE TEXT, BP_REGDATE TEXT, BP_SIZE INTEGER)");
    db.ExecSQL("CREATE TABLE Bid_QtyProof (BQP_No INTEGER, BQP_ProofName TEXT, BQP_Memo TEXT)");
    db.ExecSQL("CREATE TABLE BID_QTYPROOF_INFO (BQP_NO INTEGER, BQP_CONTENT TEXT, BQP_DESIGNVALUE TEXT, "
               "BQP_BIDVALUE TEXT, BQP_SOURCE TEXT, BQP_REGDATE TEXT, BQP_SIZE INTEGER)");
    // All inserts go in one transaction, which the job 38 test fills with 65 proofs and 66 links.
    db.BeginTransaction();
    for (const TProof& p : proofs)
        db.ExecSQL("INSERT INTO Bid_Proof VALUES (" + std::to_string(p.No) + ", '" + p.Name + "', '', '" +
                   p.Kind + "', x'" + Hex(p.Blob) + "', '', '1')");
    for (const auto& [paper, proof] : links)
        db.ExecSQL("INSERT INTO BID_PROOFCON VALUES (" + std::to_string(paper) + ", " +
                   std::to_string(proof) + ")");
    for (const auto& [paper, group] : papers)
        db.ExecSQL("INSERT INTO Bid_ReasonPaper VALUES (" + std::to_string(paper) + ", '" + group +
                   "', '1')");
    db.Commit();
}

// Puts the junk string's bytes in front of the image: "1234567" leaves 7 bytes before the JPEG's
// first byte.
std::vector<std::uint8_t> Junk(const std::string& junk, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), junk.begin(), junk.end());
    return bytes;
}

// `pdfimages -list` rows: the page of each image.
std::vector<int> ImagePages(const std::string& pdf) {
    // `pdfimages -list` prints two heading lines, then one row per image that starts with its page
    // number. stoi reads that leading number and stops at the following blank.
    const TCommandResult r = RunCommand("pdfimages -list '" + pdf + "'");
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<int> pages;
    std::size_t line = 0;
    // Splits the output on '\n'. A last line without a newline is still read, and the position
    // jumps to the end when no newline is left.
    for (std::size_t at = 0; at < r.Output.size();) {
        const std::size_t end = r.Output.find('\n', at);
        const std::string row = r.Output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Skips the two heading lines and any empty row, such as the one after a trailing newline.
        if (++line > 2 && !row.empty()) pages.push_back(std::stoi(row));
        at = end == std::string::npos ? r.Output.size() : end + 1;
    }
    return pages;
}

TEST(RatioPaperE2E, Job39PrintsEachGroupOnceWithItsAmountsRatiosAndSectionsByEdition) {
    struct TCase {
        int Edition;
        int Sections;
        // The expected number of reason sections drops with the edition: 5, 4, then 3.
        std::vector<std::string> Rows; // the three table rows, blanks removed
    } cases[] = {
        {1, 5, {"입찰금액(A)4,1008001205,020", "설계금액(B)4,28501205,000", "A/B*100(%)95.6100100.4"}},
        {3, 4, {"입찰금액(A)4,1008001205,020", "설계금액(B)4,28501205,000", "A/B*100(%)95.6100100.4"}},
        {5, 3, {"조사금액(A)4,28501205,000", "입찰금액(B)4,1008001205,020", "B/A*100(%)95.6100100.4"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        TRunTree tree;
        // Edition 1 reads a bid database under a different file name.
        const std::string name = c.Edition == 1 ? "basicbiddataVLN.db" : "bid.db";
        tree.AddSampleBid(RatioBid(c.Edition), name);
        WriteProofDb(tree.Data() / "proof.db", {}, {});
        // "1", then a zero pad below 10, then the edition: edition 3 gives "103", so the first
        // argument becomes "103bid.db".
        const std::string code = "1" + std::string(c.Edition < 10 ? "0" : "") + std::to_string(c.Edition);
        const TRunResult r = RunMorvane(tree, {.Args = {code + name, "039", "proof.db"}});
        const std::string pdf = (tree.Work() / "001-TRpReport2.pdf").string();
        // Exactly one report line, whose text is the PDF path and its page count of 2, then a
        // normal exit.
        ASSERT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"report", "TRpReport2", pdf + " 2"}, Exit0}))
            << r.Stderr;
        // With blanks removed the table cells run together: 4,100 | 800 | 120 | 5,020 becomes
        // "4,1008001205,020".
        const std::string first = WithoutBlanks(PdfText(pdf, 1));
        const std::string second = WithoutBlanks(PdfText(pdf, 2));
        // The second group's paper starts a page of its own; the group without a paper is left out.
        EXPECT_TRUE(Holds(first, "○부적정공종:제7공종")) << first;
        EXPECT_TRUE(Holds(second, "○부적정공종:제10공종")) << second;
        EXPECT_FALSE(Holds(first + second, "제8공종"));
        EXPECT_TRUE(Holds(first, "입찰금액사유서"));
        // Edition 5 swaps the rows, with survey amounts as A and bid amounts as B. The figures and
        // ratios stay the same.
        ExpectInOrderIgnoringBlanks(first,
                                    {"재료비노무비경비계", c.Rows[0], c.Rows[1], c.Rows[2], "증빙서류"});
        // Sections: the titles of items 1 to n, the last row of an item winning; the paper of
        // the smallest number, each CR LF one line break.
        const char* titles[] = {"제목일", "제목이", "제목삼", "제목사", "제목오"};
        // A title prints only for items 1 to Sections: edition 3 shows items 1 to 4, so "제목오" is
        // absent.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Holds(first, titles[k]), k < c.Sections) << titles[k];
        EXPECT_FALSE(Holds(first, "옛제목이"));
        EXPECT_FALSE(Holds(first, "버림"));
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(Holds(first, "칠사유" + std::to_string(k)), k <= c.Sections) << k;
        // Checked on the unstripped text, so the CR LF inside reason 1 appears as its own line
        // before reason 2.
        ExpectInOrderIgnoringBlanks(PdfText(pdf, 1), {"칠사유1", "칠다음줄", "칠사유2"});
        EXPECT_TRUE(Holds(second, "십사유1"));
        // Either heading passes, because the second group's edition decides whether it reads A/B
        // or B/A.
        EXPECT_TRUE(Holds(second, "A/B*100(%)100") || Holds(second, "B/A*100(%)100"));
    }
}

TEST(RatioPaperE2E, Job38PrintsThePapersEvidenceInGroupsOfThirty) {
    TRunTree tree;
    tree.AddSampleBid(RatioBid(2));
    std::vector<TProof> proofs;
    std::vector<std::pair<int, int>> links;
    // 65 evidence documents, all linked to paper 3, which is group 7's paper of the smallest
    // number.
    for (int no = 1; no <= 65; ++no) {
        char name[16];
        // Zero padding to three digits keeps each name from being part of another, e.g. "증빙001" is
        // not inside "증빙010", so CountOf gives exact counts.
        std::snprintf(name, sizeof name, "증빙%03d", no);
        // The first is a JPEG behind 7 bytes that are not part of it; the others a kind that
        // does not print.
        proofs.push_back(
            {no, no == 1 ? "jpg" : "PDF",
             no == 1 ? Junk("1234567", MakeJpeg(40, 30, 20, 90, 200)) : std::vector<std::uint8_t>{1, 2, 3},
             name});
        links.push_back({3, no});
    }
    links.push_back({12, 1}); // evidence of the other paper of the group is not listed twice
    WriteProofDb(tree.Data() / "proof.db", proofs, links);
    // A dump taken before the run, to show the job leaves the evidence database unchanged.
    const fs::path before = tree.Data() / "proof.db";
    const std::string dump = DumpDatabase(before);
    // The arguments are the job, two fillers, the group "7", a filler and the evidence database.
    // The test below shows that leaving off the last one is rejected.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "038", "a", "b", "7", "d", "proof.db"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const auto reports = r.Lines("report");
    ASSERT_EQ(reports.size(), 3u);
    // Thirty per report: 65 splits into 30, 30 and 5, so three PDFs come out.
    const int own[] = {30, 30, 5};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        // File names "001-" to "003-" in run order. The "00" prefix holds only while there are
        // fewer than ten reports.
        const std::string pdf = (tree.Work() / ("00" + std::to_string(g + 1) + "-TRpReport2.pdf")).string();
        EXPECT_EQ(reports[static_cast<std::size_t>(g)],
                  (TTranscriptLine{"report", "TRpReport2", pdf + " " + std::to_string(PdfPageCount(pdf))}));
        const std::string text = WithoutBlanks(PdfText(pdf));
        EXPECT_EQ(CountOf(text, "□증빙서류명:"), own[g]);
        for (int no = 1; no <= 65; ++no) {
            char name[16];
            std::snprintf(name, sizeof name, "증빙%03d", no);
            // Report g owns numbers 30g+1 to 30g+own[g]: g = 2 owns 61 to 65.
            const bool mine = no > 30 * g && no <= 30 * g + own[g];
            // Named in the list and on its own picture page.
            EXPECT_EQ(CountOf(text, name), mine ? 2 : 0) << name;
        }
        // Report 0 has 29 "does not print" notices, because its one JPEG prints despite the junk
        // bytes. The other reports have one notice per document.
        EXPECT_EQ(CountOf(text, "본증빙서류는출력을지원하지않습니다."), g == 0 ? 29 : own[g]);
        EXPECT_EQ(ImagePages(pdf).size(), g == 0 ? 1u : 0u);
    }
    // A byte-for-byte dump shows the evidence database was not written.
    EXPECT_EQ(DumpDatabase(before), dump);
    // Pictures are decoded in memory: no file beside the databases (the start-up makes the second).
    EXPECT_EQ(ListFiles(tree.Data()), (std::vector<std::string>{"bid.db", "proof.db", "qebbiddata.db"}));
    EXPECT_EQ(ListFiles(tree.Bin()), (std::vector<std::string>{"Morvane", "morvane-qt.so"}));
}

TEST(RatioPaperE2E, ArgumentBoxesAndEvidenceDatabasesThatCannotBeOpened) {
    TRunTree tree;
    tree.AddSampleBid(RatioBid(2));
    // Without the fifth argument the run shows one plain box naming all five parameters, the last
    // one empty, and still exits with 0.
    TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "038", "a", "b", "7"}});
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"plain", "Morvane",
                   "파라미터를 확인하세요.(sParam1=038,sParam2=a,sParam3=b,sParam4=7,sParam5=)"},
                  Exit0}));
    // Job 38 for a group without a paper prints nothing.
    WriteProofDb(tree.Data() / "proof.db", {}, {});
    // Group 8 has items but no reason paper.
    r = RunMorvane(tree, {.Args = {"102bid.db", "038", "a", "b", "8", "d", "proof.db"}});
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{Exit0}));
    // An evidence database that does not exist makes each of these jobs exit with 1 after one
    // warning that names the file.
    for (const char* job : {"039", "040", "061"}) {
        SCOPED_TRACE(job);
        r = RunMorvane(tree, {.Args = {"102bid.db", job, "missing.db"}});
        EXPECT_EQ(r.Status, 1);
        ASSERT_EQ(r.Transcript.size(), 2u);
        EXPECT_EQ(r.Transcript[0].Kind, "warning");
        EXPECT_EQ(r.Transcript[0].Caption, "실행오류");
        EXPECT_TRUE(Holds(r.Transcript[0].Text, "missing.db")) << r.Transcript[0].Text;
    }
    // The failed open must not have created the file or written any PDF.
    EXPECT_FALSE(fs::exists(tree.Data() / "missing.db"));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

TEST(RatioPaperE2E, Job41PrintsWithoutAPreviewAndJob48OpensNoEvidence) {
    TRunTree tree;
    tree.AddSampleBid(RatioBid(2));
    WriteProofDb(tree.Data() / "proof.db", {}, {});
    // Job 41 sends the report to the printer, pages 1 to 2 and one copy, and writes only the
    // "-print" PDF.
    TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "041", "proof.db"}});
    const std::string print = (tree.Work() / "001-TRpReport2-print.pdf").string();
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"print", "TRpReport2", print + " pages=1-2 copies=1"}, Exit0}));
    EXPECT_EQ(ListFiles(tree.Work()), (std::vector<std::string>{"001-TRpReport2-print.pdf"}));

    const auto data = ListFiles(tree.Data());
    // Removed so the work folder check below sees only what job 48 writes.
    fs::remove(print);
    // No evidence database argument is given. The data folder stays as it was, yet the page still
    // carries its evidence heading.
    r = RunMorvane(tree, {.Args = {"102bid.db", "048"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(ListFiles(tree.Work()), (std::vector<std::string>{"001-TRpReport2.pdf"}));
    EXPECT_EQ(ListFiles(tree.Data()), data);
    EXPECT_TRUE(Holds(WithoutBlanks(PdfText((tree.Work() / "001-TRpReport2.pdf").string(), 1)), "증빙서류"));
}

TEST(ProofDocumentsE2E, Job40PrintsTheGroupsInNumberOrderWithMessageOrPicture) {
    TRunTree tree;
    tree.AddSampleBid(RatioBid(2));
    // Group "10" sorts before "9" as text. Paper 5 (group 9) lists evidence 4 before 3.
    std::vector<std::uint8_t> broken = MakeJpeg(16, 16, 1, 2, 3);
    // Cut to 40 bytes: a JPEG start that cannot be decoded.
    broken.resize(40); // a JPEG start, then nothing that decodes
    // Groups print by number, 9 before 10, even though "10" sorts first as text. Within group 9,
    // evidence 3 prints before evidence 4, though the links list 4 first. That gives pages 1, 2
    // and 3 as proofs 3, 4 and 1.
    WriteProofDb(tree.Data() / "proof.db",
                 {{1, "PDF", {1, 2, 3}, "문서하나"},
                  {3, "JPG", broken, "깨진그림"},
                  {4, "JPG", MakeJpeg(30, 40, 200, 20, 20), "좋은그림"}},
                 {{1, 1}, {5, 4}, {5, 3}}, {{1, "10"}, {5, "9"}});
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "040", "proof.db"}});
    const std::string pdf = (tree.Work() / "001-TRptproof.pdf").string();
    ASSERT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"report", "TRptproof", pdf + " 3"}, Exit0}))
        << r.Stderr;
    const std::string p1 = WithoutBlanks(PdfText(pdf, 1)), p2 = WithoutBlanks(PdfText(pdf, 2)),
                      p3 = WithoutBlanks(PdfText(pdf, 3));
    EXPECT_TRUE(Holds(p1, "깨진그림") && Holds(p1, "제9공종") &&
                Holds(p1, "출력할수없는올바르지않은증빙서류이미지입니다."))
        << p1;
    // The good picture's page carries the sample bid's project name and no "…입니다." message.
    EXPECT_TRUE(Holds(p2, "좋은그림") && Holds(p2, "한빛시하수관로정비공사") && !Holds(p2, "입니다.")) << p2;
    EXPECT_TRUE(Holds(p3, "문서하나") && Holds(p3, "제10공종") &&
                Holds(p3, "본증빙서류는출력을지원하지않습니다."))
        << p3;
    // Only the decodable JPEG becomes an image, on page 2.
    EXPECT_EQ(ImagePages(pdf), (std::vector<int>{2}));
}

void WriteProofInfo(const fs::path& path) {
    // Two proofs with empty blobs and no links. Only their info rows below matter.
    WriteProofDb(path, {{7, "JPG", {}, "단가근거"}, {8, "JPG", {}, "견적서"}}, {});
    TSQLiteDatabase db(path.string());
    // The content holds a CR LF, which prints as two lines. The size 1234567 is expected as
    // "1,234,567" in the wide form only.
    db.ExecSQL(
        "INSERT INTO BID_PROOF_INFO VALUES (7, '첫줄 내용' || char(13) || char(10) || '둘째줄', '12.50', "
        "'1,000', '물가정보', '2026-12-01', 1234567)");
    db.ExecSQL("INSERT INTO BID_PROOF_INFO VALUES (8, '시중 견적', '0012', '-', '견적', '2026-12-02', 99)");
}

TEST(ProofInfoListE2E, LandscapeInEditionsOneAndFourPortraitOtherwise) {
    struct TCase {
        int Edition;
        bool Wide;
    } cases[] = {{4, true}, {2, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        TRunTree tree;
        tree.AddSampleBid(RatioBid(c.Edition));
        WriteProofInfo(tree.Data() / "proof.db");
        // The fourth argument prints after a "○" marker, and the fifth is the list's heading,
        // which comes first on the page.
        const TRunResult r = RunMorvane(tree, {.Args = {"10" + std::to_string(c.Edition) + "bid.db", "061",
                                                        "proof.db", "하수관로 공사", "입찰금액 증빙 목록"}});
        const std::string pdf =
            (tree.Work() /
             (std::string("001-") + (c.Wide ? "Tfrm_proofinfoprintvln" : "Tfrm_proofinfoprint") + ".pdf"))
                .string();
        ASSERT_EQ(
            r.Transcript,
            (std::vector<TTranscriptLine>{
                {"report", c.Wide ? "Tfrm_proofinfoprintvln" : "Tfrm_proofinfoprint", pdf + " 1"}, Exit0}))
            << r.Stderr;
        // A4 in points, 842 x 595 wide or 595 x 842 tall.
        EXPECT_TRUE(Holds(PdfInfo(pdf), c.Wide ? "842 x 595 pts" : "595 x 842 pts")) << PdfInfo(pdf);
        const std::string text = WithoutBlanks(PdfText(pdf));
        ExpectInOrderIgnoringBlanks(text, {"입찰금액증빙목록", "○하수관로공사", "증빙값(단산)"});
        for (const char* value :
             {"단가근거", "첫줄내용", "둘째줄", "12.50", "1,000", "물가정보", "견적서", "0012"})
            EXPECT_TRUE(Holds(text, value)) << value;
        // The date and size columns exist only in the wide form.
        EXPECT_EQ(Holds(text, "작성일자"), c.Wide);
        EXPECT_EQ(Holds(text, "용량(byte)"), c.Wide);
        EXPECT_EQ(Holds(text, "1,234,567"), c.Wide);
        EXPECT_EQ(Holds(text, "2026-12-01"), c.Wide);
    }
}

TEST(ProofInfoListE2E, Job62WithoutQuantityEvidencePrintsOnePageOfHeadings) {
    TRunTree tree;
    tree.AddSampleBid(RatioBid(2));
    WriteProofInfo(tree.Data() / "proof.db");
    // Job 62 reads the quantity evidence tables, which are left empty. Only the headings print,
    // and no price evidence name appears.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "062", "proof.db", "공사", "수량 증빙"}});
    const std::string pdf = (tree.Work() / "001-Tfrm_proofinfoprint.pdf").string();
    ASSERT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Tfrm_proofinfoprint", pdf + " 1"}, Exit0}));
    const std::string text = WithoutBlanks(PdfText(pdf));
    EXPECT_TRUE(Holds(text, "수량증빙") && Holds(text, "증빙값(단산)"));
    EXPECT_FALSE(Holds(text, "단가근거"));
}

} // namespace
