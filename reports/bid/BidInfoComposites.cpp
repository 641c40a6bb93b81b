/*
 * Builds the bid-information report books: two composite holders each own three sheets and hand
 * the composite a first page, picked by the job's sParam1, then a contacts sheet. Every sheet
 * reads the one BID_PART table the composite queries in its constructor, ordered by BP_CD. A
 * sheet's lines come from the tables below (caption, value label name, value getter), joined per
 * sheet and built in the sheet's constructor. Trp_prt661 also rewrites two of its lines each time
 * its summary band prints, depending on the judge way.
 */
#include "reports/bid/BidInfoComposites.h"

#include "app/MorvaneRun.h"
#include "reports/bid/BidInfo_Print.h"

namespace {

using G = TGlobal;

// Picks the review list by edition: edition 6 uses list C, and any other edition, say 5, uses list
// D. Either way the judge way selects the entry.
std::string ReviewListCOrD(const TBidInfoSheet& s) {
    return BidInfoReviewMethod(s.Global().EditionNo == 6 ? TReviewList::C : TReviewList::D,
                               s.Global().JudgeWay);
}

// Trp_prt2 and Trp_prt1: basic data, review method (Trp_prt2 only), orderer beside customer.
constexpr TBidInfoLine kBasicLines2[] = {
    {"공사 기초 정보", nullptr, nullptr},
    {"공사관리번호", "rpl_sConstCd", FromGlobal<&G::ConstCd>},
    {"공사내역차수", "rpl_fi_sEmCd", FromGlobal<&G::EmCd>},
    {"대안입찰여부", "rpl_sAlterYN", FromGlobal<&G::CntFlag>},
    {"입찰공고번호", "rpl_sBidNotiCd", FromGlobal<&G::BidNotiCd>},
    {"입찰공고명칭", "rpl_sBidName", FromGlobal<&G::BidName>},
    {"입찰일", "rpl_tBidCloseDate", FromGlobal<&G::BidCloseDate>},
};
// Only Trp_prt2 joins this line. Trp_prt1 joins the basic and authority lines without it.
constexpr TBidInfoLine kReviewLine2[] = {
    {"심 사 방 법", "qpl_sBidJudgeWay", ReviewListCOrD},
};
// The fourth field is set on each orderer line, and each such line is followed by its matching
// demand-side line.
constexpr TBidInfoLine kAuthorityLines2[] = {
    {"발주처, 수요처 정보", nullptr, nullptr},
    {"발주기관", "rpl_sOrderOrg", FromGlobal<&G::OrderOrg>, true},
    {"수요기관", "rpl_sOrderdemname", FromGlobal<&G::DemName>},
    {"발주기관 담당부서", "rpl_sMainDept", FromGlobal<&G::MainDept>, true},
    {"수요기관 담당부서", "rpl_sDemDept", FromGlobal<&G::DemDept>},
    {"발주기관 담당자", "rpl_sChgrName", FromGlobal<&G::ChgrName>, true},
    {"수요기관 담당자", "rpl_sDemChgrName", FromGlobal<&G::DemChgrName>},
    {"발주기관 연락처", "rpl_sChgrTel", FromGlobal<&G::ChgrTel>, true},
    {"수요기관 연락처", "rpl_sDemChgrTel", FromGlobal<&G::DemChgrTel>},
};

// Trp_prt661 and Trp_prt663. RpLabel13 and RpLabel9 are the alternative-bid and review-method
// lines of Trp_prt661 (the type and size lines from judge way 7).
constexpr TBidInfoLine kBasicLines661Head[] = {
    {"공사 기초 정보", nullptr, nullptr},
    {"공사관리번호", "rpl_sConstCd", FromGlobal<&G::ConstCd>},
    {"공사내역차수", "rpl_fi_sEmCd", FromGlobal<&G::EmCd>},
};
// The fifth field names the caption label, so the summary handler of Trp_prt661 can find RpLabel13
// and replace its caption.
constexpr TBidInfoLine kAlterLine661[] = {
    {"대안입찰여부", "rpl_sAlterYN", FromGlobal<&G::CntFlag>, false, "RpLabel13"},
};
constexpr TBidInfoLine kBasicLines661Tail[] = {
    {"입찰공고번호", "rpl_sBidNotiCd", FromGlobal<&G::BidNotiCd>},
    {"입찰공고명칭", "rpl_sBidName", FromGlobal<&G::BidName>},
    {"입찰일", "rpl_tBidCloseDate", FromGlobal<&G::BidCloseDate>},
};
// Has no value getter. For Trp_prt661 the summary handler writes the value; Trp_prt663 does not
// join this line.
constexpr TBidInfoLine kReviewLine661[] = {
    {"심 사 방 법", "qpl_sBidJudgeWay", nullptr, false, "RpLabel9"},
};
constexpr TBidInfoLine kAuthorityLines661[] = {
    {"발주처 정보", nullptr, nullptr},
    {"발주 담당부서", "rpl_sMainDept", FromGlobal<&G::MainDept>, true},
    {"계약 담당부서", "rpl_sDemDept", FromGlobal<&G::DemDept>},
    {"발주 담당자", "rpl_sChgrName", FromGlobal<&G::ChgrName>, true},
    {"계약 담당자", "rpl_sDemChgrName", FromGlobal<&G::DemChgrName>},
    {"발주 연락처", "rpl_sChgrTel", FromGlobal<&G::ChgrTel>, true},
    {"계약 연락처", "rpl_sDemChgrTel", FromGlobal<&G::DemChgrTel>},
};

// Builds captions from the part code through BidInfoPartKindLabel, for Trp_prt4. The name-based
// pair below serves Trp_prt662.
std::string KindContactName(const TBidInfoSheet& s) {
    return BidInfoPartKindLabel(s.PartField("BP_PARTCD")) + "담당자명";
}
std::string KindContactTel(const TBidInfoSheet& s) {
    return BidInfoPartKindLabel(s.PartField("BP_PARTCD")) + "담당자연락처";
}
// A part name that BidInfoShortPartName accepts gets two spaces before the suffix; any other name
// gets none.
std::string NameContactName(const TBidInfoSheet& s) {
    const std::string name = s.PartField("BP_Name");
    return BidInfoPartNameLabel(name) + (BidInfoShortPartName(name) ? "  담당자명" : "담당자명");
}
std::string NameContactTel(const TBidInfoSheet& s) {
    return BidInfoPartNameLabel(s.PartField("BP_Name")) + "담당자 연락처";
}

} // namespace

