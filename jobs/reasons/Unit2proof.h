// TRptproof: the evidence documents of an evidence database (job 40), one page per document:
// its name, the bid name, the review group and the picture (or its message). A4 portrait,
// design unit pixels at 96 per inch. The job sets the rows table and the job texts; the
// pictures are read from the job form's dm_main.ProofDb.
#pragma once

#include "jobs/reasons/EvidencePicture.h"
#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <array>
#include <string>

class Tfrm_Excel;

class TRptproof : public TRpReport {
public:
    explicit TRptproof(Tfrm_Excel& AOwner);

    TSQLiteTable* Rows = nullptr;         // the evidence-document query's result, not owned
    std::array<std::string, 6> JobParams; // sParam1 to sParam6

    TRpBand& rpbnd1;
    TRpBand& PageFooterBand1;
    TEvidencePage EvidencePage; // on rpbnd1
    TRpLabel& rpl_proofimgname;
    TRpLabel& rpl_Des;
    TRpLabel& rpl_simsagong;
    TRpImage& RpImage1;
    TRpLabel& RpLabel4;

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void rpbnd1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void rpbnd1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

private:
    Tfrm_Excel& FOwner;
    std::string FBR_NO, FBD_ESTIMATEGJ;
};
