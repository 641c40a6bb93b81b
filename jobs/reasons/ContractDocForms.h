// The cost-saving plan documents of a reason paper: the list of its plans
// (Tfrm_contractdocprt: a row per plan, each followed by its work process, its evidence and
// reasons and its summary) and one plan document (Tfrm_contractDetailPrt: 17 titled rows, the
// section headings taken from BID_CDTITLE by the job).
#pragma once

#include "jobs/reasons/ReasonForm.h"
#include "platform/SQLiteTable.h"

#include <array>
#include <string>

class TSQLiteDatabase;

class Tfrm_contractdocprt : public TReasonForm {
public:
    static constexpr double kWidth = 835; // A4 between margins of 23.3 and 10 mm

    // The plan-documents table of the paper: set by the job, not owned.
    explicit Tfrm_contractdocprt(TSQLiteTable& plans);

    TRpBand& TitleBand;
    TRpLabel& rpl_Title;
    TRpLabel& rpl_EstimateGJ;
    TRpBand& ColumnHeaderBand;
    TRpBand& RpBand20;
    TRpLabel& Rp_NO1;
    TRpLabel& Rp_NAME1;
    TRpLabel& Rp_ESTIMATE;
    TRpBand& WorkProcessBand;
    TRpRichText& Rp_WKPR1;
    TRpBand& ReasonBand;
    TRpRichText& Rp_REASON1;
    TRpBand& SummaryBand;
    TRpRichText& Rp_SUMMARY;
    TRpBand& PageFooterBand;

private:
    TRpBand& AddTextBand(const char* name, const char* caption, const char* textName);
    void RpReport1BeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void RpBand20BeforePrint(TRpBand& Sender, bool& PrintBand);

    TSQLiteTable& FPlans;
};

class Tfrm_contractDetailPrt : public TReasonForm {
public:
    static constexpr double kWidth = 853; // A4 between margins of 20.9 and 8.6 mm
    static constexpr int kRowCount = 17;

    explicit Tfrm_contractDetailPrt(TSQLiteDatabase& bidDb);

    std::array<std::string, 12> SectionTitles{};
    // bcd_no2, bcd_name2, bcd_workprocess2, bcd_reason2, bcd_memo, bcd_reason111, bcd_reason121,
    // bcd_reason131, bcd_reason211, bcd_reason221, bcd_reason222, bcd_reason223, bcd_reason224.
    std::array<std::string, 13> Texts{};

    TRpBand& TitleBand;
    TRpLabel& rpl_Title;
    TRpLabel& rpl_EstimateGJ;
    TRpBand& ColumnHeaderBand;
    TRpBand& RpBand1;
    TRpLabel& rpl_ReasonT;
    TRpRichText& RpRichcontent;
    TRpBand& PageFooterBand;

    // Loads the document texts of plan BCD_NO of reason paper BRP_NO.
    void pTitleChange_Ver5(const std::string& BRP_NO, const std::string& BCD_NO);

    struct TRow {
        std::string Title;
        const std::string* Content; // null: a heading without body
        double FixedHeight;         // 0: the content's height + 35; with content, at least that
    };
    // Row n (1 to 17) as it prints: title, content and height rule.
    TRow Row(int n) const;

private:
    void RpReport1BeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void RpBand7BeforePrint(TRpBand& Sender, bool& PrintBand);

    TSQLiteDatabase& FBidDb;
    int FRow = 0;
    int FRowCount = kRowCount;
};
