// Job 130: the permitted-quantity list of the whole bid. The road asks for the file once: a
// name without the prefix is refused and the job ends. The list is written straight from the
// query into the sheet, under a progress window of its own; a bid without permitted items gets
// the head row alone. A failure to build or save the workbook is shown in the job's own box.
#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/PermitQtyWorkbook.h"
#include "platform/ProgramFolders.h"

#include <stdexcept>

using namespace morvane::bills;

namespace {

void WritePermitQtyList(Tfrm_Excel& form, std::string& error) {
    const std::string F = PermitQtyFilePrefix;
    morvane::xls::TXLSBook& book = *form.xls_ZezaVev;
    morvane::xls::TSheet& sheet = book.Sheets()[0];
    Tfrm_Progress progress(form.Ui);
    progress.SetCaption(F + " 데이타 -> Excel 파일");
    TSQLiteTable rows = form.dm_main.BidDb->GetTable(PermitQtySql());
    progress.gg_Main.SetMaxValue(rows.Count());
    progress.edt_Message.SetText(F + " 데이타를 엑셀파일(Excel file)로 내보내고 있습니다.");

    const TBillSheetLayout layout = PermitQtySheetLayout(BillContextOf(form.Global));
    try {
        AddBillPalette(book, layout.Palette);
        const TColumnGrid noGrid;
        const TBillMarks noMarks;
        TBillSheetWriter writer(sheet, layout, noGrid, noMarks, &progress);
        writer.WriteFrame();
        for (int r = 1; !rows.Eof(); rows.Next(), ++r) {
            for (const TBillSheetColumn& c : layout.Columns) {
                const std::string text = rows.FieldAsString(c.GridCol);
                if (c.Cell == TSheetCell::Number)
                    sheet.WriteNumber(c.Col, r, BillNumber(text), c.Format);
                else
                    sheet.WriteString(c.Col, r, text, c.Format);
            }
            writer.Step();
        }
        book.Write();
        book.Clear();
    } catch (const std::exception& e) {
        error = std::string("저장도중 오류가 발생하였습니다.") + e.what();
    }
}

} // namespace

void Tfrm_Excel::ExportPermitQtyItemsWorkbook() {
    TBillExportJob road;
    road.Dialog = &sdlg_Bid;
    road.FilePrefix = PermitQtyFilePrefix;
    road.DocumentName = PermitQtyFilePrefix;
    road.NameCheck = TBillNameCheck::Refuse;
    road.ForPart = false;
    road.WriteDirect = [this](std::string& error) { WritePermitQtyList(*this, error); };
    road.ShowFailure = [this](const std::string& error) { Ui.ErrorBox(error, ApplicationTitle()); };
    RunBillExport(*this, road);
}
