// The reason-documents print (jobs 10 to 18, 20 to 22, 54 to 60) run by the real program in batch
// mode on a sample bid with reason papers, breakdown lines, cost-saving plans and an evidence
// database; the PDFs read back with poppler-utils.
#include "app/MorvaneRun.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/reasons/ReasonFixtures.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include "platform/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Holds is also used on PDF paths, where it checks that the file name carries the report's form
// class.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using morvane::reasons::test::Base64Lines;
using morvane::reasons::test::HexDigits;

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

// Exec opens the database at db for each call and runs the statements in the order given.
void Exec(const fs::path& db, const std::vector<std::string>& statements) {
    TSQLiteDatabase d(db.string());
    for (const std::string& s : statements)
        d.ExecSQL(s);
}

// A sample bid of an edition whose first two items of part 1 stand in review group 1 (item 1
// with known amounts), with reason papers on them and the titles of their sections; and an
// evidence database "proof.db" in the data folder.
struct TReasonBid {
    TRunTree Tree;
    fs::path Bid, Proof;
    // Item1 and Item2 are the first two items of class "S" in part 1, taken in the order
    // DetailRows gives.
    std::string Item1, Item2; // BD_DetailCd

    // The constructor empties every reason, breakdown and plan table, then writes known amounts on
    // item 1. These amounts are consistent: 1234.5 × 1500 = 1,851,750 material cost, × 2500 =
    // 3,086,250 labour, × 100 = 123,450 equipment. The unit total is 1500 + 2500 + 100 = 4100, and
    // the cost total is 5,061,450, which is what job 14's paper is checked to print.
    explicit TReasonBid(int edition) {
        const TSampleBid bid = MakeSampleBid({.EditionNo = edition});
        // Edition code "101" always opens the basic-data file of the data folder.
        Bid = Tree.AddSampleBid(bid, edition == 1 ? "basicbiddataVLN.db" : "bid.db");
        std::vector<std::string> items;
        for (const TSampleRow* r : bid.DetailRows("1"))
            if (r->Text("BD_Class") == "S") items.push_back(r->Text("BD_DetailCd"));
        // at throws when part 1 has fewer than two items of class "S".
        Item1 = items.at(0), Item2 = items.at(1);
        Exec(Bid,
             {"DELETE FROM Bid_ReasonPaper", "DELETE FROM BID_REASON", "DELETE FROM Bid_DanGa",
              "DELETE FROM BID_CONTRACTDOC", "DELETE FROM BID_CDTITLE",
              "UPDATE Bid_Detail SET BD_EstimateGJ = '1', BD_Qty = 1234.5, BD_MPrice = 1500, BD_LPrice = "
              "2500, "
              "BD_EPrice = 100, BD_TPrice = 4100, BD_MCost = 1851750, BD_LCost = 3086250, BD_ECost = 123450, "
              "BD_TCost = 5061450, BD_Name = '관로터파기', BD_Size = '0.6m3', BD_Unit = 'M3' "
              "WHERE BP_Cd = '1' AND BD_DetailCd = " +
                  Item1,
              "UPDATE Bid_Detail SET BD_EstimateGJ = '1' WHERE BP_Cd = '1' AND BD_DetailCd = " + Item2});
        // Sections of title "단가 절감": item 1 first, then item 5, then item 2 last in BR_ORDER:
        // two sections. Items 0 and 7 are no sections.
        Exec(
            Bid,
            {"INSERT INTO BID_REASON (BR_REASONID, BR_TITLE, BR_ITEMID, BR_ORDER) VALUES "
             "('R1', '단가 절감', '0', '0'), ('R1', '가격 근거', '1', '1'), ('R1', '다섯째 항목', '5', '2'), "
             "('R1', '시공 방법', '2', '3'), ('R1', '일곱째 항목', '7', '4'), "
             "('R2', '기타 특별한 사유에 의한 절감(단순 물량수정인 경우 포함)', '0', '0'), "
             "('R2', '물량 근거', '1', '1')"});
        // Paper "1" belongs to item 1, with three reasons, and BR_Reason4 is the text 'null'.
        // Paper "2" belongs to item 2, with one reason. Both breakdown lines belong to paper "1"
        // only.
        Exec(Bid,
             {"INSERT INTO Bid_ReasonPaper (BP_Cd, BD_DetailCd, BR_No, BR_Title, BR_Reason1, BR_Reason2, "
              "BR_Reason3, BR_Reason4) VALUES ('1', " +
                  Item1 +
                  ", '1', '단가 절감', '첫째 사유', '둘째 사유', '셋째 사유', 'null'), "
                  "('1', " +
                  Item2 + ", '2', '단가 절감', '다른 사유', '', '', '')",
              "INSERT INTO Bid_DanGa (BR_No, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost) "
              "VALUES ('1', 1, '자재 운반', 1310.5, 0, 0, 1310.5), ('1', 2, '인력 품', 0, 2000, 0, 2000)"});
        // The evidence database is created beside the bids in the data folder. It holds its own
        // four-column BID_CONTRACTDOC next to the proof tables.
        Proof = Tree.Data() / "proof.db";
        Exec(Proof,
             {"CREATE TABLE Bid_Proof (BP_Cd TEXT, BP_Image BLOB, BP_ImageGIF TEXT, BP_ImageType TEXT, "
              "BP_Memo TEXT, BP_No TEXT, BP_ProofName TEXT)",
              "CREATE TABLE BID_PROOFCON (BP_No TEXT, BR_No TEXT)",
              "CREATE TABLE BID_CONTRACTPROOFCON (BCD_NO TEXT, BPF_NO TEXT, BRP_NO TEXT)",
              "CREATE TABLE BID_CONTRACTDOC (BRP_NO TEXT, BCD_NO TEXT, BCD_NO1 TEXT, BCD_NAME1 TEXT)"});
    }

