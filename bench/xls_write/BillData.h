// The cells of the benchmark's bill-like sheet, generated the same way in xlwt_bill.py:
// row 0 holds the heads; rows 1..N hold codes, Korean names, item sizes and units as texts, a
// quantity, unit prices and amounts as numbers, and five text columns. Each column has one
// of the twelve bill formats. FillBillBook builds the sheet in a workbook model.
#pragma once

#include "BillFixture.h"
#include "xls/XLSBook.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace morvane::bench {

inline const std::array<const char*, 16> Words{
    "철근콘크리트", "거푸집", "레미콘", "터파기", "되메우기", "잡석깔기", "방수", "미장",
    "도장",         "타일",   "배관",   "전기",   "조적",     "창호",     "유리", "포장"};
inline const std::array<const char*, 8> Units{"m3", "m2", "톤", "개", "식", "M", "kg", "EA"};
inline const std::array<const char*, 20> Heads{
    "공종코드",   "순번",       "번호",         "공종명",   "규격",   "단위",      "수량",
    "재료비단가", "노무비단가", "경비단가",     "합계단가", "재료비", "노무비",    "경비",
    "합 계",      "비고",       "세부공종구분", "심사공종", "코드",   "원설계코드"};
// Bill format (1..12) of each column.
inline constexpr std::array<int, 20> ColumnFormat{3, 3, 3, 3, 3, 3, 7, 10, 10, 10,
                                                  5, 6, 6, 6, 6, 2, 2, 2,  2,  2};

inline bool IsNumberColumn(int c) {
    return c >= 6 && c <= 14;
}

inline std::string TextCell(int r, int c) {
    switch (c) {
    case 0: {
        std::string digits = std::to_string(r);
        return "A" + std::string(6 - std::min<size_t>(6, digits.size()), '0') + digits;
    }
    case 1:
        return std::to_string(r);
    case 2:
        return std::to_string(r / 100) + "." + std::to_string(r % 100);
    case 3:
        return std::string(Words[r % 16]) + " " + Words[(r / 16) % 16] + " 공사";
    case 4:
        return "규격 " + std::to_string(r % 37) + "x" + std::to_string(r % 53);
    case 5:
        return Units[r % 8];
    case 15:
        return r % 3 == 0 ? "비고" : "";
    case 16:
        return "세부" + std::to_string(r % 11);
    case 17:
        return "심사" + std::to_string(r % 7);
    case 18:
        return "C" + std::to_string(r % 997);
    default:
        return "원설계 " + std::to_string(r % 13);
    }
}

inline double NumberCell(int r, int c) {
    const double quantity = (r % 1000) * 0.125;
    const double material = (r * 37) % 100000;
    const double labour = ((r * 53) % 100000) / 10.0;
    const double expense = ((r * 71) % 100000) * 1.01;
    switch (c) {
    case 6:
        return quantity;
    case 7:
        return material;
    case 8:
        return labour;
    case 9:
        return expense;
    case 10:
        return material + labour + expense;
    case 11:
        return quantity * material;
    case 12:
        return quantity * labour;
    case 13:
        return quantity * expense;
    default:
        return quantity * (material + labour + expense);
    }
}

// The benchmark's sheet in the model: twenty column widths, the head row, then the rows.
inline void FillBillBook(xls::TXLSBook& book, int rows) {
    xls::test::AddBillCellFormats(book);
    xls::TSheet& sheet = book.Sheets()[0];
    for (int c = 0; c < 20; ++c) {
        xls::TColumnFormat& column = sheet.ColumnFormats.Add();
        column.SetCol1(c), column.SetCol2(c), column.SetWidth(c == 3 ? 7168 : 2560);
    }
    sheet.SetRowHeight(0, 340);
    for (int c = 0; c < 20; ++c)
        sheet.WriteString(c, 0, Heads[c], 1);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < 20; ++c) {
            if (IsNumberColumn(c))
                sheet.WriteNumber(c, r, NumberCell(r, c), ColumnFormat[c]);
            else
                sheet.WriteString(c, r, TextCell(r, c), ColumnFormat[c]);
        }
    }
}

// The command line both workbook benchmarks take: [--rows N] [--repeat N] [--no-PEER].
struct TBenchOptions {
    int Rows = 60000;
    int Repeat = 3;
    bool Peer = true; // run the outside program too
};

// False (after printing the usage) on an argument it does not know.
inline bool ParseBenchOptions(int argc, char** argv, const char* program, const std::string& peerFlag,
                              TBenchOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc)
            options.Rows = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc)
            options.Repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == peerFlag)
            options.Peer = false;
        else {
            std::fprintf(stderr, "usage: %s [--rows N] [--repeat N] [%s]\n", program, peerFlag.c_str());
            return false;
        }
    }
    return true;
}

} // namespace morvane::bench
