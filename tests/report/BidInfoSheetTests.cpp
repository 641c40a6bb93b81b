// The bid information sheets (jobs 5 and 91): their shared texts, the form each edition gets,
// the review-method lines by edition, judge way, type and bid kind, the part lines and the
// contacts page, run on small sample bids through a recording front end.
#include "reports/bid/BidInfoComposites.h"
#include "reports/bid/BidInfo_Print.h"
#include "tests/app/AppFixture.h"
#include "tests/report/BidInfoBids.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <algorithm>
#include <map>

namespace {

TEST(BidInfoTexts, RegistrationNumberAndPartLabels) {
    const struct {
        const char* RegNo;
        const char* Text;
    } numbers[] = {
        {"2148612345", "214 - 86 - 12345"},
        {"21486123459", "214 - 86 - 12345"},
        {"2148", "214 - 8 - "},
        {"21", "21 -  - "},
        {"", " -  - "},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(BidInfoRegNoText(n.RegNo), n.Text) << n.RegNo;

    const struct {
        const char* Code;
        const char* Label;
    } kinds[] = {{"A", "건축"}, {"b", "토목"}, {" C ", "설비"}, {"d", "전기"}, {"E", "통신"},
                 {"F", "조경"}, {"01", "01"},  {" g ", "g"},    {"", ""},      {"ab", "ab"}};
    for (const auto& k : kinds)
        EXPECT_EQ(BidInfoPartKindLabel(k.Code), k.Label) << k.Code;

    // Widths in code-page-949 bytes, not UTF-8 bytes: "토목" is 4 (6 in UTF-8), "A관" 3.
    const struct {
        const char* Name;
        bool Short;
    } names[] = {{"토목", false}, {"A관", true}, {" 관 ", true}, {"abcd", false}, {"abc", true}, {"", true}};
    for (const auto& n : names)
        EXPECT_EQ(BidInfoShortPartName(n.Name), n.Short) << n.Name;
    EXPECT_EQ(BidInfoPartNameLabel("  토목 "), "토목");
}

// ---- the forms on sample bids ----

const std::vector<TSheetPart> kThreeParts = {
    {"1", "A", "건축공사", "부장", "홍길동", "010-1111-2222"},
    {"2", "b", "토목공사", "과장", "김철수", "010-3333-4444"},
    {"3", "01", "기타공사"},
};

std::string LabelText(const TRpReport& report, const char* name) {
    for (const TRpBand* band : report.Bands())
        if (const auto* label = dynamic_cast<const TRpLabel*>(band->FindControl(name))) return label->Caption;
    ADD_FAILURE() << report.ReportClassName() << " has no label " << name;
    return {};
}

bool HasRun(const TRpPage& page, const std::string& text) {
    return FindText(page, text) != nullptr;
}

// The highest point anything is drawn at on a page (a text counts by its baseline), in points.
double TopmostDrawnY(const TRpPage& page) {
    double top = page.Height;
    for (const TRpDrawOp& op : page.Ops) {
        if (const auto* t = std::get_if<TRpTextOp>(&op)) top = std::min(top, t->Y);
        if (const auto* l = std::get_if<TRpLineOp>(&op)) top = std::min({top, l->Y1, l->Y2});
        if (const auto* r = std::get_if<TRpRectOp>(&op)) top = std::min(top, r->Rect.Y);
    }
    return top;
}

class BidInfoJobTest : public TJobFormFixture {
protected:
    TFakeFrontEnd FrontEnd;
    std::vector<TRpPage> Pages; // of the last preview

    void SetUp() override {
        TJobFormFixture::SetUp();
        RpSetDefaultMeasurer(FixedMeasurer());
        FrontEnd.WhilePreviewOpen = [this](TRpPrinter& printer) {
            Pages.clear();
            for (int p = 1; p <= printer.PageCount(); ++p)
                Pages.push_back(printer.Document().Page(p));
        };
    }
    void Open(const TSampleBid& bid) {
        OpenBid(bid);
        Global.EditionNo = bid.Options.EditionNo;
        Form->LoadBidInfo("테스트");
    }
    void Run(int job) {
        FrontEnd.Previews.clear();
        Pages.clear();
        Form->JobNo = job;
        Form->sParam1 = job == 5 ? "005" : "091";
        Form->RunJob(job);
        EXPECT_EQ(Form->ResultCode, 0);
    }
    // The report that printed the first page of job 5.
    const TRpReport& FirstPageOfJob5() const {
        const std::shared_ptr<void>& kept = Form->BidInfoSheetReport;
        switch (Global.EditionNo) {
        case 1:
        case 6:
            return *std::static_pointer_cast<Trp_prtVELUN>(kept)->prt2;
        case 4:
            return *std::static_pointer_cast<Trp_prtWDQ>(kept)->prt661;
        case 2:
        case 8:
            return *std::static_pointer_cast<Trp_prt3>(kept);
        case 13:
        case 14:
        case 16:
            return *std::static_pointer_cast<Trp_prt14>(kept);
        default:
            return *std::static_pointer_cast<Trp_prt>(kept);
        }
    }
};

// Job 5 and job 91 in every edition: the form previewed (none for job 91 outside its editions)
// and its pages; the composites print the first page of their job and the contacts page.
TEST_F(BidInfoJobTest, TheFormOfEachEditionForBothJobs) {
    const std::map<int, std::string> job5 = {
        {1, "Trp_prtVELUN"}, {2, "Trp_prt3"},   {4, "Trp_prtWDQ"}, {6, "Trp_prtVELUN"},
        {8, "Trp_prt3"},     {13, "Trp_prt14"}, {14, "Trp_prt14"}, {16, "Trp_prt14"},
    };
    const std::map<int, std::string> job91 = {
        {1, "Trp_prtVELUN"}, {2, "Trp_prt33"}, {3, "Trp_prt0"},
        {4, "Trp_prtWDQ"},   {5, "Trp_prt0"},  {8, "Trp_prtVELUN"},
    };
    Open(SheetBid({}, kThreeParts));
    for (int edition = 1; edition <= 17; ++edition) {
        SCOPED_TRACE(edition);
        Global.EditionNo = edition;
        for (const int job : {5, 91}) {
            SCOPED_TRACE(job);
            const auto& table = job == 5 ? job5 : job91;
            const auto it = table.find(edition);
            const std::string expected = it != table.end() ? it->second : job == 5 ? "Trp_prt" : "";
            ClearTranscript();
            Run(job);
            EXPECT_TRUE(Transcript().empty());
            if (expected.empty()) {
                EXPECT_TRUE(FrontEnd.Previews.empty());
                continue;
            }
            ASSERT_EQ(FrontEnd.Previews.size(), 1u);
            EXPECT_EQ(FrontEnd.Previews[0].ReportClass, expected);
            const bool composite = expected == "Trp_prtVELUN" || expected == "Trp_prtWDQ";
            ASSERT_EQ(Pages.size(), composite ? 2u : 1u);
            const TRpPage& first = Pages[0];
            EXPECT_TRUE(HasRun(first, "공사 기초 정보"));
            EXPECT_TRUE(HasRun(first, "회    사    명"));
            // The sample bid's number is stored as the host stores it, ten digits alone.
            EXPECT_TRUE(HasRun(first, "123 - 45 - 67890"));
            EXPECT_EQ(HasRun(first, "부문별 내역작성자 정보"), job == 91 && expected == "Trp_prtVELUN");
            // Job 91 never prints a review method; job 5 does.
            EXPECT_EQ(HasRun(first, "심 사 방 법"), job == 5) << expected;
            // A 25 mm top margin, but for the pages whose layout asks for 10 mm all round: the
            // first page of Trp_prtVELUN and the contacts pages of both composites.
            const double top25 = RpMmToPoints(25);
            EXPECT_EQ(TopmostDrawnY(first) >= top25, expected != "Trp_prtVELUN") << TopmostDrawnY(first);
            if (composite) {
                EXPECT_TRUE(HasRun(Pages[1], "공종별 담당자 정보"));
                EXPECT_EQ(CountText(Pages[1], "정하늘"), 3);
                EXPECT_LT(TopmostDrawnY(Pages[1]), top25);
            }
        }
    }
}

// The review-method line by form: list A (Trp_prt, Trp_prt14), B (Trp_prt3), C (Trp_prt2 in
// edition 6), D (Trp_prt2 otherwise), E and the type and size lines (Trp_prt661).
TEST_F(BidInfoJobTest, ReviewMethodLinesByEditionJudgeWayTypeAndBidKind) {
    const struct {
        int Edition;
        int JudgeWay;
        const char* Type;
        const char* Kind;
        const char* CaptionLabel;
        const char* Caption;
        const char* ValueLabel;
        const char* Value;
    } cases[] = {
        // clang-format off
        {7, 1, "", "1", nullptr, "심 사 방 법", "rpl_sInputType", "입찰금액적정성심사(Ⅰ)"},
        {7, 10, "", "1", nullptr, "심 사 방 법", "rpl_sInputType", "순수내역입찰"},
        {17, 12, "", "1", nullptr, "심 사 방 법", "rpl_sInputType", ""},
        {14, 13, "", "1", nullptr, "심 사 방 법", "rpl_sInputType", "간이형종심제"},
        {2, 10, "", "1", "RpLabel17", "심 사 방 법", "rpl_sJudgeWay", ""},
        {2, 11, "", "1", "RpLabel17", "심 사 방 법", "rpl_sJudgeWay", "적정임금제 시범사업"},
        {8, 5, "", "A1", "RpLabel17", "심 사 방 법", "rpl_sJudgeWay", "일반공사"},
        {8, 5, "", "A0", "RpLabel17", "", "rpl_sJudgeWay", ""},
        {8, 5, "", "0", "RpLabel17", "", "rpl_sJudgeWay", ""},
        {1, 5, "", "1", nullptr, "심 사 방 법", "qpl_sBidJudgeWay", "입찰금액심사"},
        {1, 6, "", "1", nullptr, "심 사 방 법", "qpl_sBidJudgeWay", "일반공사"},
        {1, 11, "", "1", nullptr, "심 사 방 법", "qpl_sBidJudgeWay", "적정임금제 시범사업"},
        {6, 6, "", "1", nullptr, "심 사 방 법", "qpl_sBidJudgeWay", "고난이도공사"},
        {6, 11, "", "1", nullptr, "심 사 방 법", "qpl_sBidJudgeWay", ""},
        {4, 6, "1", "1", "RpLabel9", "심 사 방 법", "qpl_sBidJudgeWay", "고난이도공사"},
        {4, 6, "1", "1", "RpLabel13", "대안입찰여부", "rpl_sAlterYN", "N"},
        {4, 8, "0", "1", "RpLabel13", "공 사 유 형", "rpl_sAlterYN", ""},
        {4, 8, "0", "1", "RpLabel9", "공 사 규 모", "qpl_sBidJudgeWay", "500억이상~1000억미만"},
        {4, 7, "2", "1", "RpLabel13", "공 사 유 형", "rpl_sAlterYN", "II 유형"},
        {4, 9, "3", "1", "RpLabel9", "공 사 규 모", "qpl_sBidJudgeWay", "1000억이상"},
        {4, 10, "3", "1", "RpLabel9", "공 사 규 모", "qpl_sBidJudgeWay", ""},
        // clang-format on
    };
    Open(SheetBid({}, kThreeParts));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + "/" + std::to_string(c.JudgeWay) + "/" + c.Type + "/" +
                     c.Kind + " " + c.ValueLabel);
        // The bid header as the start-up loads it for these values (covered by its own tests).
        Global.EditionNo = c.Edition;
        Global.JudgeWay = c.JudgeWay;
        Global.JudgeWayType = *c.Type ? std::stoi(c.Type) : 0;
        Global.BidKind = c.Kind;
        Run(5);
        ASSERT_FALSE(Pages.empty());
        const TRpReport& sheet = FirstPageOfJob5();
        if (c.CaptionLabel) {
            EXPECT_EQ(LabelText(sheet, c.CaptionLabel), c.Caption);
        }
        EXPECT_EQ(HasRun(Pages[0], c.Caption), *c.Caption != 0);
        EXPECT_EQ(LabelText(sheet, c.ValueLabel), c.Value);
        if (*c.Value) {
            EXPECT_TRUE(HasRun(Pages[0], c.Value));
        }
    }
}