    // An evidence file of paper brNo.
    void AddProof(const std::string& brNo, int bpNo, const std::string& name, const std::string& type,
                  const std::string& blob, const std::string& gif = {}) {
        // An evidence row's number is stored as text. The image is written as a hex blob literal
        // and linked to paper brNo through BID_PROOFCON.
        const std::string n = std::to_string(bpNo);
        Exec(Proof,
             {"INSERT INTO Bid_Proof (BP_No, BP_ProofName, BP_ImageType, BP_Image, BP_ImageGIF) VALUES ('" +
                  n + "', '" + name + "', '" + type + "', x'" + HexDigits(blob) + "', '" + gif + "')",
              "INSERT INTO BID_PROOFCON VALUES ('" + n + "', '" + brNo + "')"});
    }

    // Each call counts one more run, so the n-th run's reports land in reports<n>, the folder
    // Reports(n) names. The database argument is "1" followed by the edition in two digits:
    // edition 5 gives "105bid.db" and edition 1 gives "101bid.db". The extra arguments follow the
    // job number.
    TRunResult Run(int edition, const std::string& job, std::vector<std::string> args = {},
                   std::vector<std::pair<std::string, std::string>> env = {}) const {
        // The reports of each run go to a folder of their own.
        const fs::path reports = Tree.Root() / ("reports" + std::to_string(++FRuns));
        fs::create_directories(reports);
        env.emplace_back("MORVANE_REPORT_DIR", reports.string());
        char code[8];
        std::snprintf(code, sizeof code, "1%02d", edition);
        std::vector<std::string> all = {std::string(code) + "bid.db", job};
        for (std::string& a : args)
            all.push_back(std::move(a));
        return RunMorvane(Tree, {.Args = all, .Env = env});
    }
    // The report folder of run n (from 1).
    fs::path Reports(int n) const { return Tree.Root() / ("reports" + std::to_string(n)); }

private:
    // FRuns is mutable so that the const Run can still number its report folders.
    mutable int FRuns = 0;
};

// Only report and print lines are kept, as kind and caption, so the sequence of forms a run opened
// can be compared as one list.
std::vector<std::string> ReportClasses(const TRunResult& r) {
    std::vector<std::string> out;
    for (const TTranscriptLine& l : r.Transcript)
        if (l.Kind == "report" || l.Kind == "print") out.push_back(l.Kind + " " + l.Caption);
    return out;
}

