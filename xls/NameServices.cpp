// The workbook's services to the formula layer: what decoded formulas show for names and
// sheets, and what the encoder looks up or adds (names, sheets, external references).
// Name indexes are those of the written name table: the name table's own names first, then
// the names added through the API in their order.
#include "XLSBook.h"

#include "LittleEndian.h"
#include "XLSText.h"
#include "formula/EncodeFormula.h"

#include <cstring>

namespace morvane::xls {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// A sheet name as a formula shows it: in single quotes unless it reads back as a name.
bool NeedsQuotes(const std::string& name) {
    if (name.empty() || IsDigitChar(name[0])) return true;
    for (char c : name)
        if (!(IsAsciiLetter(c) || IsDigitChar(c) || c == '_' || static_cast<uint8_t>(c) >= 0x80)) return true;
    // Letters then digits would read as a cell reference.
    size_t i = 0;
    while (i < name.size() && IsAsciiLetter(name[i]))
        ++i;
    if (i > 0 && i <= 3 && i < name.size()) {
        size_t j = i;
        while (j < name.size() && IsDigitChar(name[j]))
            ++j;
        if (j == name.size()) return true;
    }
    return false;
}

std::string SheetPrefix(const std::string& first, const std::string* last) {
    std::string text = last ? first + ":" + *last : first;
    if (NeedsQuotes(first) || (last && NeedsQuotes(*last))) text = "'" + text + "'";
    return text + "!";
}

// Bytes 1 to 8 are the path codes of an encoded path (drive, folder, parent folder...): a
// path or DDE topic given as text may not hold them.
bool HasPathCodes(const std::string& text) {
    for (char c : text)
        if (c >= '\x01' && c <= '\x08') return true;
    return false;
}

// The name indexes of tokens past a name table position move by delta: -1 after the name at
// position (0-based) is removed, +1 for those at or after position when one is inserted.
void ShiftNames(TExcelVersion version, std::vector<uint8_t>& tokens, size_t from, int position, int delta) {
    const std::span<const uint8_t> view(tokens);
    const int first = delta < 0 ? position + 2 : position + 1; // 1-based: the first index that moves
    for (size_t pos = from; pos < tokens.size();) {
        const size_t size = FormulaTokenSize(version, view, pos);
        if (size == 0) return;
        const uint8_t id = tokens[pos];
        if (id >= 0x20 && id < 0x80 && ((id & 0x1F) | 0x20) == 0x23 && version >= TExcelVersion::xvExcel50) {
            const uint16_t index = Get16(&tokens[pos + 1]);
            if (index >= first) Put16(&tokens[pos + 1], static_cast<uint16_t>(index + delta));
        }
        pos += size;
    }
}

} // namespace

class TXLSBook::TNameServices final : public TNameResolver, public TFormulaLookups {
public:
    explicit TNameServices(TXLSBook& book) : B(book), Encoder(this) {}

    std::string ReferenceText(int kind, int index, int nameIndex) const override {
        const TNameDefs& defs = B.FNameDefs;
        const int defCount = static_cast<int>(defs.WorkbookNames().size());
        // Sheet numbers of references count the sheet tabs, chart sheets among them.
        const auto tabName = [&](int tab) -> const std::string* {
            if (B.FInFileCharts.Count() == 0) {
                if (tab < 0 || tab >= B.FSheets.Count()) return nullptr;
                Scratch = B.FSheets.Items(tab).Name();
                return &Scratch;
            }
            const std::vector<int> tabs = B.TabOrder();
            if (tab < 0 || tab >= static_cast<int>(tabs.size())) return nullptr;
            const int at = tabs[static_cast<size_t>(tab)];
            Scratch = at >= 0 ? B.FSheets.Items(at).Name()
                              : MarkedToUtf8(B.FInFileCharts.Items(-1 - at).MarkedName);
            return &Scratch;
        };
        if (kind == 3) {
            const std::string* name = tabName(index);
            return name ? *name : "#REF!";
        }
        if (kind == 2 && nameIndex <= 0 && index >= 0 &&
            index < static_cast<int>(defs.ExternSheets().size())) {
            const TExternSheet& e = defs.ExternSheets()[index];
            if (e.Book < defs.SupBooks().size() && defs.SupBooks()[e.Book]->EncodedName == InternalBookName) {
                const std::string* firstName = tabName(e.FirstSheet);
                if (!firstName) return "#REF!";
                const std::string first = *firstName;
                const std::string* lastName = tabName(e.LastSheet);
                if (!lastName) return "#REF!";
                if (e.FirstSheet == e.LastSheet) return SheetPrefix(first, nullptr);
                const std::string last = *lastName;
                return SheetPrefix(first, &last);
            }
        }
        // The BIFF5 form of a user-defined function's name names a defined name as well.
        if (kind == 1) kind = 0;
        if (kind == 0 && nameIndex > defCount) {
            const int wanted = nameIndex - defCount - 1;
            int position = 0;
            for (const TAreaName& name : B.FAreaNames) {
                if (name.Linked()) continue;
                if (position++ == wanted) return name.AreaName();
            }
            return "#NAME!";
        }
        return defs.ReferenceText(kind, index, nameIndex);
    }

