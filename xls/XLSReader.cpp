// The record loop of a read, its dispatch by record id, substreams and formula cells; the
// records' own layouts are read in biff/.
#include "XLSReader.h"

#include "LittleEndian.h"
#include "SharedFormula.h"
#include "XLSBook.h"
#include "biff/CellRecords.h"
#include "biff/GlobalsRecords.h"
#include "biff/NameRecords.h"
#include "biff/RecordIds.h"
#include "biff/SheetRecords.h"
#include "biff/ValidationRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace morvane::xls {

using namespace biff;

namespace {

struct THeaderFields {
    uint16_t Id = 0, Length = 0;
};

// Reads a record header; false at the very end of the stream. A partial header, or a body
// the stream cannot hold, is a record cut short.
bool NextHeader(TXLSStream& s, THeaderFields& h) {
    const uint64_t left = s.Remaining();
    if (left == 0) return false;
    if (left < 4) throw EXLSError("Record is cut short by the end of the stream");
    const uint8_t* b = s.ReadSpan(4).data();
    h.Id = Get16(b), h.Length = Get16(b + 2);
    if (h.Length > s.Remaining()) throw EXLSError("Record is cut short by the end of the stream");
    return true;
}

[[noreturn]] void RaiseReadError(int record, const char* cause) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "Error on reading record # %d\r", record);
    throw EXLSError(prefix + std::string(cause));
}

// The result field of a formula whose text result follows in a STRING record.
bool IsTextResult(const std::array<uint8_t, 8>& result) {
    return result[0] == 0 && result[6] == 0xFF && result[7] == 0xFF;
}

bool IsBof(uint16_t id) {
    return (id & 0xFF) == BofLowByte;
}

} // namespace

TXLSReader::TXLSReader(TXLSBook& book) : FBook(book), FContext{book} {}

void TXLSReader::Read(const std::string& fileName) {
    if (FBook.PreserveMacros) FStream.SetExtraObjects(&FBook.ExtraObjects());
    Run(FStream.OpenRead(fileName));
}

void TXLSReader::Read(std::span<const uint8_t> file) {
    if (FBook.PreserveMacros) FStream.SetExtraObjects(&FBook.ExtraObjects());
    Run(FStream.OpenRead(file));
}

void TXLSReader::Run(TExcelVersion version) {
    version = VersionOfFirstBof(version);
    FBook.AddDefaultFormats = false;
    FBook.SetVersion(version);
    FBook.SetFormulaVersion(version);
    FContext.Version = version;
    ReadFirstBof();
    Progress(0);
    try {
        const auto size = static_cast<double>(FStream.StreamSize());
        const size_t maxRecord = static_cast<size_t>(FBook.MaxRecordSize());
        THeaderFields h;
        for (;;) {
            if (FStream.Remaining() == 0) break;
            ++FRecordCount;
            if (!NextHeader(FStream, h)) break;
            const auto body = FStream.ReadSpan(h.Length);
            if (h.Length > maxRecord) continue; // no record of the version is that long
            if (FRecordCount % 100 == 0)
                Progress(static_cast<int>(std::lround(FStream.Position() / size * 100)));
            if (!Handle(TRecordView(h.Id, body))) break;
        }
    } catch (const std::exception& e) {
        RaiseReadError(FRecordCount, e.what());
    }
    ApplyPrintTitles(FBook);
    // A BIFF2 file has no cell formats the model reads: the built-in ones stand in, so the
    // model written in another version still names XF records that exist.
    if (FBook.Formats().Count() == 0) FBook.AddDefaultFormats = true;
    Progress(100);
}

TExcelVersion TXLSReader::VersionOfFirstBof(TExcelVersion byContainer) {
    // The stream's name only suggests the version: writers put BIFF8 records into a "Book"
    // stream and BIFF5 ones into "Workbook". The first BOF's version word is what the
    // records themselves follow (record size limit, strings, the shared-string table).
    if (byContainer != TExcelVersion::xvExcel97 && byContainer != TExcelVersion::xvExcel50) return byContainer;
    uint8_t b[6];
    const uint64_t start = FStream.Position();
    const size_t got = FStream.Read(b, sizeof b);
    FStream.Seek(static_cast<int64_t>(start), TXLSStream::TSeekOrigin::Start);
    if (got < sizeof b || Get16(b) != rBOF || Get16(b + 2) < 2) return byContainer;
    const uint16_t version = Get16(b + 4);
    if (version == 0x0600) return TExcelVersion::xvExcel97;
    if (version == 0x0500) return TExcelVersion::xvExcel50;
    return byContainer;
}