// The tests read this list as the documents in the order they were written, such as cover, paper
// and breakdown.
std::vector<std::string> Pdfs(const fs::path& dir) {
    std::vector<std::string> out;
    for (const std::string& f : ListFiles(dir))
        if (f.ends_with(".pdf")) out.push_back((dir / f).string());
    return out;
}

// pdfimages -list prints two header lines and then one line per image. When nothing is printed,
// the count is kept at 0 rather than going negative.
int ImageCount(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdfimages -list '" + pdf + "'");
    int lines = 0;
    for (char c : r.Output)
        lines += c == '\n';
    return std::max(0, lines - 2); // two header lines
}

// After the update both papers belong to item 1, so the item filter selects both. Only paper "1"
// has breakdown lines, which is why one breakdown report stands between the two papers.
TEST(ReasonDocumentsE2E, Job14PrintsCoverPaperAndBreakdownPerPaperOfTheItem) {
    TReasonBid bid(5);
    bid.AddProof("1", 1, "견적서.jpg", "JPG", Bytes(MakeJpeg(8, 8, 10, 20, 30)));
    bid.AddProof("1", 2, "거래명세서.pdf", "PDF", "%PDF-1.4 0123456789");
    // Both papers of the item: the item filter names item 1 only, so paper 2 (item 2) stays out;
    // give item 1 a second paper instead.
    Exec(bid.Bid, {"UPDATE Bid_ReasonPaper SET BD_DetailCd = " + bid.Item1});
    const TRunResult r = bid.Run(5, "014", {"1", bid.Item1, "1", "proof.db"});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(ReportClasses(r),
              (std::vector<std::string>{"report TprtreasonVLNtitle", "report Tfrm_rep_ReasonPaper_Ver5",
                                        "report Tfrm_rep_Danga_Ver512", "report Tfrm_rep_ReasonPaper_Ver5"}));
    const std::vector<std::string> pdfs = Pdfs(bid.Reports(1));
    ASSERT_EQ(pdfs.size(), 4u);
    const std::string cover = WithoutBlanks(PdfText(pdfs[0]));
    EXPECT_TRUE(Holds(cover, "입찰금액사유서")) << cover;
    EXPECT_TRUE(Holds(cover, "[1번공종]")) << cover;
    EXPECT_TRUE(Holds(cover, "<한빛시하수관로정비공사>")) << cover;
    EXPECT_EQ(ImageCount(pdfs[0]), 0); // edition 5 has no header picture

    // Paper "1" shows only the reasons whose BID_REASON sections exist, items 1 and 2 of title "단가
    // 절감". Its third reason has no section, and the rows for items 5 and 7 have no paper text, so
    // none of them is printed.
    const std::string paper = WithoutBlanks(PdfText(pdfs[1]));
    for (const char* expected :
         {"\"단가절감\"에대한입찰금액사유서", "○부적정(또는심사대상)공종명:제1공종", "관로터파기", "0.6m3",
          "1,234.5", "1,500", "4,100", "1,851,750", "5,061,450", "가격근거", "첫째사유", "시공방법",
          "둘째사유", "증빙자료", "파일명:견적서.jpg", "파일명:거래명세서.pdf", "Page:1"})
        EXPECT_TRUE(Holds(paper, expected)) << expected << "\n" << paper;
    for (const char* absent : {"다섯째항목", "셋째사유", "일곱째항목"})
        EXPECT_FALSE(Holds(paper, absent)) << absent;

    const std::string breakdown = WithoutBlanks(PdfText(pdfs[2]));
    for (const char* expected : {"\"단가절감\"에대한단가산출서", "자재운반", "1,310.5", "인력품", "2,000"})
        EXPECT_TRUE(Holds(breakdown, expected)) << expected << "\n" << breakdown;

    // Edition 4: its own forms, without quantity and prices.
    TReasonBid wdq(4);
    Exec(wdq.Bid, {"UPDATE Bid_ReasonPaper SET BD_DetailCd = " + wdq.Item1});
    const TRunResult r4 = wdq.Run(4, "014", {"1", wdq.Item1, "1", "proof.db"});
    ASSERT_EQ(r4.Status, 0) << r4.Stderr;
    EXPECT_EQ(ReportClasses(r4),
              (std::vector<std::string>{"report Tprtreasontitle", "report Tfrm_rep_ReasonPaperWDQFM",
                                        "report Tfrm_rep_DangaVerWDQ", "report Tfrm_rep_ReasonPaperWDQFM"}));
    const std::vector<std::string> pdfs4 = Pdfs(wdq.Reports(1));
    ASSERT_EQ(pdfs4.size(), 4u);
    const std::string paper4 = WithoutBlanks(PdfText(pdfs4[1]));
    EXPECT_TRUE(Holds(paper4, "관로터파기")) << paper4;
    for (const char* absent : {"수량", "재료비단가", "1,234.5", "5,061,450"})
        EXPECT_FALSE(Holds(paper4, absent)) << absent;
}

