// Job 161: the survey prices of a part's bill. The bills' road without the name check (any
// name is taken), with the survey texts, grid and writer.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/SurveyPriceWorkbook.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportSurveyPriceWorkbook() {
    const TBillGridLayout grid = SurveyPriceGridLayout();
    TBillExportJob road;
    road.Dialog = &sdlg_Bid;
    road.FilePrefix = "조사단가_";
    road.NameCheck = TBillNameCheck::None;
    road.DocumentName = "조사단가";
    road.ProgressCaption = "조사단가 데이타 엑셀 내보내기.";
    road.ProgressMessage = "조사단가 데이타를 정리중입니다.";
    road.Grid = &grid;
    road.Query = [this] {
        return RunBillQuery(*dm_main.BidDb, SurveyPriceSql(), sParam2, Global.PriceBasisLabel);
    };
    road.Writer = [this](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        WriteSurveyPriceSheet(g, progress, error);
    };
    RunBillExport(*this, road);
}

void Tfrm_Excel::WriteSurveyPriceSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                       std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText, SurveyPriceSheetLayout(), TBillMarks(),
                   WritePlainBillRows);
}