void TXLSReader::ReadFirstBof() {
    uint8_t b[4];
    if (FStream.ReadHeader(b) < 4 || !IsBof(Get16(b))) throw EXLSError("BOF is missing in file");
    const uint16_t length = Get16(b + 2);
    if (length > 256) throw EXLSError("Invalid BOF size");
    const TRecordView bof(Get16(b), FStream.ReadSpan(length));
    if (bof.Has(2, 2) && bof.Word(2) == BofWorksheet) FCurrentSheet = 0;
    FBook.IsMac = FContext.Biff8() && bof.Has(8, 4) && (bof.DWord(8) & 0x10);
}

void TXLSReader::Progress(int percent) {
    if (FBook.OnProgress) FBook.OnProgress(percent);
}

TSheet* TXLSReader::Sheet() {
    if (FCurrentSheet < 0 || FCurrentSheet >= FBook.Sheets().Count()) return nullptr;
    if (!FSheet || FSheetIndex != FCurrentSheet) {
        FSheet = &FBook.Sheets().Items(FCurrentSheet);
        FSheetIndex = FCurrentSheet;
    }
    return FSheet;
}

bool TXLSReader::Handle(const TRecordView& r) {
    const uint16_t id = r.Id();
    // The cells of a sheet are most of any file: they go first.
    switch (id) {
    case rLABELSST:
    case rNUMBER:
    case rRK:
    case rMULRK:
    case rBLANK:
    case rMULBLANK:
        if (TSheet* sheet = Sheet()) ReadCellRecord(r, FContext, *sheet);
        return true;
    default:
        break;
    }
    if (IsBof(id)) {
        BeginSubstream(r);
        return true;
    }
    TXLSBook& b = FBook;
    // Records of the workbook.
    switch (id) {
    case rEOF:
        return EndSubstream();
    case rFILEPASS:
        throw EXLSError("File is password protected");
    case rSST:
        ReadSST(static_cast<uint16_t>(r.Size()));
        return true;
    case rFONT:
    case rFONT3:
        ReadFont(r, FContext);
        return true;
    case rFORMAT:
        ReadFormat(r, FContext);
        return true;
    case rXF:
    case rXF3:
    case rXF4:
        ReadXF(r, FContext);
        return true;
    case rSTYLE:
        ReadStyle(r, FContext);
        return true;
    case rPALETTE:
        ReadPalette(r, FContext);
        return true;
    case rWRITEACCESS:
        ReadWriteAccess(r, FContext);
        return true;
    case rWINDOW1:
        ReadWindow1(r, FContext);
        return true;
    case rBOUNDSHEET:
        if (FBoundSheetNames.size() >= 0xFFFF) throw EXLSError("Too many sheets");
        FBoundSheetNames.push_back(ReadBoundSheetName(r, FContext));
        return true;
    case rCODEPAGE:
        b.SetCodepage(r.Word(0));
        FContext.Codepage = b.Codepage();
        return true;
    case rCALCMODE: {
        const uint16_t mode = r.Word(0);
        if (mode == 0) b.OptionsDialog.CalcMode = TCalcMode::cmManual;
        if (mode == 1) b.OptionsDialog.CalcMode = TCalcMode::cmAutomatic;
        if (mode == 0xFFFF) b.OptionsDialog.CalcMode = TCalcMode::cmAutoExTables;
        return true;
    }
    case rPRECISION:
        b.OptionsDialog.PrecisionAsDisplayed = (r.Word(0) ^ 1) != 0;
        return true;
    case rWINDOWPROTECT:
        b.BookProtected = r.Word(0) != 0;
        return true;
    case rDATEMODE:
        b.Date1904 = r.Word(0) == 1;
        return true;
    case rBACKUP:
        b.Backup = r.Word(0) != 0;
        return true;
    case rFILESHARING:
        b.ReadOnly = r.Word(0) == 1;
        return true;
    case rSAVERECALC:
        b.SaveRecalc = r.Byte(0) != 0;
        return true;
    case rCOUNTRY:
        b.CountryDefault = r.Word(0);
        b.CountryWinIni = r.Word(2);
        return true;
    case rHIDEOBJ: {
        const uint16_t value = r.Word(0);
        if (value <= 2) b.OptionsDialog.ShowObjects = static_cast<TShowObjects>(value);
        return true;
    }
    case rBOOKBOOL:
        b.OptionsDialog.SaveExtLinkVal = r.Word(0) != 0;
        return true;
    case rPROT4REV:
        b.ProtectRevisions = r.Byte(0) != 0;
        return true;
    case rREFRESHALL:
        b.RefreshAll = r.Word(0) != 0;
        return true;
    case rSUPBOOK:
    case rEXTERNNAME:
    case rEXTERNSHEET:
    case rEXTERNCOUNT:
    case rNAME:
        // The name table is read from BIFF8 files only; older ones keep their tokens as they are.
        if (FContext.Biff8()) ReadNameRecord(r);
        return true;
    case rMSODRAWINGGROUP:
        if (FContext.Biff8()) ReadDrawingGroup(r);
        return true;
    default:
        break;
    }

    // Records of a sheet; outside a worksheet they have nowhere to go.
    TSheet* sheet = Sheet();
    if (!sheet) return true;
    TSheet& s = *sheet;
    TPrintSettings& print = s.PrintSettings;
    const auto flag = [](auto& options, auto bit, bool on) {
        options =
            static_cast<std::remove_reference_t<decltype(options)>>(on ? (options | bit) : (options & ~bit));
    };
    switch (id) {
    case rDIMENSIONS2:
        // 0x0000 is DIMENSIONS in the oldest versions only; in a BIFF5 or BIFF8 sheet it
        // names nothing (some writers leave empty ones) and is passed over.
        if (FContext.Version < TExcelVersion::xvExcel50) ReadDimensions(r, FContext, s);
        break;
    case rDIMENSIONS:
        ReadDimensions(r, FContext, s);
        break;
    case rBLANK:
    case rNUMBER:
    case rRK:
    case rRK3:
    case rMULRK:
    case rMULBLANK:
    case rLABEL:
    case rRSTRING:
    case rLABELSST:
    case rBOOLERR:
    case rBLANK2:
    case rINTEGER2:
    case rNUMBER2:
    case rLABEL2:
    case rBOOLERR2:
        ReadCellRecord(r, FContext, s);
        break;
    case rFORMULA:
    case rFORMULA3:
    case rFORMULA4:
        ReadFormula(r);
        break;
    case rCALCCOUNT:
        s.CalcCount = r.Word(0);
        break;
    case rREFMODE:
        flag(s.Options, soR1C1Mode, r.Byte(0) == 0);
        break;
    case rDELTA:
        s.Delta = r.Double(0);
        break;
    case rITERATION:
        flag(s.Options, soIteration, r.Byte(0) != 0);
        break;
    case rHEADER:
    case rFOOTER:
        ReadHeaderFooter(r, FContext, s);
        break;
    case rVERTICALPAGEBREAKS:
    case rHORIZONTALPAGEBREAKS:
        ReadPagebreaks(r, FContext, s);
        break;
    case rLEFTMARGIN:
        print.MarginLeft = r.Double(0);
        break;
    case rRIGHTMARGIN:
        print.MarginRight = r.Double(0);
        break;
    case rTOPMARGIN:
        print.MarginTop = r.Double(0);
        break;
    case rBOTTOMMARGIN:
        print.MarginBottom = r.Double(0);
        break;
    case rPRINTHEADERS:
        flag(print.Options, psoRowColHeading, r.Byte(0) != 0);
        break;
    case rPRINTGRIDLINES:
        flag(print.Options, psoGridlines, r.Byte(0) != 0);
        break;
    case rHCENTER:
        flag(print.Options, psoHorizCenter, r.Word(0) != 0);
        break;
    case rVCENTER:
        flag(print.Options, psoVertCenter, r.Byte(0) != 0);
        break;
    case rPANE:
        ReadPane(r, s);
        break;
    case rDEFCOLWIDTH:
        s.DefaultColWidth = r.Word(0);
        break;
    case rCOLINFO:
        ReadColInfo(r, s);
        break;
    case rGUTS:
        for (int i = 0; i < 4; ++i)
            s.Guts[i] = r.Word(2 * i);
        break;
    case rWSBOOL:
        ReadWsBool(r, s);
        break;
    case rGRIDSET:
        s.GridSet = r.Word(0);
        break;
    case rSCL:
        ReadScl(r, s);
        break;
    case rSETUP:
        ReadSetup(r, s);
        break;
    case rMERGEDCELLS:
        ReadMergedCells(r, s);
        break;
    case rHLINK:
        if (FContext.Biff8()) ReadHyperlink(r, s);
        break;
    case rROW:
        ReadRow(r, FContext, s);
        break;
    case rDEFAULTROWHEIGHT:
        s.DefaultRowHeight = r.Word(2);
        break;
    case rWINDOW2:
        ReadWindow2(r, FContext, s);
        break;
    case rMSODRAWING:
        if (FContext.Biff8()) ReadDrawing(r, s);
        break;
    case rOBJ:
        if (FContext.Biff8()) ReadObject(r, s);
        break;
    case rNOTE:
        if (FContext.Biff8()) ReadNote(r, s);
        break;
    case rDVAL: {
        // Its DV records follow it; a record of another kind ends the list early.
        const uint32_t count = r.DWord(14);
        for (uint32_t i = 0; i < count; ++i) {
            const auto dv = ReadOwnRecord({rDV});
            if (!dv) break;
            ReadValidation(*dv, s);
        }
        break;
    }
    default:
        // Records that belong to another record (CONTINUE, STRING, SHRFMLA, ARRAY, DV, TXO)
        // are read by it or passed over here, as are drawing records of older versions.
        break;
    }
    return true;
}

