// Job 162: the empty added-items template of a part, for the bidder to list new items in and
// job 163 to read back. It takes the bills' road (the name must begin with "입찰내역_", for a
// contract too, since job 163 looks for that name) but reads no bill rows: the template is the
// head row and one empty row in the coded bill's columns.
#include "app/MorvaneRun.h"
#include "jobs/bills/AddedItemsTemplate.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"

using namespace morvane::bills;

namespace {

void WriteAddedItemsTemplate(morvane::xls::TXLSBook& book, std::string& error) {
    try {
        morvane::xls::TSheet& sheet = book.Sheets()[0];
        const TBillSheetLayout layout = AddedItemsTemplateLayout();
        AddBillPalette(book, layout.Palette);
        const TColumnGrid noGrid;
        const TBillMarks noMarks;
        TBillSheetWriter writer(sheet, layout, noGrid, noMarks, nullptr);
        writer.WriteFrame();
        writer.WriteGridRow(1, 1);
        book.Write();
        book.Clear();
    } catch (const std::exception& e) {
        error = BillSaveError(e);
    } catch (...) {
        error = BillSaveErrorText;
    }
}

} // namespace

void Tfrm_Excel::ExportAddedItemsTemplate() {
    TBillExportJob road;
    road.Prefix = "입찰";
    road.Dialog = &sdlg_Bid;
    road.NameSuffix = "(양식)";
    road.WriteDirect = [this](std::string& error) { WriteAddedItemsTemplate(*xls_ZezaVev, error); };
    RunBillExport(*this, road);
}