// Run with "0" over the whole bid, the two papers that agree in every listed field produce one
// paper report. No breakdown report appears, even though paper "1" has breakdown lines.
TEST(ReasonDocumentsE2E, Edition4WholeBidRunsPrintPapersOfTheSameKindOnce) {
    TReasonBid bid(4);
    // Item 2 becomes the same kind as item 1: both papers agree in title, review group, original
    // code, reason kind, name, size and unit.
    Exec(
        bid.Bid,
        {"UPDATE Bid_Detail SET BD_Name = '관로터파기', BD_Size = '0.6m3', BD_Unit = 'M3', BD_OriCode = 'X1' "
         "WHERE BP_Cd = '1' AND BD_DetailCd IN (" +
         bid.Item1 + ", " + bid.Item2 + ")"});
    const TRunResult r = bid.Run(4, "016", {"0", "proof.db"});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(ReportClasses(r),
              (std::vector<std::string>{"report Tprtreasontitle", "report Tfrm_rep_ReasonPaperWDQFM"}));
}

// The eight evidence files give eight pages, in the order of their numbers. A JPEG behind a 3- or
// 7-byte prefix still prints its image, but behind an 8-byte prefix it does not. A file cut to its
// first 9 bytes is shown as invalid. A lowercase type prints, and a GIF stored as base64 in lines
// of 20 prints too. A PDF gets the unsupported message, and an empty GIF gets neither an image nor
// any of the three messages.
TEST(ReasonDocumentsE2E, Job12PrintsAPagePerEvidencePictureInEveryState) {
    TReasonBid bid(5);
    const std::string jpeg = Bytes(MakeJpeg(16, 12, 200, 30, 30));
    bid.AddProof("1", 1, "앞 3바이트", "JPG", "abc" + jpeg);
    bid.AddProof("1", 2, "9바이트", "JPG", jpeg.substr(0, 9));
    bid.AddProof("1", 3, "8번째 위치", "JPG", "1234567" + jpeg);
    bid.AddProof("1", 4, "9번째 위치", "JPG", "12345678" + jpeg);
    bid.AddProof("1", 5, "소문자", "jpg", jpeg);
    bid.AddProof("1", 6, "여러 줄 GIF", "GIF", "", Base64Lines(Bytes(MakeGif(6, 4)), 20));
    bid.AddProof("1", 7, "문서", "PDF", "%PDF-1.4 0123456789");
    bid.AddProof("1", 8, "빈 GIF", "GIF", "", "");
    // Job 12 takes part, item, two more parameters and the evidence database's name, five in all.
    const std::vector<std::string> args = {"1", bid.Item1, "1", "1", "proof.db"};
    const TRunResult r = bid.Run(5, "012", args);
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::vector<std::string> pdfs = Pdfs(bid.Reports(1));
    ASSERT_EQ(pdfs.size(), 8u);
    const char* const invalid = "올바르지않은이미지파일입니다.";
    const char* const unsupported = "본증빙서류는출력을지원하지않습니다.";
    struct TExpect {
        const char* Name;
        int Images;
        const char* Message;
    };
    const TExpect expected[] = {{"앞3바이트", 1, nullptr}, {"9바이트", 0, invalid}, {"8번째위치", 1, nullptr},
                                {"9번째위치", 0, invalid}, {"소문자", 1, nullptr},  {"여러줄GIF", 1, nullptr},
                                {"문서", 0, unsupported},  {"빈GIF", 0, nullptr}};
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_TRUE(Holds(pdfs[i], "Tfrm_Rep_Image_Ver5"));
        const std::string text = WithoutBlanks(PdfText(pdfs[i]));
        EXPECT_TRUE(Holds(text, std::string("□증빙자료명:") + expected[i].Name)) << text;
        EXPECT_TRUE(Holds(text, "□공사명:한빛시하수관로정비공사")) << text;
        EXPECT_TRUE(Holds(text, "□심사공종:제1공종")) << text;
        EXPECT_EQ(ImageCount(pdfs[i]), expected[i].Images);
        // Each of the three messages must appear on exactly the page that expects it and on no
        // other page.
        for (const char* message : {invalid, unsupported, "비어있는증빙서류이미지입니다."})
            EXPECT_EQ(Holds(text, message),
                      expected[i].Message && std::string(expected[i].Message) == message)
                << message;
    }

    // A JPEG that does not decode after them: the run fails there, the pages before it stay, and
    // nothing is written beside the evidence database, in the program folder or the temporary one.
    bid.AddProof("1", 9, "깨진 JPEG", "JPG", "\xFF\xD8\xFF" + std::string(40, 'x'));
    const std::string before = DumpDatabase(bid.Proof);
    const fs::path tmp = bid.Tree.Root() / "tmp";
    fs::create_directories(tmp);
    const std::vector<std::string> data = ListFiles(bid.Tree.Data()), bin = ListFiles(bid.Tree.Bin());
    // Pointing TMPDIR at an empty folder of the tree lets the test see any temporary file the
    // failing run leaves behind.
    const TRunResult broken = bid.Run(5, "012", args, {{"TMPDIR", tmp.string()}});
    EXPECT_EQ(broken.Status, 1);
    ASSERT_FALSE(broken.Lines("warning").empty());
    EXPECT_EQ(broken.Lines("warning")[0].Caption, "실행오류");
    // The second run's folder still holds the eight pages written before the broken JPEG, since
    // the failure comes at the ninth evidence file.
    EXPECT_EQ(Pdfs(bid.Reports(2)).size(), 8u);
    EXPECT_EQ(DumpDatabase(bid.Proof), before);
    EXPECT_EQ(ListFiles(bid.Tree.Data()), data);
    EXPECT_EQ(ListFiles(bid.Tree.Bin()), bin);
    EXPECT_TRUE(ListFiles(tmp).empty());
}