// Edition 8, kind "A0": the caption's grey cell turns white and widens to 470 px over the line;
// another kind keeps it grey and 120 px wide.
TEST_F(BidInfoJobTest, Edition8BlankReviewLineWidensItsCell) {
    Open(SheetBid({.EditionNo = 8}, kThreeParts));
    for (const char* kind : {"A0", "1"}) {
        SCOPED_TRACE(kind);
        Global.BidKind = kind;
        Run(5);
        auto& sheet = const_cast<TRpReport&>(FirstPageOfJob5());
        const auto* cell = dynamic_cast<const TRpShape*>(sheet.FindBand("RpBand3")->FindControl("RpShape30"));
        ASSERT_NE(cell, nullptr);
        const bool blank = std::string(kind) == "A0";
        EXPECT_EQ(cell->Width, blank ? 470 : 120);
        EXPECT_EQ(cell->BrushColor, blank ? clWhite : clLightGrey);
        // The widened white cell is drawn over the value cell.
        const double widthPt = (blank ? 470 : 120) * 0.75;
        bool drawn = false;
        for (const TRpRectOp* r : OpsOf<TRpRectOp>(Pages[0]))
            drawn |= std::abs(r->Rect.W - widthPt) < 0.01 && r->Fill == (blank ? clWhite : clLightGrey);
        EXPECT_TRUE(drawn);
    }
}

