// xlsdump FILE: reads a workbook through the engine and prints one line per cell: sheet
// index, row, column and the text TSheet::ReadString gives, tab-separated (tabs, line
// breaks and backslashes inside a text written as \t, \n, \r and \\).
// xlsdump --copy OUT FILE: reads FILE and writes the model back to OUT as an Excel 97
// workbook, so that round trips of outside files can be checked from the shell.
// xlsdump --formulas FILE: the formula text of each formula cell (sheet, row, column, text),
// then one line per defined name ("name", its name, sheet index, formula), per data
// validation ("validation", sheet, type, option dword in hex, the two expressions, the
// ranges) and per sheet with print titles ("titles", sheet, rows, columns).
// Exit status 0 on success, 1 when a file cannot be read or written, 2 on a usage error.
#include "xls/XLSBook.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

std::string Escape(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// The cell lines of a big workbook (a million cells and more) are assembled in one buffer and
// written a megabyte at a time: inserting field by field into a stream cost several times the
// read itself.
void DumpCells(morvane::xls::TXLSBook& book) {
    using namespace morvane::xls;
    std::string out;
    out.reserve(std::size_t(1) << 21);
    const auto number = [&](int value) {
        char digits[16];
        out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    };
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        sheet.Cells().ForEach([&](uint32_t key, const TCell&) {
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            number(s);
            out += '\t';
            number(row);
            out += '\t';
            number(col);
            out += '\t';
            AppendEscaped(out, sheet.ReadString(col, row));
            out += '\n';
            if (out.size() >= std::size_t(1) << 20) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        });
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

int Usage() {
    std::cerr << "usage: xlsdump FILE\n       xlsdump --copy OUT FILE\n       xlsdump --formulas FILE\n";
    return 2;
}

void DumpFormulas(morvane::xls::TXLSBook& book) {
    using namespace morvane::xls;
    book.ShowFormulas = true;
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
            if (!IsFormulaCell(cell.Type) || cell.Type == TCellType::ArrayFormula) return;
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            std::cout << s << '\t' << row << '\t' << col << '\t' << Escape(sheet.ReadString(col, row))
                      << '\n';
        });
    }
    for (const TAreaName& name : book.AreaNames()) {
        const uint16_t sheet = name.Linked() ? name.Linked()->SheetIndex : name.TabIndex;
        std::cout << "name\t" << Escape(name.AreaName()) << '\t' << sheet << '\t' << Escape(name.NameDef())
                  << '\n';
    }
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        for (const TDataValidation& v : sheet.Validations) {
            char options[16];
            std::snprintf(options, sizeof options, "%08X", v.OptionWord());
            std::cout << "validation\t" << s << '\t' << static_cast<int>(v.ValidationType) << '\t' << options
                      << '\t' << Escape(v.Expression1()) << '\t' << Escape(v.Expression2());
            for (const TArea& a : v.Areas)
                std::cout << '\t' << a.Row1 << ':' << a.Row2 << ',' << a.Col1 << ':' << a.Col2;
            std::cout << '\n';
        }
        if (sheet.PrintSettings.HasPrintTitles())
            std::cout << "titles\t" << s << '\t' << sheet.PrintSettings.RowsOnEachPage() << '\t'
                      << sheet.PrintSettings.ColsOnEachPage() << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace morvane::xls;
    const bool copy = argc == 4 && std::strcmp(argv[1], "--copy") == 0;
    const bool formulas = argc == 3 && std::strcmp(argv[1], "--formulas") == 0;
    if (argc != 2 && !copy && !formulas) return Usage();
    const std::string input = argv[argc - 1];
    TXLSBook book;
    book.Filename = input;
    try {
        book.Read();
    } catch (const EXLSError& e) {
        std::cerr << "xlsdump: " << input << ": " << Escape(e.what()) << "\n";
        return 1;
    }
    if (copy) {
        book.SetVersion(TExcelVersion::xvExcel97);
        book.Filename = argv[2];
        try {
            book.Write();
        } catch (const EXLSError& e) {
            std::cerr << "xlsdump: " << argv[2] << ": " << Escape(e.what()) << "\n";
            return 1;
        }
        return 0;
    }
    if (formulas) {
        try {
            DumpFormulas(book);
        } catch (const EXLSError& e) {
            std::cerr << "xlsdump: " << input << ": " << Escape(e.what()) << "\n";
            return 1;
        }
        return 0;
    }
    DumpCells(book);
    return 0;
}