void TXLSReader::BeginSubstream(const TRecordView& bof) {
    const uint16_t type = bof.Word(2);
    if (type == BofChart) {
        ReadChartSubstream();
        return;
    }
    if (type == BofWorksheet) FInWorksheet = true;
    ++FSheetNameIndex;
    ++FCurrentSheet;
    if (FCurrentSheet > 0) {
        const size_t listed = std::max<size_t>(1, FBoundSheetNames.size());
        if (static_cast<size_t>(FCurrentSheet) >= listed)
            throw EXLSError("Sheet substream without a BOUNDSHEET record");
        FBook.Sheets().Add();
    }
    if (static_cast<size_t>(FSheetNameIndex) < FBoundSheetNames.size())
        FBook.Sheets().Items(FCurrentSheet).SetName(FBoundSheetNames[FSheetNameIndex]);
}

bool TXLSReader::EndSubstream() {
    FInWorksheet = false;
    FSharedFormulas.clear();
    FSharedAnchors.clear();
    return static_cast<int64_t>(FBoundSheetNames.size()) > FSheetNameIndex + 1;
}

void TXLSReader::ReadNameRecord(const TRecordView& r) {
    switch (r.Id()) {
    case rSUPBOOK: {
        // A long list of sheet names goes on in CONTINUE records.
        TContinuedBody body(r.Id(), ContinuedParts(r));
        ReadSupBook(body, FContext);
        break;
    }
    case rEXTERNNAME:
        ReadExternName(r, FContext);
        break;
    case rEXTERNCOUNT:
        FBook.NameDefs().ExternCount = r.Word(0);
        break;
    case rEXTERNSHEET: {
        // A long list goes on in CONTINUE records.
        std::vector<uint8_t> body(r.Body().begin(), r.Body().end());
        while (const auto more = ReadOwnRecord({rCONTINUE}))
            body.insert(body.end(), more->Body().begin(), more->Body().end());
        ReadExternSheet(body, FContext);
        break;
    }
    default:
        ReadName(r, FContext);
        break;
    }
}