// Parts print in BP_CD order between the company block and the basic data, each with its
// part-kind caption; values the bid leaves empty print nothing.
TEST_F(BidInfoJobTest, PartLinesInPartCodeOrderAndABidWithoutParts) {
    Open(
        SheetBid({.EditionNo = 7, .CoRegNo = "2148612345"}, {{"3", " C ", "설비공사"},
                                                             {"1", "01", "가공사", "부장", "홍길동", "010-1"},
                                                             {"2", "b", "토목공사"}}));
    Run(5);
    ASSERT_EQ(Pages.size(), 1u);
    const TRpPage& page = Pages[0];
    EXPECT_TRUE(HasRun(page, "214 - 86 - 12345"));
    const char* order[] = {"공종별 내역작성자 정보", "01 작성자", "토목 작성자", "설비 작성자",
                           "공사관리번호"};
    double y = -1;
    for (const char* text : order) {
        const TRpTextOp* op = FindText(page, text);
        ASSERT_NE(op, nullptr) << text;
        EXPECT_GT(op->Y, y) << text;
        y = op->Y;
    }
    EXPECT_EQ(CountText(page, "직    책"), 3);
    EXPECT_TRUE(HasRun(page, "홍길동"));
    EXPECT_TRUE(HasRun(page, "010-1"));
    // Only the first part names a compiler: the other lines' value cells print no text.
    const auto texts = Texts(page);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string()), 0);
    EXPECT_EQ(LabelText(FirstPageOfJob5(), "rpl_grade2"), ""); // the last part printed ("3")
    EXPECT_EQ(LabelText(FirstPageOfJob5(), "rpl_sMainDept2"), Global.DemDept);

    Open(SheetBid({.EditionNo = 7}, {}));
    Run(5);
    ASSERT_EQ(Pages.size(), 1u);
    EXPECT_TRUE(HasRun(Pages[0], "회    사    명"));
    EXPECT_TRUE(HasRun(Pages[0], "입   찰   일"));
    EXPECT_EQ(CountText(Pages[0], "직    책"), 0);
}

