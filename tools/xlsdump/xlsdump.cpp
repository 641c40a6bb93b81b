// xlsdump FILE: reads a workbook through the engine and prints one line per cell:
// sheet index, row, column and the text TSheet::ReadString gives, tab-separated (tabs, line
// breaks and backslashes inside a text written as \t, \n, \r and \\). Exit status 0 on
// success, 1 when the file cannot be read, 2 on a usage error.
#include "xls/XLSBook.h"

#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    using namespace morvane::xls;
    if (argc != 2) {
        std::cerr << "usage: xlsdump FILE\n";
        return 2;
    }
    TXLSBook book;
    book.Filename = argv[1];
    try {
        book.Read();
    } catch (const EXLSError& e) {
        std::cerr << "xlsdump: " << argv[1] << ": " << e.what() << "\n";
        return 1;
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