// A job given too few parameters writes no report. It shows one message listing the parameters it
// read and still exits with status 0.
TEST(ReasonDocumentsE2E, MissingArgumentsAndAMissingEvidenceDatabase) {
    TReasonBid bid(5);
    const TRunResult r = bid.Run(5, "010", {"1", bid.Item1, "1"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane",
                                             "파라미터를 확인하세요.(sParam1=010,sParam2=1,sParam3=" +
                                                 bid.Item1 + ",sParam4=1,sParam5=)"},
                                            Exit0}));
    const TRunResult r14 = bid.Run(5, "014", {"1", "", "1"});
    EXPECT_EQ(r14.Status, 0);
    ASSERT_EQ(r14.Transcript.size(), 2u);
    EXPECT_EQ(r14.Transcript[0].Text, "파라미터를 확인하세요.(sParam1=014,sParam2=1,sParam3=1,sParam4=)");

    const std::vector<std::string> data = ListFiles(bid.Tree.Data());
    // A missing evidence database makes the run fail with status 1 and a warning that names the
    // file. The data folder's listing is unchanged, so no database of that name is created.
    const TRunResult missing = bid.Run(5, "012", {"1", bid.Item1, "1", "1", "nothere.db"});
    EXPECT_EQ(missing.Status, 1);
    ASSERT_EQ(missing.Lines("warning").size(), 1u);
    EXPECT_EQ(missing.Lines("warning")[0].Caption, "실행오류");
    EXPECT_TRUE(Holds(missing.Lines("warning")[0].Text, "nothere.db"));
    EXPECT_TRUE(missing.Lines("report").empty());
    // This is the third run on this bid, after jobs 10 and 14.
    EXPECT_TRUE(Pdfs(bid.Reports(3)).empty());
    EXPECT_EQ(ListFiles(bid.Tree.Data()), data);
}

