#include "jobs/subcontract/IndustrySubcontractBillReport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/BoxedHeader.h"
#include "platform/Cp949.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Design unit: 1/300 inch. A4 landscape within 10 mm side margins is 3271 units wide.
constexpr double kWidth = 3271;
constexpr double kRowHeight = 93;
// Code, name, size, quantity, unit; then sixteen price and amount columns.
constexpr double kLead[] = {170, 403, 300, 170, 100};
constexpr double kAmountWidth = 133;
// The amounts and the total label: a line of Arial 7 is taller than the 25 units the unit field
// gets, so they take the row's space around its middle line (34 + 25 / 2) instead.
constexpr double kValueTop = 24, kValueHeight = 45;
const char* kKinds[] = {"재료비", "노무비", "경비", "합계"};

double LeadLeft(std::size_t i) {
    double left = 0;
    for (std::size_t k = 0; k < i; ++k)
        left += kLead[k];
    return left;
}

double AmountLeft(std::size_t i) {
    return LeadLeft(std::size(kLead)) + i * kAmountWidth;
}

std::string Trimmed(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

void OneLine(TRpRichText& field, const std::string& text) {
    field.Lines.Clear();
    field.Lines.Add(text);
    field.Font.Size = 6;
}

} // namespace

bool UsesBoxedHeader(int edition) {
    return (edition >= 2 && edition <= 4) || (edition >= 6 && edition <= 9);
}

