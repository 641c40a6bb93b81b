// TRpReport2: the bid-amount reason paper of a review group (입찰금액 사유서). Per row of the
// ratio-paper query: the group's bid and design amounts by cost element with their ratio, the
// reason sections (4 in edition 3, 3 in edition 5, else 5), the names of the paper's evidence
// within ProofNumberGroup, and one page per listed evidence picture. Each paper after the first
// starts a new page. A4 portrait, design unit pixels at 96 per inch.
//
// The job creates it with the job form as owner, then sets the rows table, the job texts, the
// flags and the evidence group; the evidence database is the job form's dm_main.ProofDb (none:
// the list and the pictures stay empty).
#pragma once

#include "jobs/reasons/EvidencePicture.h"
#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <array>
#include <string>
#include <vector>

class Tfrm_Excel;

class TRpReport2 : public TRpReport {
public:
    explicit TRpReport2(Tfrm_Excel& AOwner);

    // ---- set by the job ----
    TSQLiteTable* Rows = nullptr;         // the ratio-paper query's result, not owned
    std::array<std::string, 6> JobParams; // sParam1 to sParam6
    bool ShowReasonSections = true;
    bool ShowProofs = false;
    std::vector<std::string> ProofNumberGroup; // evidence numbers of one group of up to 30

    // ---- components ----
    TRpBand& rpbnd1;           // detail: title, group and amounts table
    TRpBand& rpsbdtl100;       // sub-detail: one reason section
    TRpBand& GroupFooterBand1; // its footer: the evidence names
    TRpBand& rpsbdtl2;         // sub-detail: one evidence picture per page
    TRpBand& PageFooterBand1;
    TEvidencePage EvidencePage; // on rpsbdtl2
    TRpLabel& rpl_EstimateGJ;
    TRpLabel& RpLabel6; // caption of the first amounts row
    TRpLabel& RpLabel7; // caption of the second
    TRpLabel& RpLabel8; // caption of the ratio row
    TRpLabel &rpl_Mcost, &rpl_Lcost, &rpl_Ecost, &rpl_Tcost;
    TRpLabel &rpl_MScost, &rpl_LScost, &rpl_EScost, &rpl_TScost;
    TRpLabel &MPERCENT, &LPERCENT, &EPERCENT, &TPERCENT;
    TRpLabel& rpl_ReasonT;
    TRpRichText& RpRichText1;
    TRpLabel& RpLabel2; // evidence names, one per line
    TRpLabel& rpl_proofimgname;
    TRpLabel& rpl_Des;
    TRpLabel& rpl_simsagong;
    TRpImage& RpImage1;
    TRpLabel& RpLabel4; // the picture's message

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void rpbnd1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void rpbnd1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void rpsbdtl100NeedData(TRpBand& Sender, bool& MoreData);
    void rpsbdtl100BeforePrint(TRpBand& Sender, bool& PrintBand);
    void rpsbdtl100AfterPrint(TRpBand& Sender, bool BandPrinted);
    void GroupFooterBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void rpsbdtl2NeedData(TRpBand& Sender, bool& MoreData);
    void rpsbdtl2BeforePrint(TRpBand& Sender, bool& PrintBand);
    void rpsbdtl2AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

    // Reason sections per paper in an edition: 4 in edition 3, 3 in edition 5, else 5.
    static int SectionCount(int editionNo);

private:
    Tfrm_Excel& FOwner;
    std::array<std::string, 6> FTitles;  // section titles 1 to 6
    std::array<std::string, 5> FReasons; // BR_REASON1 to BR_REASON5 of the current paper
    std::string FBR_NO, FBD_ESTIMATEGJ;
    int FPaperCount = 0, FSectionIndex = 0, FImageIndex = 0;
    // The listed evidence of the current paper: numbers, kinds and names.
    std::vector<std::string> FProofNumbers, FProofKinds, FProofNames;
};
