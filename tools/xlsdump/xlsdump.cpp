// xlsdump FILE: reads a workbook through the engine and prints one line per cell: sheet
// index, row, column and the text TSheet::ReadString gives, tab-separated (tabs, line
// breaks and backslashes inside a text written as \t, \n, \r and \\).
// xlsdump --copy OUT FILE: reads FILE and writes the model back to OUT as an Excel 97
// workbook, so that round trips of outside files can be checked from the shell.
// Exit status 0 on success, 1 when a file cannot be read or written, 2 on a usage error.
#include "xls/XLSBook.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

std::string Escape(const std::string& text) {
    std::string out;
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
    return out;
}

int Usage() {
    std::cerr << "usage: xlsdump FILE\n       xlsdump --copy OUT FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace morvane::xls;
    const bool copy = argc == 4 && std::strcmp(argv[1], "--copy") == 0;
    if (argc != 2 && !copy) return Usage();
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
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets()[s];
        sheet.Cells().ForEach([&](uint32_t key, const TCell&) {
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            std::cout << s << '\t' << row << '\t' << col << '\t' << Escape(sheet.ReadString(col, row))
                      << '\n';
        });
    }
    return 0;
}