    // The 0-based index of a name in the written table.
    int WrittenIndex(int areaIndex) const {
        const TAreaName& name = B.FAreaNames.Items(areaIndex);
        if (const TWorkbookName* linked = name.Linked()) {
            const auto& names = B.FNameDefs.WorkbookNames();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i].get() == linked) return static_cast<int>(i);
            return -1;
        }
        return static_cast<int>(B.FNameDefs.WorkbookNames().size()) +
               B.FAreaNames.UnlinkedPosition(areaIndex);
    }

    int FindName(const std::string& name) const override {
        const int inTable = B.FNameDefs.FindWorkbookName(name);
        if (inTable >= 0) return inTable;
        const int area = B.FAreaNames.Find(name);
        return area < 0 ? -1 : WrittenIndex(area);
    }

    int FindUserFunction(const std::string& name) const override {
        const int area = B.FAreaNames.Find(name);
        if (area < 0) return -1;
        const int index = WrittenIndex(area);
        return index < 0 ? -1 : index + 1;
    }

    int FindSheet(const std::string& name) const override {
        const int sheet = B.FSheets.FindSheet(name);
        return sheet < 0 ? -1 : B.TabOfSheet(sheet);
    }

    int FindSheetReference(const std::string& reference) override {
        TNameDefs& defs = B.FNameDefs;
        std::string text = reference;
        if (text.size() > 2 && text.front() == '\'' && text.back() == '\'') {
            text = text.substr(1, text.size() - 2);
            const size_t open = text.find('['), close = text.find(']');
            if (open != std::string::npos && close != std::string::npos && open < close) {
                // Another workbook: path before "[" joined to the book's name, then the sheet.
                const std::string path = text.substr(0, open) + text.substr(open + 1, close - open - 1);
                const std::string sheet = text.substr(close + 1);
                if (path.empty() || sheet.empty() || HasPathCodes(path)) return -1;
                return ExternalSheet(path, sheet);
            }
        }
        const size_t colon = text.find(':');
        const int first = FindSheet(text.substr(0, colon));
        const int last = colon == std::string::npos ? first : FindSheet(text.substr(colon + 1));
        if (first < 0 || last < 0) return -1;
        const int book = defs.FindOrAddSupBook(InternalBookName, nullptr);
        return defs.AddExternSheet(static_cast<uint16_t>(book), static_cast<uint16_t>(first), false,
                                   static_cast<uint16_t>(last));
    }

    // The external-sheet entry of a sheet of another workbook: its book is found by path and
    // takes the sheet into its list when it does not hold it yet.
    int ExternalSheet(const std::string& path, const std::string& sheet) {
        TNameDefs& defs = B.FNameDefs;
        int book = -1;
        for (size_t i = 0; i < defs.SupBooks().size(); ++i)
            if (!defs.SupBooks()[i]->Internal() && defs.SupBooks()[i]->EncodedName == path)
                book = static_cast<int>(i);
        if (book < 0) {
            const std::vector<std::string> sheets{sheet};
            book = defs.FindOrAddSupBook(path, &sheets);
            // A book without sheets of that path may exist: FindOrAddSupBook found it.
            if (defs.SupBooks()[book]->SheetNames.empty()) defs.SupBooks()[book]->SheetNames.push_back(sheet);
        }
        auto& names = defs.SupBooks()[book]->SheetNames;
        size_t position = 0;
        while (position < names.size() && names[position] != sheet)
            ++position;
        if (position == names.size()) names.push_back(sheet);
        if (position > 0xFF) return -1;
        return defs.AddExternSheet(static_cast<uint16_t>(book), static_cast<uint16_t>(position), false,
                                   static_cast<uint16_t>(position));
    }

    void ExternalLink(const std::string& applicationTopic, const std::string& item, int& reference,
                      int& nameIndex) override {
        TNameDefs& defs = B.FNameDefs;
        const size_t separator = applicationTopic.find('\x03');
        if (HasPathCodes(applicationTopic.substr(separator == std::string::npos ? 0 : separator + 1)))
            throw EXLSError("Invalid DDE reference informula");
        const int book = defs.FindOrAddSupBook(applicationTopic, nullptr);
        const auto& names = defs.SupBooks()[book]->ExternNames;
        int position = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i]->Name == item) position = static_cast<int>(i);
        // A DDE item: neither a plain external name (0, 1) nor an OLE link (0x0010).
        if (position < 0) position = defs.AddExternName(book, 0x0002, item, {});
        nameIndex = position + 1;
        reference = defs.AddExternSheet(static_cast<uint16_t>(book), 0xFFFE, false, 0xFFFE);
    }

    // A name of the table is going: what links to it goes with it, and the name indexes of
    // every formula after it move down by one.
    void NameRemoved(int position, const TWorkbookName& name) {
        for (int i = 0; i < B.FAreaNames.Count(); ++i) {
            if (B.FAreaNames.Items(i).Linked() == &name) {
                B.FAreaNames.Remove(i);
                break;
            }
        }
        ShiftAll(position, -1, &name);
    }

    // Every formula of the workbook: cells (and the formulas of array records), validations,
    // the table's names and the names the API added.
    void ShiftAll(int position, int delta, const TWorkbookName* skip) {
        const TExcelVersion v = B.FFormulaVersion;
        for (int s = 0; s < B.FSheets.Count(); ++s) {
            TSheet& sheet = B.FSheets.Items(s);
            sheet.MutableCells().ForEachFormula([&](TFormulaData& f) {
                ShiftNames(v, f.Tokens, 0, position, delta);
                if (f.ArrayRecord.size() > 14) ShiftNames(v, f.ArrayRecord, 14, position, delta);
            });
            for (int i = 0; i < sheet.Validations.Count(); ++i) {
                ShiftNames(v, sheet.Validations.Items(i).Formula1.Tokens, 0, position, delta);
                ShiftNames(v, sheet.Validations.Items(i).Formula2.Tokens, 0, position, delta);
            }
        }
        for (const auto& other : B.FNameDefs.WorkbookNames())
            if (other.get() != skip) ShiftNames(v, other->Formula.Tokens, 0, position, delta);
        for (int i = 0; i < B.FAreaNames.Count(); ++i)
            if (!B.FAreaNames.Items(i).Linked())
                ShiftNames(v, B.FAreaNames.Items(i).MutableFormula().Tokens, 0, position, delta);
    }

    TXLSBook& B;
    TEncodeFormula Encoder;
    mutable std::string Scratch;
};