// Paper 1 with two cost-saving plans, the second without content, and evidence for the paper
// and the first plan; BID_CDTITLE lacks code 22.
void AddPlans(TReasonBid& bid) {
    std::string texts;
    // Plan 1 gets the thirteen columns with values "내용1" to "내용13". Index 6, the seventh column
    // bcd_reason121, is left empty, which is why "내용7" is checked to be absent.
    std::vector<std::string> columns = {"bcd_no2",       "bcd_name2",     "bcd_workprocess2", "bcd_reason2",
                                        "bcd_memo",      "bcd_reason111", "bcd_reason121",    "bcd_reason131",
                                        "bcd_reason211", "bcd_reason221", "bcd_reason222",    "bcd_reason223",
                                        "bcd_reason224"};
    std::string names, values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += ", " + columns[i];
        values += i == 6 ? ", ''" : ", '내용" + std::to_string(i + 1) + "'";
    }
    // Plan 1 has every content column, and plan 2 has only the first eight columns. BID_CDTITLE
    // has titles for the codes listed but none for 22.
    Exec(
        bid.Bid,
        {"INSERT INTO BID_CONTRACTDOC (BRP_NO, BCD_NO, BCD_NO1, BCD_NAME1, BCD_ESTIMATE, BCD_WORKPROCESS1, "
         "BCD_REASON1, BCD_SUMMARY" +
             names +
             ") VALUES ('1', '1', '1', '관로 절감', 'Y', '공정 하나', "
             "'사유 하나', '요약 하나'" +
             values + ")",
         "INSERT INTO BID_CONTRACTDOC (BRP_NO, BCD_NO, BCD_NO1, BCD_NAME1, BCD_ESTIMATE, BCD_WORKPROCESS1, "
         "BCD_REASON1, BCD_SUMMARY) VALUES ('1', '2', '2', '빈 계획', 'N', '공정 둘', '사유 둘', '요약 둘')",
         "INSERT INTO BID_CDTITLE (BC_CDID, BC_TITLE) VALUES ('1', '개요'), ('11', '현황'), ('12', '방법'), "
         "('13', '효과'), ('2', '세부'), ('21', '공법'), ('211', '공법 설명'), ('221', '가'), ('222', '나'), "
         "('223', '다'), ('224', '라')"});
    // Evidence 1 belongs to the paper. Evidence 5 and 6 are linked through BID_CONTRACTPROOFCON to
    // plans 1 and 2 of paper "1", and that table and the evidence database's BID_CONTRACTDOC row
    // copies both live in proof.db.
    const std::string jpeg = Bytes(MakeJpeg(8, 8, 0, 0, 200));
    bid.AddProof("1", 1, "견적서", "JPG", jpeg);
    Exec(bid.Proof,
         {"INSERT INTO Bid_Proof (BP_No, BP_ProofName, BP_ImageType, BP_Image) VALUES "
          "('5', '계획 사진', 'JPG', x'" +
              HexDigits(jpeg) + "'), ('6', '빈 계획 사진', 'JPG', x'" + HexDigits(jpeg) + "')",
          "INSERT INTO BID_CONTRACTDOC VALUES ('1', '1', '1', '관로 절감'), ('1', '2', '2', '빈 계획')",
          "INSERT INTO BID_CONTRACTPROOFCON VALUES ('1', '5', '1'), ('2', '6', '1')"});
}