Tu_rep_BidINDSubContMAKE::Tu_rep_BidINDSubContMAKE(Tfrm_Excel& AOwner, const std::string& contractName,
                                                   TSQLiteTable& rows, TSQLiteTable& totals)
    : TRpReport("Tu_rep_BidINDSubContMAKE"),
      RpBandtitlevln(AddBand("RpBandtitlevln", TRpBandType::PageHeader, 270)),
      RpBandGONGSA(AddBand("RpBandGONGSA", TRpBandType::Title, 330)),
      RpBand1(AddBand("RpBand1", TRpBandType::ColumnHeader, 180)),
      RpBand5(AddBand("RpBand5", TRpBandType::Detail, kRowHeight)),
      RpBandsummary(AddBand("RpBandsummary", TRpBandType::Summary, kRowHeight)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 80)),
      rpl_Title(RpBandtitlevln.AddLabel("rpl_Title", 0, 20, kWidth, 100, "하도급계획심사업종 내역서")),
      Rpbidnm(RpBandtitlevln.AddLabel("Rpbidnm", 620, 150, 2600, 50)),
      RpLabel25(RpBandtitlevln.AddLabel("RpLabel25", 0, 210, 600, 50, "하도급계획심사업종명 :")),
      RpbidINDname(RpBandtitlevln.AddLabel("RpbidINDname", 620, 210, 2600, 50)),
      Rpgnametltbdname(RpBandGONGSA.AddLabel("Rpgnametltbdname", 820, 140, 2400, 60)),
      Rpgnametltsubcost(RpBandGONGSA.AddLabel("Rpgnametltsubcost", 820, 230, 2400, 60)),
      RpLabel13(RpBandsummary.AddLabel("RpLabel13", 10, kValueTop, LeadLeft(std::size(kLead)) - 20,
                                       kValueHeight, "하도급계약별 직접공사비 합계")),
      bidBPCDNM(RpBand5.AddRichText("bidBPCDNM", LeadLeft(0) + 8, 15, kLead[0] - 16, 63)),
      bidbpname(RpBand5.AddRichText("bidbpname", LeadLeft(1) + 8, 15, kLead[1] - 16, 63)),
      bidBDSIZE(RpBand5.AddRichText("bidBDSIZE", LeadLeft(2) + 8, 15, kLead[2] - 16, 63)),
      bidBDUNIT(RpBand5.AddRichText("bidBDUNIT", LeadLeft(4) + 8, 34, kLead[4] - 16, 25)),
      rpbidqty(RpBand5.AddRichText("rpbidqty", LeadLeft(3) + 8, 34, kLead[3] - 16, 25)), FOwner(AOwner),
      FContractName(contractName), FRows(rows), FTotals(totals) {
    Orientation = TRpOrientation::Landscape;
    Margins = {14, 10, 10, 10};
    Units = TRpUnits::PerInchOf(300);
    Font = TRpFont{"Arial", 7};

    rpl_Title.Font = TRpFont{"Arial", 18, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    for (TRpLabel* l : {&Rpbidnm, &RpLabel25, &RpbidINDname, &Rpgnametltbdname, &Rpgnametltsubcost})
        l->Font = TRpFont{"Arial", 10};
    RpBandtitlevln.AddLabel("RpLabel24", 0, 150, 600, 50, "공           사          명 :").Font =
        TRpFont{"Arial", 10};

    RpBandGONGSA.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, 10, kWidth, 310);
    TRpLabel& boxTitle = RpBandGONGSA.AddLabel("RpLabel30", 0, 30, kWidth, 90, "하도급계약 내역서");
    boxTitle.Font = TRpFont{"Arial", 16, true};
    boxTitle.Alignment = TRpAlignment::Center;
    RpBandGONGSA.AddLabel("RpLabel31", 40, 140, 760, 60, "공사명  (입찰건명)").Font = TRpFont{"Arial", 10};
    RpBandGONGSA.AddLabel("RpLabel32", 40, 230, 760, 60, "하도급계약건명 (공사업종)").Font =
        TRpFont{"Arial", 10};

    // Heads: the five lead columns span the band; the amounts in three rows (block, kind, pair).
    RpBand1.Transparent = false;
    RpBand1.Color = clLightGrey;
    RpBand1.Frame.SetAll(true);
    int n = 0;
    auto head = [&](double left, double top, double width, double height, const std::string& caption) {
        TRpLabel& l = RpBand1.AddLabel("RpHead" + std::to_string(++n), left + 4, top + 4, width - 8,
                                       height - 8, caption);
        l.Alignment = TRpAlignment::Center;
        l.VertAlignment = TRpVertAlignment::Center;
    };
    const char* lead[] = {"공종", "세부공종명", "규격", "수 량", "단\r위"};
    for (std::size_t i = 0; i < std::size(kLead); ++i) {
        head(LeadLeft(i), 0, kLead[i], 180, lead[i]);
        if (i > 0)
            RpBand1.AddShape("RpLeadRule" + std::to_string(i), TRpShapeKind::VertLine, LeadLeft(i) - 2, 0, 4,
                             180);
    }
    for (int block = 0; block < 2; ++block) {
        const double left = AmountLeft(8 * block);
        head(left, 0, 8 * kAmountWidth, 60, block == 0 ? " 하도급금액" : " 입찰금액");
        RpBand1.AddShape("RpBlockRule" + std::to_string(block), TRpShapeKind::HorzLine, left, 58,
                         8 * kAmountWidth, 4);
        RpBand1.AddShape("RpKindRule" + std::to_string(block), TRpShapeKind::HorzLine, left, 118,
                         8 * kAmountWidth, 4);
        for (int k = 0; k < 4; ++k) {
            head(left + 2 * k * kAmountWidth, 60, 2 * kAmountWidth, 60, kKinds[k]);
            head(left + 2 * k * kAmountWidth, 120, kAmountWidth, 60, "단가");
            head(left + (2 * k + 1) * kAmountWidth, 120, kAmountWidth, 60, "금액");
        }
    }
    for (std::size_t i = 0; i < 16; ++i) {
        const double top = i % 8 == 0 ? 0 : (i % 2 == 0 ? 60 : 120);
        RpBand1.AddShape("RpAmountRule" + std::to_string(i), TRpShapeKind::VertLine, AmountLeft(i) - 2, top,
                         4, 180 - top);
    }

    // Row: lead fields, then per block the price and amount of each kind.
    RpBand5.Frame.DrawLeft = RpBand5.Frame.DrawRight = RpBand5.Frame.DrawBottom = true;
    for (std::size_t i = 1; i < std::size(kLead) + 16; ++i) {
        const double left = i < std::size(kLead) ? LeadLeft(i) : AmountLeft(i - std::size(kLead));
        RpBand5.AddShape("RpRowRule" + std::to_string(i), TRpShapeKind::VertLine, left - 2, 0, 4, kRowHeight)
            .StretchWithBand = true;
    }
    const char* detailNames[] = {"bidsubmprice", "bidsubMcost", "bidsublprice", "bidsubLcost",
                                 "bidsubeprice", "bidsubEcost", "bidsubtprice", "bidsubTcost",
                                 "bidmprice",    "bidMcost",    "bidlprice",    "bidLcost",
                                 "bideprice",    "bidEcost",    "bidtprice",    "bidTcost"};
    const char* detailFields[] = {"BD_SUBMPRICE", "BD_SUBMCOST", "BD_SUBLPRICE", "BD_SUBLCOST",
                                  "BD_SUBEPRICE", "BD_SUBECOST", "BD_SUBTPRICE", "BD_SUBTCOST",
                                  "BD_MPrice",    "BD_MCost",    "BD_LPrice",    "BD_LCost",
                                  "BD_EPrice",    "BD_ECost",    "BD_TPrice",    "BD_TCost"};
    for (std::size_t i = 0; i < 16; ++i) {
        TRpLabel& l =
            RpBand5.AddLabel(detailNames[i], AmountLeft(i) + 6, kValueTop, kAmountWidth - 12, kValueHeight);
        l.Alignment = TRpAlignment::Right;
        l.VertAlignment = TRpVertAlignment::Center;
        FAmounts.push_back({&l, detailFields[i]});
    }

    RpBandsummary.Frame.SetAll(true);
    RpLabel13.Alignment = TRpAlignment::Center;
    RpLabel13.VertAlignment = TRpVertAlignment::Center;
    // Every field of a row is centred on the row's middle line, where the unit sits.
    for (TRpRichText* field : {&bidBPCDNM, &bidbpname, &bidBDSIZE, &bidBDUNIT, &rpbidqty})
        field->VertAlignment = TRpVertAlignment::Center;
    const char* totalNames[] = {"bidsubMcostTOTAL", "bidsubLcostTOTAL", "bidsubEcostTOTAL",
                                "bidsubTcostTOTAL", "bidMcostTOTAL",    "bidLcostTOTAL",
                                "bidEcostTOTAL",    "bidTcostTOTAL"};
    const char* totalFields[] = {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST", "BD_SUBTCOST",
                                 "BD_MCost",    "BD_LCost",    "BD_ECost",    "BD_TCost"};
    for (std::size_t k = 0; k < 8; ++k) {
        // Under the amount (second) column of each kind's pair.
        const double left = AmountLeft(2 * k + 1);
        TRpLabel& l =
            RpBandsummary.AddLabel(totalNames[k], left + 6, kValueTop, kAmountWidth - 12, kValueHeight);
        l.Alignment = TRpAlignment::Right;
        l.VertAlignment = TRpVertAlignment::Center;
        FTotalCells.push_back({&l, totalFields[k]});
        RpBandsummary.AddShape(std::string("RpTotalRule") + std::to_string(k), TRpShapeKind::VertLine,
                               left - 2, 0, 4, kRowHeight);
    }
    RpBandsummary.AddShape("RpTotalRuleLead", TRpShapeKind::VertLine, AmountLeft(0) - 2, 0, 4, kRowHeight);

    PageFooterBand1.AddPageNumber("RpSystemLabel1", kWidth / 2 - 300, 20, 600, 40, "Page : ").Alignment =
        TRpAlignment::Center;

    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand5.BeforePrint = [this](TRpBand& s, bool& p) { RpBand4BeforePrint(s, p); };
    RpBand5.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void Tu_rep_BidINDSubContMAKE::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FRows.Eof();
}