// Edition 4 names the parts: a name under 4 code-page-949 bytes stands further apart from the
// word after it on both pages; both pages list the parts from the composite's own query.
TEST_F(BidInfoJobTest, Edition4PartNamesAndTheirSpacing) {
    Open(SheetBid({.EditionNo = 4}, {{"2", "A", "A관"}, {"1", "B", "토목"}}));
    for (const int job : {5, 91}) {
        SCOPED_TRACE(job);
        Run(job);
        ASSERT_EQ(Pages.size(), 2u);
        const TRpTextOp* first = FindText(Pages[0], "토목 작성자");
        const TRpTextOp* second = FindText(Pages[0], "A관     작성자");
        ASSERT_TRUE(first && second);
        EXPECT_LT(first->Y, second->Y);
        const TRpTextOp* name1 = FindText(Pages[1], "토목담당자명");
        const TRpTextOp* name2 = FindText(Pages[1], "A관  담당자명");
        ASSERT_TRUE(name1 && name2);
        EXPECT_LT(name1->Y, name2->Y);
        EXPECT_TRUE(HasRun(Pages[1], "토목담당자 연락처"));
        EXPECT_TRUE(HasRun(Pages[1], "A관담당자 연락처"));
    }
    // Job 91's first page has the larger title.
    const auto& holder = *std::static_pointer_cast<Trp_prtWDQ>(Form->BidInfoSheetReport);
    EXPECT_EQ(holder.RpCompositeReport5.Reports.front(), holder.prt663.get());
    EXPECT_TRUE(holder.RpCompositeReport5.Duplex);
}

