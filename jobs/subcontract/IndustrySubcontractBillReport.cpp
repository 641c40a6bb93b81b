#include "jobs/subcontract/IndustrySubcontractBillReport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/BoxedHeader.h"
#include "platform/Cp949.h"
#include "reports/bid/u_frm_Preview.h"

#include <unordered_map>

namespace {

// Design unit: 1/300 inch. A4 landscape within 10 mm side margins is 3271 units wide.
constexpr double kWidth = 3271;
constexpr double kRowHeight = 93;
// Code, name, size, quantity, unit; then sixteen money columns, a unit price and an amount for
// each cost kind. Sixteen amounts on one line leave the text columns little room: the names
// wrap and their row grows, while each money column is as wide as its widest value at the
// money face's size (unit prices of nine digits and two decimals; amounts of ten digits with a
// sign), so that no amount needs shrinking.
constexpr double kLead[] = {130, 240, 195, 160, 98};
constexpr double kPriceWidth = 156, kAmountWidth = 150;
// The blank between a money column's rule and its text.
constexpr double kMoneyPad = 5;
// Arial would need 5 pt to fit those values; its narrow cut fits them at 6.
const TRpFont kMoneyFont{"Arial Narrow", 6};
// The name, size and part name wrap in boxes 15 units clear of the row's rules and grow with
// their lines; the quantity, the amounts and the total label take the row's space around its
// middle line (where the unit sits) instead.
constexpr double kTextTop = 15, kTextHeight = 63;
constexpr double kValueTop = 24, kValueHeight = 45;
constexpr double kLeadPad = 8;
constexpr double kLeadFontSize = 6;
const char* kKinds[] = {"재료비", "노무비", "경비", "합계"};

double LeadLeft(std::size_t i) {
    double left = 0;
    for (std::size_t k = 0; k < i; ++k)
        left += kLead[k];
    return left;
}

// Money column i (0-15): kind pairs of a unit price and its amount.
double AmountLeft(std::size_t i) {
    return LeadLeft(std::size(kLead)) + i / 2 * (kPriceWidth + kAmountWidth) + i % 2 * kPriceWidth;
}

double AmountWidth(std::size_t i) {
    return i % 2 == 0 ? kPriceWidth : kAmountWidth;
}

std::string Trimmed(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// Widths of number texts in one font, in form units. Texts that differ only in their digits are
// as wide as each other (the faces that print numbers here have figures of one width), so each
// shape of text (where its digits, separators and sign stand) is measured once: a scan of every
// row then costs little beside printing it.
class TNumberWidths {
public:
    TNumberWidths(const TRpReport& report, const TRpFont& font) : FReport(report), FFont(font) {}
    double Of(const std::string& text) {
        std::string shape = text;
        for (char& c : shape)
            if (c >= '0' && c <= '9') c = '0';
        const auto [at, added] = FKnown.try_emplace(std::move(shape), 0.0);
        if (added) at->second = FReport.TextWidth(at->first, FFont);
        return at->second;
    }

private:
    const TRpReport& FReport;
    TRpFont FFont;
    std::unordered_map<std::string, double> FKnown;
};

// The widest of a column's texts at the column's design font.
struct TWidest {
    std::string Text;
    double Width = 0;
    void Take(TNumberWidths& widths, const std::string& text) {
        if (text.empty()) return;
        const double width = widths.Of(text);
        if (width > Width) Text = text, Width = width;
    }
    // The size at which the widest text fits `box` (form units), as the pack finds it: the design
    // size when it does at that size.
    double FittingSize(const TRpReport& report, const TRpFont& font, double box) const {
        return Width <= box ? font.Size : report.FittingSize(Text, font, box);
    }
};

void OneLine(TRpRichText& field, const std::string& text) {
    field.Lines.Clear();
    field.Lines.Add(text);
    field.Font.Size = kLeadFontSize;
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
      bidBPCDNM(RpBand5.AddRichText("bidBPCDNM", LeadLeft(0) + kLeadPad, kTextTop, kLead[0] - 2 * kLeadPad,
                                    kTextHeight)),
      bidbpname(RpBand5.AddRichText("bidbpname", LeadLeft(1) + kLeadPad, kTextTop, kLead[1] - 2 * kLeadPad,
                                    kTextHeight)),
      bidBDSIZE(RpBand5.AddRichText("bidBDSIZE", LeadLeft(2) + kLeadPad, kTextTop, kLead[2] - 2 * kLeadPad,
                                    kTextHeight)),
      bidBDUNIT(RpBand5.AddRichText("bidBDUNIT", LeadLeft(4) + kLeadPad, 34, kLead[4] - 2 * kLeadPad, 25)),
      rpbidqty(RpBand5.AddRichText("rpbidqty", LeadLeft(3) + kLeadPad, kValueTop, kLead[3] - 2 * kLeadPad,
                                   kValueHeight)),
      FOwner(AOwner), FContractName(contractName), FRows(rows), FTotals(totals) {
    Orientation = TRpOrientation::Landscape;
    Margins = {14, 10, 10, 10};
    Units = TRpUnits::PerInchOf(300);
    Font = TRpFont{"Arial", 7};

    rpl_Title.Font = TRpFont{"Arial", 18, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    for (TRpLabel* l : {&Rpbidnm, &RpLabel25, &RpbidINDname, &Rpgnametltbdname, &Rpgnametltsubcost})
        l->Font = TRpFont{"Arial", 10};
    // The bid and contract names are values: a long one wraps.
    for (TRpLabel* value : {&Rpbidnm, &RpbidINDname, &Rpgnametltbdname, &Rpgnametltsubcost})
        value->FromData = true;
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
    constexpr double kBlockWidth = 4 * (kPriceWidth + kAmountWidth);
    for (std::size_t block = 0; block < 2; ++block) {
        const double left = AmountLeft(8 * block);
        head(left, 0, kBlockWidth, 60, block == 0 ? " 하도급금액" : " 입찰금액");
        RpBand1.AddShape("RpBlockRule" + std::to_string(block), TRpShapeKind::HorzLine, left, 58, kBlockWidth,
                         4);
        RpBand1.AddShape("RpKindRule" + std::to_string(block), TRpShapeKind::HorzLine, left, 118, kBlockWidth,
                         4);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t price = 8 * block + 2 * k;
            head(AmountLeft(price), 60, kPriceWidth + kAmountWidth, 60, kKinds[k]);
            head(AmountLeft(price), 120, kPriceWidth, 60, "단가");
            head(AmountLeft(price + 1), 120, kAmountWidth, 60, "금액");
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
    const char* blocks[] = {"하도급 ", "입찰 "};
    const char* kinds[] = {"재료비 ", "노무비 ", "경비 ", "합계 "};
    for (std::size_t i = 0; i < 16; ++i) {
        TRpLabel& l = RpBand5.AddLabel(detailNames[i], AmountLeft(i) + kMoneyPad, kValueTop,
                                       AmountWidth(i) - 2 * kMoneyPad, kValueHeight);
        l.Font = kMoneyFont;
        l.Alignment = TRpAlignment::Right;
        l.VertAlignment = TRpVertAlignment::Center;
        FAmounts.push_back({&l, detailFields[i],
                            std::string(blocks[i / 8]) + kinds[i % 8 / 2] + (i % 2 == 0 ? "단가" : "금액")});
    }

    RpBandsummary.Frame.SetAll(true);
    RpLabel13.Alignment = TRpAlignment::Center;
    RpLabel13.VertAlignment = TRpVertAlignment::Center;
    // Every field of a row is centred on the row's middle line, where the unit sits, in the form's
    // face (they were made before it was set). Long names, sizes and part names wrap at word ends
    // and make the row taller (the rules grow with it); the quantity is a number and stays whole
    // on its line.
    for (TRpRichText* field : {&bidBPCDNM, &bidbpname, &bidBDSIZE, &bidBDUNIT, &rpbidqty}) {
        field->Font = TRpFont{"Arial", kLeadFontSize};
        field->VertAlignment = TRpVertAlignment::Center;
    }
    for (TRpRichText* field : {&bidBPCDNM, &bidbpname, &bidBDSIZE})
        field->Stretch = true;
    rpbidqty.WordWrap = false;
    const char* totalNames[] = {"bidsubMcostTOTAL", "bidsubLcostTOTAL", "bidsubEcostTOTAL",
                                "bidsubTcostTOTAL", "bidMcostTOTAL",    "bidLcostTOTAL",
                                "bidEcostTOTAL",    "bidTcostTOTAL"};
    const char* totalFields[] = {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST", "BD_SUBTCOST",
                                 "BD_MCost",    "BD_LCost",    "BD_ECost",    "BD_TCost"};
    for (std::size_t k = 0; k < 8; ++k) {
        // One cell per cost kind, as the kind heads above; the total stands where the kind's
        // amounts end, right-aligned like them.
        const double left = AmountLeft(2 * k);
        TRpLabel& l = RpBandsummary.AddLabel(totalNames[k], left + kMoneyPad, kValueTop,
                                             kPriceWidth + kAmountWidth - 2 * kMoneyPad, kValueHeight);
        l.Font = kMoneyFont;
        l.Alignment = TRpAlignment::Right;
        l.VertAlignment = TRpVertAlignment::Center;
        FTotalCells.push_back({&l, totalFields[k], std::string(blocks[k / 4]) + kinds[k % 4] + "금액"});
        RpBandsummary.AddShape(std::string("RpTotalRule") + std::to_string(k), TRpShapeKind::VertLine,
                               left - 2, 0, 4, kRowHeight);
    }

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
        Rpgnametltbdname.Caption = g.Printed(&TGlobal::BidName);
        Rpgnametltsubcost.Caption = FContractName;
    } else {
        HideBoxedHeader(RpBandGONGSA);
        Rpbidnm.Caption = g.Printed(&TGlobal::BidName);
        RpbidINDname.Caption = FContractName;
    }
    for (TSQLiteTable* table : {&FRows, &FTotals})
        while (!table->Bof())
            table->Previous();
    for (const TCell& c : FTotalCells)
        c.Label->Caption =
            FTotals.Eof() ? std::string() : FormatAmountFigure(FTotals.PrintedByName(c.Field), "계", c.What);
    FitNumberColumns();
}

// A number that does not fit its box is drawn smaller, but a column whose cells each shrank as
// far as their own value needs would mix sizes from row to row. So each number column (the
// quantity, the sixteen money columns) takes one size for the whole document: its design size,
// or the size at which its widest value fits. A kind's total goes under its amounts at their size,
// smaller only if it does not fit its own cell at that size.
void Tu_rep_BidINDSubContMAKE::FitNumberColumns() {
    TRpFont qtyFont = rpbidqty.Font;
    qtyFont.Size = kLeadFontSize;
    TNumberWidths qtyWidths(*this, qtyFont), moneyWidths(*this, kMoneyFont);
    TWidest quantity;
    std::vector<TWidest> money(FAmounts.size());
    if (!FRows.Eof()) { // a result without rows has no column names
        const int code = FRows.FieldIndex("BD_DetailCd"), qty = FRows.FieldIndex("BD_SUBBDQTY"),
                  name = FRows.FieldIndex("BD_Name");
        std::vector<int> columns;
        for (const TCell& c : FAmounts)
            columns.push_back(FRows.FieldIndex(c.Field));
        for (; !FRows.Eof(); FRows.Next()) {
            // Every number of the document passes here before a page is made: one no amount can be
            // stops the report before it prints.
            const std::string line = FRows.FieldAsPrinted(name);
            if (FRows.FieldAsString(code) != "0")
                quantity.Take(qtyWidths, FormatAmountFigure(FRows.FieldAsPrinted(qty), line, "수량"));
            for (std::size_t i = 0; i < columns.size(); ++i)
                money[i].Take(moneyWidths,
                              FormatAmountFigure(FRows.FieldAsPrinted(columns[i]), line, FAmounts[i].What));
        }
        while (!FRows.Bof())
            FRows.Previous();
    }
    FQuantitySize = quantity.FittingSize(*this, qtyFont, rpbidqty.Width);
    for (std::size_t i = 0; i < FAmounts.size(); ++i)
        FAmounts[i].Label->Font.Size = money[i].FittingSize(*this, kMoneyFont, FAmounts[i].Label->Width);
    for (std::size_t k = 0; k < FTotalCells.size(); ++k) {
        TRpLabel& total = *FTotalCells[k].Label;
        TRpFont font = kMoneyFont;
        font.Size = FAmounts[2 * k + 1].Label->Font.Size;
        TNumberWidths widths(*this, font);
        TWidest own;
        own.Take(widths, total.Caption);
        total.Font.Size = own.FittingSize(*this, font, total.Width);
    }
}

void Tu_rep_BidINDSubContMAKE::RpBand4BeforePrint(TRpBand&, bool&) {
    const std::string unit = Trimmed(FRows.PrintedByName("qx_Unit"));
    const std::string name = FRows.PrintedByName("BD_Name");
    OneLine(bidBPCDNM, Trimmed(FRows.PrintedByName("BP_GONGCd")));
    OneLine(bidbpname, Trimmed(name));
    OneLine(bidBDSIZE, Trimmed(FRows.PrintedByName("BD_Size")));
    OneLine(bidBDUNIT, unit);
    rpbidqty.Lines.Clear();
    rpbidqty.Font.Size = FQuantitySize;
    if (FRows.FieldByName("BD_DetailCd") != "0")
        rpbidqty.Lines.Add(FormatAmountFigure(FRows.PrintedByName("BD_SUBBDQTY"), name, "수량"));
    // A unit of up to three bytes sits on the row's middle line; a longer one gets three lines.
    if (Cp949Width(FRows.FieldByName("qx_Unit")) < 4) {
        bidBDUNIT.Top = 34;
        bidBDUNIT.Height = 25;
    } else {
        bidBDUNIT.Top = 15;
        bidBDUNIT.Height = 63;
    }
    for (const TCell& c : FAmounts)
        c.Label->Caption = FormatAmountFigure(FRows.PrintedByName(c.Field), name, c.What);
}

void Tu_rep_BidINDSubContMAKE::DetailBand1AfterPrint(TRpBand&, bool) {
    FRows.Next();
}

void Tu_rep_BidINDSubContMAKE::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