// Uses the same short-name test as the contact captions: five spaces before the suffix for a short
// name, one for any other.
std::string PartNameMakerCaption(const TBidInfoSheet& sheet) {
    const std::string name = sheet.PartField("BP_Name");
    return BidInfoPartNameLabel(name) + (BidInfoShortPartName(name) ? "     작성자" : " 작성자");
}

// ---- the holding forms ----

TBidInfoComposite::TBidInfoComposite(std::string className, Tfrm_Excel& AOwner)
    : TRpReport(className), RpCompositeReport5(className), FJobForm(AOwner),
      FPartTable(AOwner.dm_main.BidDb->GetTable("SELECT * FROM BID_PART ORDER BY BP_CD")) {
    // The book prints portrait, both sides, one copy.
    RpCompositeReport5.Orientation = TRpOrientation::Portrait;
    RpCompositeReport5.Duplex = true;
    RpCompositeReport5.Copies = 1;
    // The composite calls this handler when it gathers its member reports, which happens after the
    // derived constructor has set the page pointers.
    RpCompositeReport5.OnAddReports = [this](TRpCompositeReport& sender) {
        RpCompositeReport5AddReports(sender);
    };
}

void TBidInfoComposite::RpCompositeReport5AddReports(TRpCompositeReport& Sender) {
    // sParam1 "091" picks the alternate first page: Trp_prt1 in Trp_prtVELUN, Trp_prt663 in
    // Trp_prtWDQ. Any other value picks Trp_prt2 or Trp_prt661.
    Sender.Reports.push_back(FJobForm.sParam1 == "091" ? FFirstPage91 : FFirstPage);
    Sender.Reports.push_back(FContacts);
}

Trp_prtVELUN::Trp_prtVELUN(Tfrm_Excel& AOwner, TSQLiteTable&) : TBidInfoComposite("Trp_prtVELUN", AOwner) {
    // The unique pointers own the sheets. FFirstPage, FFirstPage91 and FContacts only point at
    // them and must be set before the reports are gathered.
    prt2 = std::make_unique<Trp_prt2>(*this, PartTable());
    prt4 = std::make_unique<Trp_prt4>(*this, PartTable());
    prt1 = std::make_unique<Trp_prt1>(*this, PartTable());
    FFirstPage = prt2.get();
    FFirstPage91 = prt1.get();
    FContacts = prt4.get();
}

