// The workbook component: construction, the job form's stored setup, Write, Read and Clear.
#include "XLSBook.h"

#include "SafeFile.h"
#include "XLSReader.h"
#include "XLSText.h"
#include "XLSWriter.h"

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
        throw EXLSError("Writing Excel 5.0 (BIFF5) files is not built yet");
    default:
        throw EXLSError("Writing Excel 4.0 (BIFF4) files is not built yet");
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
    // Pictures, in-file charts and kept storages join here once the model holds them.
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
}

} // namespace morvane::xls