// Job 22 previews and job 21 prints the same eight documents in the same order. The transcript
// kind changes from "report" to "print", and printed PDFs end in "-print.pdf". Indices 4 to 6 are
// the plan list, the plan detail and the plan's evidence page.
TEST(ReasonDocumentsE2E, Jobs21And22PrintEveryDocumentOfThePapersWithTheirPlans) {
    TReasonBid bid(5);
    AddPlans(bid);
    const std::vector<std::string> documents = {"TprtreasonVLNtitle",    "Tfrm_rep_ReasonPaper_Ver5",
                                                "Tfrm_rep_Danga_Ver512", "Tfrm_Rep_Image_Ver5",
                                                "Tfrm_contractdocprt",   "Tfrm_contractDetailPrt",
                                                "Tfrm_contraImagever79", "Tfrm_rep_ReasonPaper_Ver5"};
    const TRunResult preview = bid.Run(5, "022", {"proof.db"});
    ASSERT_EQ(preview.Status, 0) << preview.Stderr;
    std::vector<std::string> reports;
    for (const std::string& d : documents)
        reports.push_back("report " + d);
    EXPECT_EQ(ReportClasses(preview), reports);

    const TRunResult print = bid.Run(5, "021", {"proof.db"});
    ASSERT_EQ(print.Status, 0) << print.Stderr;
    std::vector<std::string> prints;
    for (const std::string& d : documents)
        prints.push_back("print " + d);
    EXPECT_EQ(ReportClasses(print), prints);
    const std::vector<std::string> pdfs = Pdfs(bid.Reports(2));
    ASSERT_EQ(pdfs.size(), documents.size());
    for (const std::string& pdf : pdfs)
        EXPECT_TRUE(pdf.ends_with("-print.pdf")) << pdf;

    const std::string list = WithoutBlanks(PdfText(pdfs[4]));
    for (const char* expected :
         {"절감시공계획서작성목록", "제1공종,사유서:단가절감", "관로절감", "공정하나", "사유하나", "요약하나",
          "빈계획", "공정둘", "사유둘", "요약둘", "일련번호", "평가신청"})
        EXPECT_TRUE(Holds(list, expected)) << expected << "\n" << list;
    const std::string document = PdfText(pdfs[5]);
    const std::string flat = WithoutBlanks(document);
    for (const char* expected :
         {"절감시공계획서", "제1공종,사유서:단가절감", "일련번호", "내용1", "■개요", "◎현황", "내용6",
          "◎방법", "◎효과", "■세부", "▶공법", "◎공법설명", "내용9", "◎라", "내용13"})
        EXPECT_TRUE(Holds(flat, expected)) << expected << "\n" << document;
    EXPECT_FALSE(Holds(flat, "내용7")); // bcd_reason121 is empty: row 8 prints its heading alone
    const std::string image = WithoutBlanks(PdfText(pdfs[6]));
    EXPECT_TRUE(Holds(image, "□시공계획서:1-관로절감")) << image;
    EXPECT_TRUE(Holds(image, "□증빙자료명:계획사진")) << image;
    EXPECT_EQ(ImageCount(pdfs[6]), 1);
}

// The edition-1 cover takes its picture from common/skins/VLNskins/vlnhead.jpg. Edition 6 reads
// NEORBskins/neorbhead.jpg: when that file is missing the cover has no picture, and when it does
// not decode the run fails before any PDF is written.
TEST(ReasonDocumentsE2E, CoverHeaderPictures) {
    // Edition 1 with its header picture: one image on the cover.
    TReasonBid vln(1);
    const fs::path skins = vln.Tree.Root() / "common" / "skins";
    fs::create_directories(skins / "VLNskins");
    WriteFileBytes((skins / "VLNskins" / "vlnhead.jpg").string(), MakeJpeg(40, 10, 0, 0, 0));
    const std::vector<std::string> args = {"1", vln.Item1, "1", "proof.db"};
    ASSERT_EQ(vln.Run(1, "013", args).Status, 0);
    const std::vector<std::string> pdfs1 = Pdfs(vln.Reports(1));
    ASSERT_EQ(pdfs1.size(), 2u);
    EXPECT_TRUE(Holds(pdfs1[0], "TprtreasonVLNtitle"));
    EXPECT_EQ(ImageCount(pdfs1[0]), 1);

    // Edition 6 without its picture: the cover without one, and the job goes on; a picture file
    // that does not decode ends the run before the cover is written.
    TReasonBid neo(6);
    const TRunResult r6 = neo.Run(6, "013", {"1", neo.Item1, "1", "proof.db"});
    ASSERT_EQ(r6.Status, 0) << r6.Stderr;
    const std::vector<std::string> pdfs6 = Pdfs(neo.Reports(1));
    ASSERT_EQ(pdfs6.size(), 2u);
    EXPECT_EQ(ImageCount(pdfs6[0]), 0);
    const fs::path neorb = neo.Tree.Root() / "common" / "skins" / "NEORBskins";
    fs::create_directories(neorb);
    WriteFile(neorb / "neorbhead.jpg", "not a picture");
    const TRunResult broken = neo.Run(6, "013", {"1", neo.Item1, "1", "proof.db"});
    EXPECT_EQ(broken.Status, 1);
    EXPECT_TRUE(Pdfs(neo.Reports(2)).empty());
}

