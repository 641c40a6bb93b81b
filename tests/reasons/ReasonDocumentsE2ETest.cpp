// The reason-documents print (jobs 10 to 18, 20 to 22, 54 to 60) run by the real program in batch
// mode on a sample bid with reason papers, breakdown lines, cost-saving plans and an evidence
// database; the PDFs read back with poppler-utils.
#include "app/MorvaneRun.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include "platform/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const TTranscriptLine Exit0{"exit", "", "0"};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

std::string Bytes(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

std::string Base64Lines(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    std::string lines;
    for (std::size_t i = 0; i < out.size(); i += 20)
        lines += (i ? "\r\n" : "") + out.substr(i, 20);
    return lines;
}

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
    std::string Item1, Item2; // BD_DetailCd

    explicit TReasonBid(int edition, bool papers = true) {
        const TSampleBid bid = MakeSampleBid({.EditionNo = edition});
        Bid = Tree.AddSampleBid(bid);
        std::vector<std::string> items;
        for (const TSampleRow* r : bid.DetailRows("1"))
            if (r->Text("BD_Class") == "S") items.push_back(r->Text("BD_DetailCd"));
        Item1 = items.at(0), Item2 = items.at(1);
        Exec(Bid, {"DELETE FROM Bid_ReasonPaper", "DELETE FROM BID_REASON", "DELETE FROM Bid_DanGa",
                   "DELETE FROM BID_CONTRACTDOC", "DELETE FROM BID_CDTITLE",
                   "UPDATE Bid_Detail SET BD_EstimateGJ = '1', BD_Qty = 1234.5, BD_MPrice = 1500, BD_LPrice = 2500, "
                   "BD_EPrice = 100, BD_TPrice = 4100, BD_MCost = 1851750, BD_LCost = 3086250, BD_ECost = 123450, "
                   "BD_TCost = 5061450, BD_Name = '관로터파기', BD_Size = '0.6m3', BD_Unit = 'M3' "
                   "WHERE BP_Cd = '1' AND BD_DetailCd = " + Item1,
                   "UPDATE Bid_Detail SET BD_EstimateGJ = '1' WHERE BP_Cd = '1' AND BD_DetailCd = " + Item2});
        // Sections of title "단가 절감": item 1 first, then item 5, then item 2 last in BR_ORDER:
        // two sections. Items 0 and 7 are no sections.
        Exec(Bid, {"INSERT INTO BID_REASON (BR_REASONID, BR_TITLE, BR_ITEMID, BR_ORDER) VALUES "
                   "('R1', '단가 절감', '0', '0'), ('R1', '가격 근거', '1', '1'), ('R1', '다섯째 항목', '5', '2'), "
                   "('R1', '시공 방법', '2', '3'), ('R1', '일곱째 항목', '7', '4'), "
                   "('R2', '기타 특별한 사유에 의한 절감(단순 물량수정인 경우 포함)', '0', '0'), "
                   "('R2', '물량 근거', '1', '1')"});
        if (papers)
            Exec(Bid, {"INSERT INTO Bid_ReasonPaper (BP_Cd, BD_DetailCd, BR_No, BR_Title, BR_Reason1, BR_Reason2, "
                       "BR_Reason3, BR_Reason4) VALUES ('1', " + Item1 +
                           ", '1', '단가 절감', '첫째 사유', '둘째 사유', '셋째 사유', 'null'), "
                           "('1', " + Item2 + ", '2', '단가 절감', '다른 사유', '', '', '')",
                       "INSERT INTO Bid_DanGa (BR_No, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost) "
                       "VALUES ('1', 1, '자재 운반', 1310.5, 0, 0, 1310.5), ('1', 2, '인력 품', 0, 2000, 0, 2000)"});
        Proof = Tree.Data() / "proof.db";
        Exec(Proof, {"CREATE TABLE Bid_Proof (BP_Cd TEXT, BP_Image BLOB, BP_ImageGIF TEXT, BP_ImageType TEXT, "
                     "BP_Memo TEXT, BP_No TEXT, BP_ProofName TEXT)",
                     "CREATE TABLE BID_PROOFCON (BP_No TEXT, BR_No TEXT)",
                     "CREATE TABLE BID_CONTRACTPROOFCON (BCD_NO TEXT, BPF_NO TEXT, BRP_NO TEXT)",
                     "CREATE TABLE BID_CONTRACTDOC (BRP_NO TEXT, BCD_NO TEXT, BCD_NO1 TEXT, BCD_NAME1 TEXT)"});
    }

    // An evidence file of paper brNo.
    void AddProof(const std::string& brNo, int bpNo, const std::string& name, const std::string& type,
                  const std::string& blob, const std::string& gif = {}) {
        const std::string n = std::to_string(bpNo);
        Exec(Proof, {"INSERT INTO Bid_Proof (BP_No, BP_ProofName, BP_ImageType, BP_Image, BP_ImageGIF) VALUES ('" +
                         n + "', '" + name + "', '" + type + "', x'" + Hex(blob) + "', '" + gif + "')",
                     "INSERT INTO BID_PROOFCON VALUES ('" + n + "', '" + brNo + "')"});
    }

    TRunResult Run(int edition, const std::string& job, std::vector<std::string> args = {},
                   std::vector<std::pair<std::string, std::string>> env = {}) const {
        char code[8];
        std::snprintf(code, sizeof code, "1%02d", edition);
        std::vector<std::string> all = {std::string(code) + "bid.db", job};
        for (std::string& a : args)
            all.push_back(std::move(a));
        return RunMorvane(Tree, {.Args = all, .Env = env});
    }
};