void TXLSReader::ReadSST(uint16_t length) {
    FStream.Seek(-(4 + static_cast<int64_t>(length)), TXLSStream::TSeekOrigin::Current);
    FBook.Sheets().SST().Read(FStream);
}

std::vector<std::span<const uint8_t>> TXLSReader::ContinuedParts(const TRecordView& r) {
    std::vector<std::span<const uint8_t>> parts{r.Body()};
    while (const auto more = ReadOwnRecord({rCONTINUE}))
        parts.push_back(more->Body());
    return parts;
}

std::optional<TRecordView> TXLSReader::ReadOwnRecord(std::initializer_list<uint16_t> ids) {
    const uint64_t start = FStream.Position();
    THeaderFields h;
    if (NextHeader(FStream, h) && std::find(ids.begin(), ids.end(), h.Id) != ids.end() &&
        h.Length <= static_cast<uint32_t>(FBook.MaxRecordSize()))
        return TRecordView(h.Id, FStream.ReadSpan(h.Length));
    FStream.Seek(static_cast<int64_t>(start), TXLSStream::TSeekOrigin::Start);
    return std::nullopt;
}

void TXLSReader::ReadFormula(const TRecordView& r) {
    TSheet& sheet = *Sheet();
    const uint16_t row = r.Word(0);
    std::array<uint8_t, 8> result{};
    if (r.Id() == rFORMULA && FContext.Version <= TExcelVersion::xvExcel21) {
        // BIFF2: cell attributes instead of a format; token length in one byte.
        const uint8_t col = static_cast<uint8_t>(r.Word(2));
        const auto bytes = r.Bytes(7, 8);
        std::copy(bytes.begin(), bytes.end(), result.begin());
        const auto tokens = r.Bytes(17, r.Byte(16));
        StoreFormulaResult(sheet, col, row, -1, {tokens.begin(), tokens.end()}, {}, result, false);
        return;
    }
    const uint16_t col = r.Word(2), xf = r.Word(4);
    const auto bytes = r.Bytes(6, 8);
    std::copy(bytes.begin(), bytes.end(), result.begin());
    // The file's version, not the record's id, gives the layout: some writers put the older
    // ids into BIFF5 and BIFF8 sheets with the BIFF5/BIFF8 layout.
    if (r.Id() != rFORMULA && FContext.Version < TExcelVersion::xvExcel50) {
        // BIFF3 and BIFF4: a number formula first, replaced when the result is of another kind.
        const auto t = r.Bytes(18, r.Word(16));
        std::vector<uint8_t> tokens(t.begin(), t.end());
        const auto e = r.Rest(18 + t.size());
        std::vector<uint8_t> extra(e.begin(), e.end());
        if (InSheetColumns(col)) {
            double value;
            std::memcpy(&value, result.data(), 8);
            sheet.WriteNumberFormula(col, row, xf, tokens, value, extra);
        }
        StoreFormulaResult(sheet, col, row, xf, std::move(tokens), std::move(extra), result, true);
        return;
    }
    const uint16_t options = r.Word(14);
    const auto t = r.Bytes(22, r.Word(20));
    std::vector<uint8_t> tokens(t.begin(), t.end());
    const auto e = r.Rest(22 + t.size());
    std::vector<uint8_t> extra(e.begin(), e.end());
    if (!tokens.empty() && tokens[0] == 0x01) {
        if (options & 0x0008) {
            // A shared formula: its SHRFMLA may follow the first cell of its range.
            if (const auto shr = ReadOwnRecord({rSHRFMLA, rSHRFMLA5})) {
                const auto shared = shr->Bytes(10, shr->Word(8));
                const auto sharedExtra = shr->Rest(10 + shared.size());
                FSharedFormulas.push_back({shr->Word(0), shr->Word(2), shr->Byte(4), shr->Byte(5),
                                           std::vector<uint8_t>(shared.begin(), shared.end()),
                                           std::vector<uint8_t>(sharedExtra.begin(), sharedExtra.end())});
                FSharedAnchors.emplace(CellKey(shr->Byte(4), shr->Word(0)), FSharedFormulas.size() - 1);
            }
            if (const TSharedFormula* f = FindSharedFormula(tokens, row, col)) {
                std::vector<uint8_t> own = f->Tokens;
                try {
                    ConvertSharedFormula(FContext.Biff8(), own, row, col);
                    tokens = std::move(own);
                    extra = f->Extra;
                } catch (const EXLSError&) {
                    // The cell keeps its reference to the shared tokens.
                }
            }
        } else if (const auto array = ReadOwnRecord({rARRAY})) {
            // A text result follows the ARRAY record in a STRING record of its own.
            std::string text;
            if (IsTextResult(result))
                if (auto s = ReadStringResult()) text = std::move(*s);
            if (InSheetColumns(col)) {
                const auto body = array->Body();
                sheet.WriteArrayFormula(col, row, xf, std::move(tokens), {body.begin(), body.end()}, result,
                                        std::move(text));
            }
            return;
        }
    }
    StoreFormulaResult(sheet, col, row, xf, std::move(tokens), std::move(extra), result, false);
}