TEST(ReasonDocumentsE2E, ReasonTextsKeepTheirLineBreaksAndSplitAcrossPages) {
    TReasonBid bid(5);
    std::string longText;
    // Each chunk is 11 three-byte Hangul syllables and two blanks, 35 bytes, so the text grows
    // past 9000 bytes, about 3000 characters.
    while (longText.size() < 3000 * 3)
        longText += "가나다라마바사 아자차카 ";
    Exec(bid.Bid, {"UPDATE Bid_ReasonPaper SET BR_Reason1 = '첫째 줄' || char(13, 10) || '둘째 줄', "
                   "BR_Reason2 = '" +
                   longText + "' WHERE BR_No = '1'"});
    const TRunResult r = bid.Run(5, "013", {"1", bid.Item1, "1", "proof.db"});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::vector<std::string> pdfs = Pdfs(bid.Reports(1));
    ASSERT_EQ(pdfs.size(), 2u);
    const std::string& paper = pdfs[1];

    // pdftotext -bbox: the two lines of the first reason lie one line apart.
    const TCommandResult box = RunCommand("pdftotext -bbox -f 1 -l 1 '" + paper + "' -");
    // top finds the word's entry in the -bbox output, steps back to its "<word" tag and reads the
    // numbers after yMin=" and yMax=". The offset of 6 skips that prefix, and stod stops at the
    // closing quote.
    auto top = [&](const std::string& word) {
        const std::size_t at = box.Output.find(">" + word + "<");
        EXPECT_NE(at, std::string::npos) << word;
        const std::size_t start = box.Output.rfind("<word", at);
        const std::size_t y = box.Output.find("yMin=\"", start);
        const std::size_t y2 = box.Output.find("yMax=\"", start);
        return std::pair{std::stod(box.Output.substr(y + 6)), std::stod(box.Output.substr(y2 + 6))};
    };
    const auto [firstTop, firstBottom] = top("첫째");
    const auto [secondTop, secondBottom] = top("둘째");
    const double lineHeight = firstBottom - firstTop;
    // A gap between 0.8 and 1.6 line heights shows that the CR LF became exactly one line break.
    // It was neither dropped nor doubled into a blank line.
    EXPECT_GT(secondTop - firstTop, 0.8 * lineHeight);
    EXPECT_LT(secondTop - firstTop, 1.6 * lineHeight);

    // The long reason must spill onto a second page, and each page carries its own page number in
    // the footer.
    const int pages = PdfPageCount(paper);
    EXPECT_GE(pages, 2);
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(Holds(WithoutBlanks(PdfText(paper, p)), "Page:" + std::to_string(p))) << p;
}

// Column names match exactly, so "bdg_detail" is not found. An unknown name, row 2 of a two-row
// grid or row -1 all read back as "Error~!". Writing to an unknown name throws out_of_range.
TEST(ReasonDocumentsGrid, CellsByColumnName) {
    TColumnGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.Column(0).Name = "BDG_No";
    grid.Column(1).Name = "BDG_Detail";
    Tfrm_Excel::SetGridCellByField(grid, "BDG_Detail", "자재", 1);
    EXPECT_EQ(Tfrm_Excel::GetGridCellByField(grid, "BDG_Detail", 1), "자재");
    for (const auto& [name, row] : std::vector<std::pair<std::string, int>>{
             {"bdg_detail", 1}, {"BDG_Cost", 1}, {"BDG_Detail", 2}, {"BDG_Detail", -1}})
        EXPECT_EQ(Tfrm_Excel::GetGridCellByField(grid, name, row), "Error~!") << name << row;
    EXPECT_THROW(Tfrm_Excel::SetGridCellByField(grid, "BDG_Cost", "x", 1), std::out_of_range);
}

} // namespace