TXLSBook::TXLSBook()
    : Palette(DefaultPalette()), FSheets(*this), FAreaNames(*this),
      FNameServices(std::make_unique<TNameServices>(*this)) {
    FSheets.Add();
    SetVersion(TExcelVersion::xvExcel97);
    FNameDefs.OnNameRemoved = [this](int position, const TWorkbookName& name) {
        FNameServices->NameRemoved(position, name);
    };
    FNameDefs.OnNameAdded = [this](int position) {
        const TWorkbookName* added = FNameDefs.WorkbookNames()[position].get();
        FNameServices->ShiftAll(position, +1, added);
    };
}

TXLSBook::~TXLSBook() {
    try {
        Clear();
    } catch (...) {
        // Destruction goes on whatever Clear met.
    }
}

const TNameResolver& TXLSBook::NameResolver() const {
    return *FNameServices;
}

std::string TXLSBook::DecodeFormula(std::span<const uint8_t> tokens, std::span<const uint8_t> extra,
                                    int baseRow, int baseCol) const {
    TDecodeContext c;
    c.Version = FFormulaVersion;
    c.Codepage = FCodepage;
    c.Resolver = FNameServices.get();
    c.BaseRow = baseRow;
    c.BaseCol = baseCol;
    return DecodeFormulaText(c, tokens, extra);
}