std::vector<std::string> ReportClasses(const TRunResult& r) {
    std::vector<std::string> out;
    for (const TTranscriptLine& l : r.Transcript)
        if (l.Kind == "report" || l.Kind == "print") out.push_back(l.Kind + " " + l.Caption);
    return out;
}

std::vector<std::string> Pdfs(const fs::path& dir) {
    std::vector<std::string> out;
    for (const std::string& f : ListFiles(dir))
        if (f.ends_with(".pdf")) out.push_back((dir / f).string());
    return out;
}

int ImageCount(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdfimages -list '" + pdf + "'");
    int lines = 0;
    for (char c : r.Output)
        lines += c == '\n';
    return std::max(0, lines - 2); // two header lines
}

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
    const std::vector<std::string> pdfs = Pdfs(bid.Tree.Work());
    ASSERT_EQ(pdfs.size(), 4u);
    const std::string cover = WithoutBlanks(PdfText(pdfs[0]));
    EXPECT_TRUE(Holds(cover, "입찰금액사유서")) << cover;
    EXPECT_TRUE(Holds(cover, "[1번공종]")) << cover;
    EXPECT_TRUE(Holds(cover, "<한빛시하수관로정비공사>")) << cover;
    EXPECT_EQ(ImageCount(pdfs[0]), 0); // edition 5 has no header picture

    const std::string paper = WithoutBlanks(PdfText(pdfs[1]));
    for (const char* expected :
         {"\"단가절감\"에대한입찰금액사유서", "○부적정(또는심사대상)공종명:제1공종", "관로터파기", "0.6m3",
          "1,234.5", "1,500", "4,100", "1,851,750", "5,061,450", "가격근거", "첫째사유", "시공방법", "둘째사유",
          "증빙자료", "파일명:견적서.jpg", "파일명:거래명세서.pdf", "Page:1"})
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
    const std::vector<std::string> pdfs4 = Pdfs(wdq.Tree.Work());
    ASSERT_EQ(pdfs4.size(), 4u);
    const std::string paper4 = WithoutBlanks(PdfText(pdfs4[1]));
    EXPECT_TRUE(Holds(paper4, "관로터파기")) << paper4;
    for (const char* absent : {"수량", "재료비단가", "1,234.5", "5,061,450"})
        EXPECT_FALSE(Holds(paper4, absent)) << absent;
}

} // namespace
