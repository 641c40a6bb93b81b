// The job table: job number (and for a few numbers the edition) -> job operation.
#include "app/MorvaneRun.h"

// Runs one job chosen by number. The edition number, read once, picks among variants for jobs 8,
// 9, 92, 125, 126 and 128. A number with no case shows a message and runs nothing.
void Tfrm_Excel::RunJob(int job) {
    // FormShow sets Global.EditionNo only when the command line carried an edition code, so
    // without one this is whatever Global held before.
    const int ed = Global.EditionNo;
    switch (job) {
    case 1:
        ExportBidBillWorkbookGroupPermit();
        break;
    case 2:
        ImportBidBillWorkbookGroupPermit();
        break;
    // Jobs 3 and 4 get sParam2 passed in, and FormShow empties it when the host sent "0". A job
    // such as 33 reads sParam2 from the form itself.
    case 3:
        ExportUnitPriceBreakdown(sParam2);
        break;
    case 4:
        ImportUnitPriceBreakdown(sParam2);
        break;
    case 5:
        PrintBidInfoSheet();
        break;
    case 6:
        PrintBidDetailStatementOrg101();
        break;
    case 7:
        PrintAmountCover();
        break;
    case 8:
        // Editions 10, 11 and 13 have their own grand summary; every other edition uses
        // PrintGrandSummary.
        if (ed == 10)
            PrintGrandSummaryEd10();
        else if (ed == 11)
            PrintGrandSummaryEd11();
        else if (ed == 13)
            PrintGrandSummaryEd13();
        else
            PrintGrandSummary();
        break;
    case 9:
        // The same three editions split off here, for the work-type summary.
        if (ed == 10)
            PrintWorkTypeSummaryEd10();
        else if (ed == 11)
            PrintWorkTypeSummaryEd11();
        else if (ed == 13)
            PrintWorkTypeSummaryEd13();
        else
            PrintWorkTypeSummary();
        break;
    // Nineteen numbers share one call with no argument: 10 to 18, 20 to 22 and 54 to 60. The
    // callee can tell which one was asked only from form state such as JobNo, which FormShow sets
    // before calling here.
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
        PrintReasonDocuments();
        break;
    // 19 falls inside that run of numbers but goes to the cost account instead.
    case 19:
        PrintCostAccount();
        break;
    case 23:
        ExportReasonPapersWithBreakdowns();
        break;
    // There is no case 24, so it reaches the default message.
    case 25:
        SaveProofImages();
        break;
    case 26:
        PrintDesignChangeDetail();
        break;
    case 27:
        PrintQtyChangeReasons();
        break;
    case 28:
        ExportReviewGroupAmounts();
        break;
    case 29:
        ExportMajorMaterials();
        break;
    case 30:
        ExportPerformancePriceViolations();
        break;
    case 31:
        ExportPerformancePriceList();
        break;
    // Job 33 shows no message on failure. It reports through ResultCode 1, both for a failed
    // download and for a file it could not write.
    case 33:
        FetchNotices();
        break;
    case 35:
        ExportUnitPriceViolations();
        break;
    case 36:
        ExportReviewReasonItems();
        break;
    // 37 to 39, 41, 42 and 48 share one call; 40, inside that run, prints the proof documents.
    case 37:
    case 38:
    case 39:
    case 41:
    case 42:
    case 48:
        PrintReasonPapersWithRatios();
        break;
    case 40:
        PrintProofDocuments();
        break;
    case 43:
        PrintAddedItems();
        break;
    case 44:
        PrintBidDetailStatement();
        break;
    case 45:
        PrintQtyChangeReasonsByQty();
        break;
    case 46:
        PrintQtyChangeReasonsNoGroupColumn();
        break;
    // 50 and 51 pair an import with an export of the adequacy workbook, listed import first,
    // unlike the pair at 1 and 2.
    case 50:
        ImportBidBillWorkbookAdequacy();
        break;
    case 51:
        ExportBidBillWorkbookAdequacy();
        break;
    case 52:
        ExportQtyViolations();
        break;
    case 53:
        PrintQtyIncreases();
        break;
    // 61 and 62 print the same list.
    case 61:
    case 62:
        PrintProofInfoList();
        break;
    case 70:
        ExportNegotiationRates();
        break;
    case 71:
        ExportReasonPaperList();
        break;
    case 72:
        ExportAddedItems();
        break;
    case 73:
        ExportQtyChangeReasonsWithReviewGroup();
        break;
    case 75:
        PrintBidDetailStatementBasic();
        break;
    case 76:
        PrintCostStatement();
        break;
    case 84:
        ExportProofList();
        break;
    case 85:
        ImportProofList();
        break;
    case 86:
        ExportReviewGroups();
        break;
    case 87:
        PrintPartnerDetailStatementBasic();
        break;
    case 88:
        ExportSubcontractMajorMaterials();
        break;
    case 89:
        ImportPartnerBillWorkbookAdequacy();
        break;
    case 90:
        ExportPartnerBillWorkbookAdequacy();
        break;
    case 91:
        PrintBidInfoSheetNoReviewMethod();
        break;
    case 92:
        // Only edition 1 has its own part amount cover.
        if (ed == 1)
            PrintPartAmountCoverEd1();
        else
            PrintPartAmountCover();
        break;
    case 93:
        ExportProofFileList();
        break;
    case 94:
        SaveReviewGroupsToFixedFolder();
        break;
    // 95 and 160 reach the same export; 160 is the only number above 95 that repeats another
    // case's call.
    case 95:
    case 160:
        ExportBidBillWorkbook();
        break;
    case 96:
        ImportBidBillWorkbook();
        break;
    case 97:
        ExportSubcontractDetailByEdition();
        break;
    case 98:
        ImportSubcontractDetailByEdition();
        break;
    case 99:
        PrintSubcontractPlan();
        break;
    case 100:
        ExportConstructionRecords();
        break;
    case 101:
        ImportConstructionRecords();
        break;
    case 102:
        ExportSitePersonnel();
        break;
    case 103:
        ImportSitePersonnel();
        break;
    case 104:
        ExportSameWorkSales();
        break;
    case 105:
        ImportSameWorkSales();
        break;
    case 106:
        ExportIndustrySales();
        break;
    case 107:
        ImportIndustrySales();
        break;
    case 108:
        ExportMarketPriceViolations();
        break;
    case 109:
        ExportMarketPriceList();
        break;
    case 110:
        ExportBelowMarketPriceItems();
        break;
    case 111:
        ImportSubcontractDetailWithFloors();
        break;
    case 112:
        ExportSubcontractDetailLME();
        break;
    case 113:
        ExportCodedBidBillWorkbook();
        break;
    case 114:
        ImportCodedBidBillWorkbook();
        break;
    case 115:
        ImportSubcontractDetailLME();
        break;
    case 116:
        PrintSubcontractManagementPlan();
        break;
    case 118:
        PrintDesignChangeDetailByQty();
        break;
    case 119:
        ExportSubcontractDetailUnified();
        break;
    case 120:
        ImportSubcontractDetailUnified();
        break;
    case 121:
        ExportQtyChangeReasons();
        break;
    case 122:
        PrintDesignChangeDetailByQtyEdition();
        break;
    case 123:
        PrintChangedBidDetailStatement();
        break;
    case 124:
        PrintQtyChangeReasonsNoExclusionMark();
        break;
    case 125:
        // Editions 1 and 2 have their own subcontract bill export; any other edition takes the
        // common one.
        if (ed == 1)
            ExportIndustrySubcontractBillEd1();
        else if (ed == 2)
            ExportIndustrySubcontractBillEd2();
        else
            ExportIndustrySubcontractBillOtherEd();
        break;
    case 126:
        // The import splits exactly as export 125 does: edition 1, edition 2, then the rest.
        if (ed == 1)
            ImportIndustrySubcontractBillEd1();
        else if (ed == 2)
            ImportIndustrySubcontractBillEd2();
        else
            ImportIndustrySubcontractBillOtherEd();
        break;
    case 127:
        PrintIndustrySubcontractBill();
        break;
    case 128:
        if (ed == 1)
            PrintIndustrySubcontractPlanEd1();
        else if (ed == 2 || ed == 3 || ed == 4 || ed == 6 || ed == 8 || ed == 9 || ed == 10)
            PrintIndustrySubcontractPlanSubOnly();
        else
            PrintIndustrySubcontractPlan();
        break;
    case 129:
        PrintSubcontractCostCalc();
        break;
    case 130:
        ExportPermitQtyItemsWorkbook();
        break;
    case 131:
        PrintSubcontractCostCalcWithSurvey();
        break;
    case 132:
        ExportCodedBidBillWorkbookEd6();
        break;
    case 133:
        ExportCodedBidBillWorkbookEd4();
        break;
    case 134:
        ExportSubcontractCostCalc();
        break;
    case 135:
        ImportSubcontractCostCalc();
        break;
    case 136:
        ExportPartnerBillWorkbook();
        break;
    case 137:
        ImportPartnerBillWorkbook();
        break;
    case 138:
        ExportSubcontractCostCalcSubOnly();
        break;
    case 139:
        ExportPartnerBillWorkbookWithIndustry();
        break;
    case 140:
        ImportPartnerBillWorkbookWithIndustry();
        break;
    case 141:
        PrintPartnerDetailStatement();
        break;
    case 142:
        // FormShow loads the bid header before every job but this one, so this job runs without
        // LoadBidInfo having filled Global in this run.
        StoreBidderRegNo();
        break;
    case 144:
        ExportRevisableBillWorkbook();
        break;
    case 145:
        ImportRevisableBillWorkbook();
        break;
    case 146:
        PrintRevisableBidDetailStatement();
        break;
    case 147:
        PrintRevisableQtyChangeReasons();
        break;
    case 148:
        ExportRevisableQtyChangeReasons();
        break;
    case 149:
        ExportPermitQtyItemTypesWorkbook();
        break;
    case 150:
        ExportRevisableIndustrySubcontractBill();
        break;
    case 151:
        ImportRevisableIndustrySubcontractBill();
        break;
    case 152:
        PrintRevisableIndustrySubcontractBill();
        break;
    case 153:
        PrintRevisableSubcontractCostCalc();
        break;
    case 154:
        PrintRevisableIndustrySubcontractPlan();
        break;
    case 155:
        PrintWorkTypeSummaryRevisable();
        break;
    case 156:
        PrintGrandSummaryRevisable();
        break;
    case 157:
        PrintAmountCoverRevisable();
        break;
    case 158:
        ExportPartnerBidBillWorkbook();
        break;
    case 159:
        ImportPartnerBidBillWorkbook();
        break;
    case 161:
        ExportSurveyPriceWorkbook();
        break;
    case 162:
        ExportAddedItemsTemplate();
        break;
    case 163:
        ImportAddedItemsTemplate();
        break;
    case 180:
        // No operation and no message; ResultCode stays at whatever FormCreate or earlier steps
        // left.
        break; // the host asks the program to end without a job
    default:
        // Reached by every number without a case: 0, negatives, and the gaps 24, 32, 34, 47, 49,
        // 63 to 69, 74, 77 to 83, 117, 143 and 164 to 179. Anything above 180 lands here too, and
        // the message leaves ResultCode alone.
        Ui.ShowMessage("보고서를 선택하지 않았습니다!!!");
        break;
    }
}