std::string TXLSBook::DecodeFormulaAs(TExcelVersion layout, std::span<const uint8_t> tokens) const {
    TDecodeContext c;
    c.Version = layout;
    c.Codepage = FCodepage;
    c.Resolver = FNameServices.get();
    return DecodeFormulaText(c, tokens, {});
}

std::vector<uint8_t> TXLSBook::EncodeFormulaAs(TExcelVersion layout, const std::string& text,
                                               size_t capacity) {
    FNameServices->Encoder.SetVersion(layout == TExcelVersion::xvExcel97 ? TExcelVersion::xvExcel97
                                                                         : TExcelVersion::xvExcel50);
    return FNameServices->Encoder.Encode(text, capacity);
}

std::vector<uint8_t> TXLSBook::EncodeFormula(const std::string& text, size_t capacity) {
    FNameServices->Encoder.SetVersion(FFormulaVersion == TExcelVersion::xvExcel97 ? TExcelVersion::xvExcel97
                                                                                  : TExcelVersion::xvExcel50);
    return FNameServices->Encoder.Encode(text, capacity);
}

void TXLSBook::ConvertFormulasToBiff8() {
    ConvertFormulasTo(TExcelVersion::xvExcel97);
}

namespace {
// Whether tokens of a layout can stand in a file of the target layout, whose name table is
// not written (BIFF5, BIFF4) and which has no references into other sheets (BIFF4).
bool WritableIn(TExcelVersion target, TExcelVersion layout, std::span<const uint8_t> tokens) {
    if (target == TExcelVersion::xvExcel97) return true;
    for (size_t pos = 0; pos < tokens.size();) {
        const size_t size = FormulaTokenSize(layout, tokens, pos);
        if (size == 0) return false;
        const uint8_t id = tokens[pos];
        const int base = id >= 0x80 ? -1 : (id >= 0x20 ? ((id & 0x1F) | 0x20) : id);
        if (base == 0x23 || base == 0x39) return false;
        // References into other sheets name entries of the name table, which is not written.
        if (base == 0x1A || base == 0x1B || (base >= 0x3A && base <= 0x3D)) return false;
        pos += size;
    }
    return true;
}
} // namespace

void TXLSBook::ConvertFormulasTo(TExcelVersion target) {
    // The layout the file gets: BIFF8, BIFF5, or BIFF4 (tokens of the BIFF5 layout without
    // names and 3-D references are BIFF4 tokens as they stand).
    const TExcelVersion layout = target == TExcelVersion::xvExcel97   ? TExcelVersion::xvExcel97
                                 : target == TExcelVersion::xvExcel50 ? TExcelVersion::xvExcel50
                                                                      : TExcelVersion::xvExcel40;
    const TExcelVersion old = FFormulaVersion;
    if (old == layout && layout == TExcelVersion::xvExcel97) return;
    const TExcelVersion encodeLayout =
        layout == TExcelVersion::xvExcel97 ? TExcelVersion::xvExcel97 : TExcelVersion::xvExcel50;
    // Each formula goes through its text: decoded in the old layout, encoded in the new one.
    for (int s = 0; s < FSheets.Count(); ++s) {
        TSheet& sheet = FSheets.Items(s);
        std::vector<std::pair<uint32_t, TCell>> cells;
        sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
            if (IsFormulaCell(cell.Type)) cells.emplace_back(key, cell);
        });
        for (const auto& [key, cell] : cells) {
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            const TFormulaData data = sheet.Cells().Formula(cell.FormulaIndex);
            if (old == layout) {
                if (WritableIn(target, old, data.Tokens)) continue;
            } else if (cell.Type != TCellType::ArrayFormula) {
                std::vector<uint8_t> tokens;
                try {
                    FFormulaVersion = old;
                    const std::string text = DecodeFormula(data.Tokens, data.Extra, row, col);
                    FFormulaVersion = layout;
                    tokens = EncodeFormulaAs(encodeLayout, text, 8224 - 22);
                } catch (const EXLSError&) {
                    tokens.clear();
                }
                FFormulaVersion = layout;
                if (!tokens.empty() && WritableIn(target, encodeLayout, tokens)) {
                    sheet.ReplaceFormulaTokens(col, row, std::move(tokens));
                    continue;
                }
            }
            FFormulaVersion = layout;
            // No form in the target layout: the cell keeps its value.
            sheet.ReplaceFormulaByValue(col, row);
        }
    }
    FFormulaVersion = layout;
}

} // namespace morvane::xls
