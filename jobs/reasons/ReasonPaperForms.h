// The reason paper and its unit-price breakdown, each headed by the item under review: the
// title, the review group and a ruled item table. Edition 4's forms (Tfrm_rep_ReasonPaperWDQFM,
// Tfrm_rep_DangaVerWDQ) show only the item's name, size and unit; the general forms
// (Tfrm_rep_ReasonPaper_Ver5, Tfrm_rep_Danga_Ver512) also its quantity, unit prices and amounts.
//
// The reason paper prints one section per reason item of its title (LoadReasonTitles), each
// text broken as an 809-unit edit breaks it, then the list of its evidence files read from the
// evidence database of the paper. The breakdown prints one line per row of the job form's
// breakdown grid (agrd_Danga, row 0 its headers).
// The evidence database of the paper (TResonPaper::ProofDbPath) is opened through the run's
// TReasonProofDbs when the evidence list prints.
#pragma once

#include "data/u_dm_main.h"
#include "jobs/reasons/ReasonForm.h"
#include "jobs/reasons/ReasonProofDbs.h"
#include "platform/ColumnGrid.h"

#include <array>
#include <string>
#include <vector>

class Tfrm_Excel;

// Title band with the item table, shared by the paper and the breakdown.
class TReasonItemForm : public TReasonForm {
public:
    static constexpr double kWidth = 850; // A4 between margins of 20 and 10 mm

    TRpBand& TitleBand;
    TRpLabel& rpl_Title;
    TRpLabel& rpl_EstimateGJ;
    TRpLabel& rpl_Name;
    TRpLabel& rpl_Size;
    TRpLabel& rpl_Unit;
    // The general forms only (null on edition 4's).
    TRpLabel *rpl_Qty = nullptr, *rpl_Memo = nullptr;
    TRpLabel *rpl_MPrice = nullptr, *rpl_LPrice = nullptr, *rpl_EPrice = nullptr, *rpl_TPrice = nullptr;
    TRpLabel *rpl_MCost = nullptr, *rpl_LCost = nullptr, *rpl_ECost = nullptr, *rpl_TCost = nullptr;

    bool HasAmounts() const { return rpl_Qty != nullptr; }

protected:
    TReasonItemForm(const char* className, std::string caption, bool amounts);

private:
    void AddItemTable(bool amounts);
};

// Reason sections and evidence list, shared by both reason-paper forms.
class TReasonPaperForm : public TReasonItemForm {
public:
    std::vector<TResonPaper> ReasonPapers;
    std::array<std::string, 6> ItemTitles{};
    int ItemCount = 0;

    TRpBand& ColumnHeaderBand;
    TRpBand& RpBand20;
    TRpLabel& rpl_ReasonT;
    TRpRichText& RpRichText1;
    TRpBand& RpBand3;
    TRpMemo& RpMemo1;
    TRpBand& PageFooterBand;

    // Width at which reason texts break, as the form's multi-line edit shows them.
    static constexpr double kEditWidth = 809;

    // The section titles of a reason title: from BID_REASON, in BR_ORDER order, title n of every
    // row whose item number is 1 to 6; the section count is the item number of the last such row.
    void LoadReasonTitles(const std::string& ReasonTitle);
    // Section n's body (1 to 6): its reason text as display lines; "null" in sections 4 to 6 is
    // one empty line.
    std::vector<std::string> SectionLines(int n) const;

protected:
    TReasonPaperForm(const char* className, TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs, bool amounts);

private:
    void RpReport1BeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void RpBand20BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand3BeforePrint(TRpBand& Sender, bool& PrintBand);

    TSQLiteDatabase& FBidDb;
    TReasonProofDbs& FProofDbs;
    int FSection = 0;
};

class Tfrm_rep_ReasonPaper_Ver5 : public TReasonPaperForm {
public:
    Tfrm_rep_ReasonPaper_Ver5(TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs);
};

class Tfrm_rep_ReasonPaperWDQFM : public TReasonPaperForm {
public:
    Tfrm_rep_ReasonPaperWDQFM(TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs);
};

// The unit-price breakdown ("단가산출서"), read from the breakdown grid.
class TDangaForm : public TReasonItemForm {
public:
    TRpBand& ColumnHeaderBand;
    TRpBand& RpBand2;
    TRpLabel& rpl_Detail;
    TRpLabel& rpl_MCost2;
    TRpLabel& rpl_LCost2;
    TRpLabel& rpl_ECost2;
    TRpLabel& rpl_TCost2;
    TRpBand& PageFooterBand;

protected:
    TDangaForm(const char* className, const TColumnGrid& grid, bool amounts);

private:
    void RpReport1BeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void RpBand2BeforePrint(TRpBand& Sender, bool& PrintBand);

    const TColumnGrid& FGrid;
    int FRow = 0;
};

class Tfrm_rep_Danga_Ver512 : public TDangaForm {
public:
    explicit Tfrm_rep_Danga_Ver512(const TColumnGrid& grid);
};

class Tfrm_rep_DangaVerWDQ : public TDangaForm {
public:
    explicit Tfrm_rep_DangaVerWDQ(const TColumnGrid& grid);
};