Trp_prtWDQ::Trp_prtWDQ(Tfrm_Excel& AOwner, TSQLiteTable&) : TBidInfoComposite("Trp_prtWDQ", AOwner) {
    prt661 = std::make_unique<Trp_prt661>(*this, PartTable());
    prt662 = std::make_unique<Trp_prt662>(*this, PartTable());
    prt663 = std::make_unique<Trp_prt663>(*this, PartTable());
    FFirstPage = prt661.get();
    FFirstPage91 = prt663.get();
    FContacts = prt662.get();
}

// ---- the members ----

Trp_prt2::Trp_prt2(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt2", AOwner.JobForm(), APartTable, nullptr, 10) {
    // Places the lines in a page header band, while Trp_prt1 places them in a title band.
    BuildPartSheet(TRpBandType::PageHeader, "RpBand1", "공종별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines2, kReviewLine2, kAuthorityLines2));
}

Trp_prt1::Trp_prt1(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt1", AOwner.JobForm(), APartTable, nullptr, 10) {
    BuildPartSheet(TRpBandType::Title, "RpBand1", "부문별 내역작성자 정보", PartKindMakerCaption,
                   JoinLines(kBasicLines2, kAuthorityLines2));
}

Trp_prt4::Trp_prt4(Trp_prtVELUN& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt4", AOwner.JobForm(), APartTable, nullptr, 10) {
    BuildContactsSheet(KindContactName, KindContactTel);
}

Trp_prt661::Trp_prt661(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt661", AOwner.JobForm(), APartTable, nullptr, kBidInfoTopMargin) {
    BuildPartSheet(
        TRpBandType::PageHeader, "v", "공종별 내역작성자 정보", PartNameMakerCaption,
        JoinLines(kBasicLines661Head, kAlterLine661, kBasicLines661Tail, kReviewLine661, kAuthorityLines661));
    // Routes the summary band's print event to the judge-way handler below.
    Summary->BeforePrint = [this](TRpBand& sender, bool& print) { RpBand3BeforePrint(sender, print); };
}

// Below judge way 7 the alternative-bid flag and the review method (list E); from 7 the
// construction type and size.
void Trp_prt661::RpBand3BeforePrint(TRpBand& Sender, bool&) {
    // Fills the band first, so the captions set below are the ones that print.
    FillBand(Sender);
    const TGlobal& g = Global();
    TRpLabel& alterCaption = LabelNamed("RpLabel13");
    TRpLabel& alterValue = LabelNamed("rpl_sAlterYN");
    TRpLabel& reviewCaption = LabelNamed("RpLabel9");
    TRpLabel& reviewValue = LabelNamed("qpl_sBidJudgeWay");
    // For example, judge way 6 prints the alternative-bid flag and the list E review method. Judge
    // way 7 prints the construction type taken from JudgeWayType and the size taken from JudgeWay.
    if (g.JudgeWay < 7) {
        alterCaption.Caption = "대안입찰여부";
        alterValue.Caption = g.CntFlag;
        reviewCaption.Caption = "심 사 방 법";
        reviewValue.Caption = BidInfoReviewMethod(TReviewList::E, g.JudgeWay);
    } else {
        alterCaption.Caption = "공 사 유 형";
        alterValue.Caption = BidInfoConstructionType(g.JudgeWayType);
        reviewCaption.Caption = "공 사 규 모";
        reviewValue.Caption = BidInfoConstructionSize(g.JudgeWay);
    }
}

// Uses a larger title (27) and heading (17) than its sibling and leaves out the review line.
Trp_prt663::Trp_prt663(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt663", AOwner.JobForm(), APartTable, nullptr, kBidInfoTopMargin,
                    {.Title = 27, .Heading = 17}) {
    BuildPartSheet(TRpBandType::PageHeader, "v", "공종별 내역작성자 정보", PartNameMakerCaption,
                   JoinLines(kBasicLines661Head, kAlterLine661, kBasicLines661Tail, kAuthorityLines661));
}

// Builds the contacts sheet with captions from part names, unlike Trp_prt4, which uses part codes.
Trp_prt662::Trp_prt662(Trp_prtWDQ& AOwner, TSQLiteTable& APartTable)
    : TBidInfoSheet("Trp_prt662", AOwner.JobForm(), APartTable, nullptr, 10) {
    BuildContactsSheet(NameContactName, NameContactTel);
}
