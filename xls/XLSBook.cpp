// The workbook component: construction, the job form's stored setup, Write, Read and Clear.
#include "XLSBook.h"

#include "SafeFile.h"
#include "XLSReader.h"
#include "XLSText.h"
#include "XLSWriter.h"

#include <algorithm>

namespace morvane::xls {

void TOptionsDialog::SetUserName(const std::string& name) {
    std::u16string wide = Utf8ToUtf16(name);
    if (wide.size() > 255) wide.resize(255);
    FUserName = Utf16ToUtf8(wide);
}

std::unique_ptr<TXLSBook> TXLSBook::CreateJobFormComponent() {
    auto book = std::make_unique<TXLSBook>();
    // The form streams its stored setup into the constructed component: stored collections
    // replace the constructed ones, so the stored sheet is created anew (taking sequence
    // number 1) and then gets its stored name.
    book->SetVersion(TExcelVersion::xvExcel97);
    book->Formats().Reset();
    book->Sheets().RemoveAll();
    book->Sheets().Add().SetName("Sheet 1");
    book->Fonts().Reset();
    book->Workbook = TWorkbookData{};
    book->OptionsDialog = TOptionsDialog{};
    book->SetCodepage(1200);
    book->BookProtected = book->Backup = book->RefreshAll = book->WriteUnicodeStrings = false;
    book->ShowFormulas = book->IsMac = book->PreserveMacros = book->ReadOnly = false;
    book->SetFuncArgSeparator(',');
    book->StrTRUE = "TRUE";
    book->StrFALSE = "FALSE";
    book->PictureOptions = poDeleteTempFiles;
    return book;
}

void TXLSBook::SetVersion(TExcelVersion version) {
    FVersion = version;
    FMaxRecordSize = version == TExcelVersion::xvExcel97 ? 8224 : 2080;
    FSheets.SST().SetRecordSize(static_cast<uint32_t>(FMaxRecordSize));
}

TXFont& TXLSBook::Font() {
    if (FFonts.Count() == 0) throw EXLSError("No Fonts");
    return FFonts.Items(0);
}

void TXLSBook::SetFont(const TXFont& font) {
    Font().Assign(font);
}

namespace {
void BuildStream(TXLSBook& book, TXLSStream& stream) {
    switch (book.Version()) {
    case TExcelVersion::xvExcel21:
    case TExcelVersion::xvExcel30:
        throw EXLSError("Can not write Excel 2.1/3.0 files");
    case TExcelVersion::xvExcel97:
        TXLSWriter(book).WriteBiff8(stream);
        return;
    case TExcelVersion::xvExcel50:
        TXLSWriter(book).WriteBiff5(stream);
        return;
    case TExcelVersion::xvExcel40:
        TXLSWriter(book).WriteBiff4(stream);
        return;
    default:
        // A workbook of no known version (a plain file that starts with a later BOF) is
        // written as Excel 97, and is an Excel 97 workbook from then on.
        book.SetVersion(TExcelVersion::xvExcel97);
        TXLSWriter(book).WriteBiff8(stream);
        return;
    }
}
} // namespace

void TXLSBook::Write() {
    // The whole workbook stream is built before the file is touched.
    TXLSStream stream;
    BuildStream(*this, stream);
    ReplaceFile(Filename, [&](TByteSink& sink) { stream.Save(sink); });
}

void TXLSBook::WriteToBuffer(std::vector<uint8_t>& out) {
    TXLSStream stream;
    BuildStream(*this, stream);
    out.clear();
    TMemorySink sink(out);
    stream.Save(sink);
}

namespace {
// The model is emptied down to no font and no cell format: the file is their only source.
void PrepareRead(TXLSBook& book) {
    book.Clear();
    book.Sheets().ClearForRead();
    book.Fonts().Clear();
    book.Formats().ClearAll();
}
} // namespace

void TXLSBook::Read() {
    PrepareRead(*this);
    TXLSReader(*this).Read(Filename);
    if (OnAfterRead) OnAfterRead();
}

void TXLSBook::ReadFromBuffer(std::span<const uint8_t> file) {
    PrepareRead(*this);
    TXLSReader(*this).Read(file);
    if (OnAfterRead) OnAfterRead();
}

void TXLSBook::Clear() {
    // Sheet pictures first: they count their uses of the pictures.
    for (int i = 0; i < FSheets.Count(); ++i)
        FSheets.Items(i).SheetPictures.Clear();
    FPictures.Clear((PictureOptions & poDeleteTempFiles) != 0);
    FAreaNames.Clear();
    AddDefaultFormats = true;
    Palette = DefaultPalette();
    FSheets.Clear();
    FNameDefs.Clear();
    FFormulaVersion =
        FVersion == TExcelVersion::xvExcel97 ? TExcelVersion::xvExcel97 : TExcelVersion::xvExcel50;
    FFormats.Reset();
    FFonts.Reset();
    Styles.Clear();
    FInFileCharts.Clear();
    FExtraObjects.Clear();
}

int TXLSBook::NoteCount() const {
    int count = 0;
    for (int i = 0; i < FSheets.Count(); ++i)
        count += FSheets.Items(i).Notes.Count();
    return count;
}

int TXLSBook::SheetPictureCount() const {
    int count = 0;
    for (int i = 0; i < FSheets.Count(); ++i)
        count += FSheets.Items(i).SheetPictures.Count();
    return count;
}

int TXLSBook::ChartCount() const {
    int count = 0;
    for (int i = 0; i < FSheets.Count(); ++i)
        count += FSheets.Items(i).Charts.Count() + FSheets.Items(i).InFileCharts.Count();
    return count;
}

std::vector<int> TXLSBook::TabOrder() const {
    std::vector<int> charts(static_cast<size_t>(FInFileCharts.Count()));
    for (size_t i = 0; i < charts.size(); ++i)
        charts[i] = static_cast<int>(i);
    std::stable_sort(charts.begin(), charts.end(), [&](int a, int b) {
        return FInFileCharts.Items(a).TabIndex < FInFileCharts.Items(b).TabIndex;
    });
    std::vector<int> tabs;
    size_t chart = 0;
    for (int sheet = 0; sheet < FSheets.Count();) {
        if (chart < charts.size() &&
            FInFileCharts.Items(charts[chart]).TabIndex <= static_cast<int>(tabs.size()))
            tabs.push_back(-1 - charts[chart++]);
        else
            tabs.push_back(sheet++);
    }
    for (; chart < charts.size(); ++chart)
        tabs.push_back(-1 - charts[chart]);
    return tabs;
}

int TXLSBook::TabOfSheet(int sheet) const {
    if (FInFileCharts.Count() == 0) return sheet;
    const std::vector<int> tabs = TabOrder();
    for (size_t t = 0; t < tabs.size(); ++t)
        if (tabs[t] == sheet) return static_cast<int>(t);
    return -1;
}

int TXLSBook::SheetOfTab(int tab) const {
    if (FInFileCharts.Count() == 0) return tab >= 0 && tab < FSheets.Count() ? tab : -1;
    const std::vector<int> tabs = TabOrder();
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) return -1;
    return tabs[static_cast<size_t>(tab)] >= 0 ? tabs[static_cast<size_t>(tab)] : -1;
}

} // namespace morvane::xls