const TXLSReader::TSharedFormula* TXLSReader::FindSharedFormula(const std::vector<uint8_t>& exp, uint16_t row,
                                                                uint16_t col) const {
    const auto holds = [&](const TSharedFormula& f) {
        return row >= f.FirstRow && row <= f.LastRow && col >= f.FirstCol && col <= f.LastCol;
    };
    // The reference token names the first cell of its range, where the SHRFMLA was met.
    const size_t colBytes = FContext.Biff8() ? 2 : 1;
    if (exp.size() >= 3 + colBytes) {
        const uint16_t anchorCol = colBytes == 2 ? Get16(&exp[3]) : exp[3];
        const auto found = FSharedAnchors.find(CellKey(anchorCol & 0xFF, Get16(&exp[1])));
        if (found != FSharedAnchors.end() && holds(FSharedFormulas[found->second]))
            return &FSharedFormulas[found->second];
    }
    // Otherwise the first range that holds the cell; a damaged file with a great many shared
    // formulas is not searched cell by cell, so reading never turns quadratic.
    if (FSharedFormulas.size() > 256) return nullptr;
    for (const TSharedFormula& f : FSharedFormulas)
        if (holds(f)) return &f;
    return nullptr;
}

void TXLSReader::StoreFormulaResult(TSheet& sheet, uint16_t col, uint16_t row, int xf,
                                    std::vector<uint8_t> tokens, std::vector<uint8_t> extra,
                                    const std::array<uint8_t, 8>& result, bool replacesNumber) {
    const bool inSheet = InSheetColumns(col);
    if (result[0] < 4 && result[6] == 0xFF && result[7] == 0xFF) {
        switch (result[0]) {
        case 0:
            // The text follows in a STRING record; without one there is no cell.
            if (const auto text = ReadStringResult(); text && inSheet)
                sheet.WriteStringFormula(col, row, xf, std::move(tokens), *text, std::move(extra));
            break;
        case 1:
            if (inSheet)
                sheet.WriteBooleanFormula(col, row, xf, std::move(tokens), result[2], std::move(extra));
            break;
        case 2:
            if (inSheet)
                sheet.WriteErrorFormula(col, row, xf, std::move(tokens), result[2], std::move(extra));
            break;
        default:
            if (inSheet) sheet.WriteStringFormula(col, row, xf, std::move(tokens), "", std::move(extra));
            break;
        }
        return;
    }
    if (replacesNumber || tokens.empty() || !inSheet) return;
    double value;
    std::memcpy(&value, result.data(), 8);
    sheet.WriteNumberFormula(col, row, xf, std::move(tokens), value, std::move(extra));
}

std::optional<std::string> TXLSReader::ReadStringResult() {
    const uint64_t start = FStream.Position();
    // The records of the formula's own range (a shared formula, an array formula, a data
    // table) may stand between the cell and its text; they are passed over.
    for (int i = 0; i < 3 && ReadOwnRecord({rSHRFMLA, rSHRFMLA5, rARRAY, rTABLE}); ++i) {
    }
    if (const auto s = ReadOwnRecord({rSTRING, rSTRING2})) {
        if (s->Id() == rSTRING2) return FContext.Text8(s->Bytes(1, s->Byte(0)));
        // A long text runs on into CONTINUE records.
        TContinuedBody body(s->Id(), ContinuedParts(*s));
        const uint16_t count = body.Word();
        return body.String(FContext, count);
    }
    FStream.Seek(static_cast<int64_t>(start), TXLSStream::TSeekOrigin::Start);
    return std::nullopt;
}

} // namespace morvane::xls