// A part name too long for its caption cell even on the lines the row has at the smallest size a
// caption is drawn at makes its part's row taller, every cell with it, and prints whole in it,
// the row's other texts about its middle; the next part's row, and the contacts page's rows
// whose captions wrap within the form's height, keep that height.
TEST_F(BidInfoJobTest, ALongPartNameMakesItsRowTallerAlone) {
    const std::string longName = "한빛시 하수관로 정비공사 토목분야 제1공구 본공사 구간";
    Open(SheetBid({.EditionNo = 4}, {{"1", "B", longName.c_str()}, {"2", "A", "건축"}}));
    std::vector<TRpLayoutFinding> findings;
    FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        for (int p = 1; p <= printer.PageCount(); ++p)
            Pages.push_back(printer.Document().Page(p));
        findings = printer.Document().LayoutFindings();
    };
    Run(5);
    ASSERT_EQ(Pages.size(), 2u);
    for (const TRpLayoutFinding& f : findings)
        ADD_FAILURE() << f.Page << " " << f.Label << ": " << f.What;
    // The grey cells of a given width (in points: 0.75 per pixel), from the top.
    const auto greyCells = [](const TRpPage& page, double widthPx) {
        std::vector<TRpRect> cells;
        for (const TRpRectOp* r : OpsOf<TRpRectOp>(page))
            if (r->Fill == clLightGrey && std::abs(r->Rect.W - widthPx * 0.75) < 0.01) cells.push_back(r->Rect);
        return cells;
    };
    const double rowPt = 24 * 0.75;
    const std::vector<TRpRect> grades = greyCells(Pages[0], 150);
    ASSERT_EQ(grades.size(), 2u);
    const TRpRect& tall = grades[0];
    EXPECT_GT(tall.H, rowPt + 1);
    EXPECT_NEAR(grades[1].H, rowPt, 0.01);
    EXPECT_NEAR(grades[1].Y, tall.Bottom(), 0.01);
    // Every cell of the long name's row is as tall (the captions 직책, 성명 and 연락처: 76 px).
    for (const TRpRect& caption : greyCells(Pages[0], 76))
        EXPECT_TRUE(std::abs(caption.H - tall.H) < 0.01 || std::abs(caption.H - rowPt) < 0.01) << caption.H;
    std::string name;
    for (const TRpTextOp* t : OpsOf<TRpTextOp>(Pages[0])) {
        const bool inside = t->X >= tall.X && t->X < tall.Right() && t->Y > tall.Y && t->Y < tall.Bottom();
        if (inside) name += (name.empty() ? "" : " ") + t->Text;
    }
    EXPECT_EQ(name, longName + " 작성자");
    const TRpTextOp* position = FindText(Pages[0], "직    책");
    ASSERT_NE(position, nullptr);
    EXPECT_GT(position->Y, tall.Y + tall.H / 2);
    EXPECT_LT(position->Y, tall.Bottom());
    for (const TRpRect& contact : greyCells(Pages[1], 160))
        EXPECT_NEAR(contact.H, rowPt, 0.01);
}

// The composite generated twice starts both pages at the first part again.
TEST_F(BidInfoJobTest, CompositeGeneratedTwiceListsEveryPartOnBothPages) {
    Open(SheetBid({.EditionNo = 1}, kThreeParts));
    TSQLiteTable unused;
    Form->sParam1 = "005";
    Trp_prtVELUN holder(*Form, unused);
    for (int pass = 0; pass < 2; ++pass) {
        holder.RpCompositeReport5.Generate();
        const TRpDocument& doc = holder.RpCompositeReport5.Printer().Document();
        ASSERT_EQ(doc.PageCount(), 2);
        double y1 = -1, y2 = -1;
        for (const std::string kind : {"건축", "토목", "01"}) {
            const TRpTextOp* maker = FindText(doc.Page(1), kind + " 작성자");
            const TRpTextOp* contact = FindText(doc.Page(2), kind + "담당자명");
            ASSERT_TRUE(maker && contact) << kind;
            EXPECT_TRUE(HasRun(doc.Page(2), kind + "담당자연락처"));
            EXPECT_GT(maker->Y, y1);
            EXPECT_GT(contact->Y, y2);
            y1 = maker->Y, y2 = contact->Y;
        }
    }
}

// A failing query reaches the caller; nothing was previewed.
TEST_F(BidInfoJobTest, AFailingQueryReachesTheCaller) {
    Open(SheetBid({.EditionNo = 7}, kThreeParts));
    Dm.BidDb->ExecSQL("DROP TABLE Bid_Part");
    for (const int job : {5, 91}) {
        Global.EditionNo = job == 5 ? 7 : 3;
        EXPECT_THROW(Run(job), ESQLiteException) << job;
        EXPECT_TRUE(FrontEnd.Previews.empty());
    }
}

} // namespace