void Tu_rep_BidINDSubContMAKE::RpReportBeforePrint(TRpReport&, bool&) {
    const TGlobal& g = FOwner.Global;
    const int ed = g.EditionNo;
    rpl_Title.Caption = ed == 1 ? "하도급계획심사업종 내역서" : "하도급계약 내역서";
    RpLabel25.Caption = ed == 1 ? "하도급계획심사업종명 :" : "하 도 급 계 약    건 명 :";
    RpLabel13.Caption = ed == 1    ? "하도급계획심사업종별 직접공사비 합계"
                        : ed == 10 ? "하도급계약별 직접공사비 등 합계"
                                   : "하도급계약별 직접공사비 합계";
    if (UsesBoxedHeader(ed)) {
        SwitchToBoxedHeader(RpBandtitlevln, RpBandGONGSA);
        Rpgnametltbdname.Caption = g.BidName;
        Rpgnametltsubcost.Caption = FContractName;
    } else {
        HideBoxedHeader(RpBandGONGSA);
        Rpbidnm.Caption = g.BidName;
        RpbidINDname.Caption = FContractName;
    }
    for (TSQLiteTable* table : {&FRows, &FTotals})
        while (!table->Bof())
            table->Previous();
    for (const TCell& c : FTotalCells)
        c.Label->Caption = FTotals.Eof() ? std::string() : FormatAmountText(FTotals.FieldByName(c.Field));
}

void Tu_rep_BidINDSubContMAKE::RpBand4BeforePrint(TRpBand&, bool&) {
    const std::string unit = Trimmed(FRows.FieldByName("qx_Unit"));
    OneLine(bidBPCDNM, Trimmed(FRows.FieldByName("BP_GONGCd")));
    OneLine(bidbpname, Trimmed(FRows.FieldByName("BD_Name")));
    OneLine(bidBDSIZE, Trimmed(FRows.FieldByName("BD_Size")));
    OneLine(bidBDUNIT, unit);
    rpbidqty.Lines.Clear();
    rpbidqty.Font.Size = 6;
    if (FRows.FieldByName("BD_DetailCd") != "0")
        rpbidqty.Lines.Add(FormatAmountText(FRows.FieldByName("BD_SUBBDQTY")));
    // A unit of up to three bytes sits on the row's middle line; a longer one gets three lines.
    if (Cp949Width(FRows.FieldByName("qx_Unit")) < 4) {
        bidBDUNIT.Top = 34;
        bidBDUNIT.Height = 25;
    } else {
        bidBDUNIT.Top = 15;
        bidBDUNIT.Height = 63;
    }
    for (const TCell& c : FAmounts)
        c.Label->Caption = FormatAmountText(FRows.FieldByName(c.Field));
}

void Tu_rep_BidINDSubContMAKE::DetailBand1AfterPrint(TRpBand&, bool) {
    FRows.Next();
}

void Tu_rep_BidINDSubContMAKE::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
