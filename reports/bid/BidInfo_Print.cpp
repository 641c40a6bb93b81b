/*
 * Builds the sheets that are previewed on their own from shared tables of lines. Each constructor
 * joins its summary tables with JoinLines, passes PartKindMakerCaption as the part line's caption
 * source, and attaches the sheet's own preview. The tables only name labels and sources, and
 * nothing is read until a band prints. Trp_prt3 then replaces its summary band's fill handler with
 * one that fills the band and then adjusts the review-method line.
 */
#include "reports/bid/BidInfo_Print.h"

#include "platform/SQLiteTable.h"

namespace {

using G = TGlobal;

// Reads JudgeWay when the summary fills, not when the sheet is built.
std::string ReviewListA(const TBidInfoSheet& s) {
    return BidInfoReviewMethod(TReviewList::A, s.Global().JudgeWay);
}
std::string ReviewListB(const TBidInfoSheet& s) {
    return BidInfoReviewMethod(TReviewList::B, s.Global().JudgeWay);
}

// Trp_prt and Trp_prt0: the basic data, the review method (Trp_prt only) and the authority.
constexpr TBidInfoLine kBasicLines[] = {
    {"공사 기초 정보", nullptr, nullptr},
    {"입찰공고번호", "rpl_sFileVer", FromGlobal<&G::BidNotiCd>},
    {"공사관리번호", "rpl_sConstCd", FromGlobal<&G::ConstCd>},
    {"입찰공고명칭", "rpl_sBidName", FromGlobal<&G::BidName>},
    {"입   찰   일", "rpl_tBidCloseDate", FromGlobal<&G::BidCloseDate>},
};
// Kept as a table of its own so that Trp_prt0 is Trp_prt's layout with this line left out of the
// join.
constexpr TBidInfoLine kReviewLineA[] = {
    {"심 사 방 법", "rpl_sInputType", ReviewListA},
};
// The last three lines read Bid_Info columns, so only forms given a Bid_Info table may use this
// table, as Trp_prt and Trp_prt0 are.
constexpr TBidInfoLine kAuthorityLines[] = {
    {"발주처", nullptr, nullptr},
    {"공사 담당부서", "rpl_sMainDept", FromGlobal<&G::MainDept>},
    {"담 당 자 명", "rpl_sChgrName", FromGlobal<&G::ChgrName>},
    {"연락처", "rpl_sChgrTel", FromGlobal<&G::ChgrTel>},
    {"계약 담당부서", "rpl_sMainDept2", [](const TBidInfoSheet& s) { return s.BidInfoField("BI_DemDept"); }},
    {"담 당 자 명", "rpl_sChgrName2",
     [](const TBidInfoSheet& s) { return s.BidInfoField("BI_DEMCHGRNAME"); }},
    {"연락처", "rpl_sChgrTel2", [](const TBidInfoSheet& s) { return s.BidInfoField("BI_DEMCHGRTEL"); }},
};

// Trp_prt3 and Trp_prt33.
constexpr TBidInfoLine kBasicLines3[] = {
    {"공사 기초 정보", nullptr, nullptr},
    {"입찰 공고번호", "rpl_sBidNotiCd", FromGlobal<&G::BidNotiCd>},
    {"공사관리번호", "rpl_sConstCd", FromGlobal<&G::ConstCd>},
    {"입찰 공고명칭", "rpl_sBidName", FromGlobal<&G::BidName>},
    {"입   찰   일", "rpl_tBidCloseDate", FromGlobal<&G::BidCloseDate>},
};
// The caption and its cell get fixed names so that RpBand3BeforePrint can find them with
// LabelNamed and ShapeNamed.
constexpr TBidInfoLine kReviewLineB[] = {
    {"심 사 방 법", "rpl_sJudgeWay", ReviewListB, false, "RpLabel17", "RpShape30"},
};
// Reads only TGlobal, which lets Trp_prt3 and Trp_prt33 pass no Bid_Info table.
constexpr TBidInfoLine kAuthorityLines3[] = {
    {"발주처 정보", nullptr, nullptr},
    {"공사 담당부서", "rpl_sMainDept", FromGlobal<&G::MainDept>},
    {"담 당 자 명", "rpl_sChgrName", FromGlobal<&G::ChgrName>},
    {"연락처", "rpl_sChgrTel", FromGlobal<&G::ChgrTel>},
};

// One table with its own headings, whose lines read only TGlobal or review list A.
constexpr TBidInfoLine kSummary14[] = {
    {"공사 기초 정보", nullptr, nullptr},
    {"공사관리번호", "rpl_sConstCd", FromGlobal<&G::ConstCd>},
    {"입찰공고명칭", "rpl_sBidName", FromGlobal<&G::BidName>},
    {"심 사 방 법", "rpl_sInputType", ReviewListA},
    {"발주처", nullptr, nullptr},
    {"부       서", "rpl_sMainDept", FromGlobal<&G::MainDept>},
    {"담 당 자 명", "rpl_sChgrName", FromGlobal<&G::ChgrName>},
    {"연  락  처", "rpl_sChgrTel", FromGlobal<&G::ChgrTel>},
};

} // namespace

std::string PartKindMakerCaption(const TBidInfoSheet& sheet) {
    // Example: a part code "b" gives the label at kinds[1] followed by " 작성자"; a code such as "X1"
    // is printed as stored before the suffix.
    return BidInfoPartKindLabel(sheet.PartField("BP_PARTCD")) + " 작성자";
}

Trp_prt::Trp_prt(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable)
    : TBidInfoSheet("Trp_prt", AOwner, APartTable, &ABidInfoTable, kBidInfoTopMargin) {
    BuildPartSheet(TRpBandType::ColumnHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines, kReviewLineA, kAuthorityLines));
    AttachPreviewHandler();
}

Trp_prt0::Trp_prt0(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable)
    : TBidInfoSheet("Trp_prt0", AOwner, APartTable, &ABidInfoTable, kBidInfoTopMargin) {
    BuildPartSheet(TRpBandType::ColumnHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines, kAuthorityLines));
    AttachPreviewHandler();
}

Trp_prt3::Trp_prt3(Tfrm_Excel& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt3", AOwner, APartTable, nullptr, kBidInfoTopMargin) {
    BuildPartSheet(TRpBandType::ColumnHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines3, kReviewLineB, kAuthorityLines3));
    // Set after BuildPartSheet and so replaces the fill-only handler, which is why
    // RpBand3BeforePrint fills the band first.
    Summary->BeforePrint = [this](TRpBand& sender, bool& print) { RpBand3BeforePrint(sender, print); };
    AttachPreviewHandler();
}

// Edition 8 prints no review method for a bid or contract of kind 0: caption and value go, and
// the caption's grey cell turns white and widens over the line.
void Trp_prt3::RpBand3BeforePrint(TRpBand& Sender, bool&) {
    // Filling first lets the edition-8 branch blank the review value after its source has set it.
    FillBand(Sender);
    TRpLabel& caption = LabelNamed("RpLabel17");
    TRpShape& cell = ShapeNamed("RpShape30");
    const std::string& kind = Global().BidKind;
    // The kind is compared exactly with "0" and "A0", so any other kind, or any other edition,
    // keeps the line.
    if (Global().EditionNo == 8 && (kind == "0" || kind == "A0")) {
        caption.Caption.clear();
        LabelNamed("rpl_sJudgeWay").Caption.clear();
        cell.BrushColor = clWhite;
        cell.Width = 470;
    } else {
        // Restores the caption, colour and 120 px width, because the controls keep whatever an
        // earlier kind-0 run changed.
        caption.Caption = "심 사 방 법";
        cell.BrushColor = clLightGrey;
        cell.Width = 120;
    }
}

Trp_prt33::Trp_prt33(Tfrm_Excel& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt33", AOwner, APartTable, nullptr, kBidInfoTopMargin) {
    BuildPartSheet(TRpBandType::ColumnHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines3, kAuthorityLines3));
    AttachPreviewHandler();
}

Trp_prt14::Trp_prt14(Tfrm_Excel& AOwner, TSQLiteTable& APartTable, TSQLiteTable& ABidInfoTable)
    : TBidInfoSheet("Trp_prt14", AOwner, APartTable, &ABidInfoTable, kBidInfoTopMargin) {
    BuildPartSheet(TRpBandType::ColumnHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   kSummary14);
    AttachPreviewHandler();
}
