// The stress bid: the sample bid with every text and number at the widest the documents must
// print (see TSampleBidOptions::Stress).
#include "tools/samplebid/SampleBid.h"

#include "platform/Utf8.h"

#include <cctype>

namespace {

// The first n characters of a text repeated as often as needed.
std::string Chars(const std::string& pattern, std::size_t n) {
    std::string out;
    std::size_t count = 0;
    while (count < n)
        for (std::size_t pos = 0; pos < pattern.size() && count < n; ++count) {
            const std::size_t from = pos;
            NextUtf8Char(pattern, pos);
            out += pattern.substr(from, pos - from);
        }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Numeric(const TSqlValue* v) {
    return v && (std::holds_alternative<double>(*v) || std::holds_alternative<std::int64_t>(*v));
}

const char* const kQtyColumns[] = {"bd_qty",     "bd_oriqty",       "bd_addqty", "bd_xlsqty",
                                   "bd_sumpqty", "bd_insuranceqty", "bda_qty",   "bdn_qty"};

} // namespace

void StressSampleBid(TSampleBid& bid) {
    const std::string name = "초고강도 철근콘크리트 구조물 기초 터파기 및 되메우기 ";
    const std::string size = "D300x1500mm 고강도 KS F 4403 원심력 ";
    const std::string memo =
        Chars("설계변경 물량 증가분 반영 ", 15) + "\r\n" + Chars("현장 여건 변경에 따른 조정 ", 15) + "\r\n" +
        Chars("관급자재 단가 변동 및 운반 ", 15) + "\r\n" + Chars("품질시험비 별도 계상 확인 ", 15);
    const std::string reason =
        "현장 여건 변경에 따라 터파기 물량이 설계 대비 증가하였으며 그 근거를 첨부합니다.\r\n"
        "관급자재의 규격이 변경되어 단가를 다시 산출하였고 견적서를 함께 제출합니다.\r\n"
        "공정 계획의 변경으로 가설공종의 수량이 조정되었음을 확인하였습니다.";
    int item = 0;
    for (TSampleRow& row : bid.Rows) {
        const bool detail = row.Table == "Bid_Detail" || row.Table == "BID_DETAILADD" ||
                            row.Table == "BID_DETAILNEWREG" || row.Table == "BID_DETAIL_DEL";
        if (row.Table == "Bid_Part") row.Set("BP_Name", Chars("한빛시 하수관로 정비공사 토목 제1공구 ", 20));
        if (detail) {
            ++item;
            for (const char* column : {"BD_Name", "BD_OriName"})
                if (row.Get(column)) row.Set(column, Chars(name, 30));
            for (const char* column : {"BD_Size", "BD_OriSize"})
                if (row.Get(column)) row.Set(column, Chars(size, 30));
            if (row.Get("BD_Memo")) row.Set("BD_Memo", memo);
            if (row.Get("BD_REASON")) row.Set("BD_REASON", reason);
            if (row.Get("BD_ORDERNO")) row.Set("BD_ORDERNO", std::to_string(9000 + item % 1000));
        }
        if (row.Table == "Bid_ReasonPaper")
            for (const char* column : {"BR_Reason1", "BR_Reason2", "BR_Reason3"})
                row.Set(column, reason);
        if (row.Table == "Bid_DanGa" && row.Get("BDG_Detail")) row.Set("BDG_Detail", Chars(name, 30));
        // Amounts of ten digits (every seventh item's negative); unit prices of nine digits and two
        // decimals on every other item, quantities of six digits and three decimals on the others,
        // so that the amounts the jobs compute from them keep ten digits too.
        const bool bigPrice = item % 2 == 0;
        for (auto& [column, value] : row.Values) {
            if (!Numeric(&value)) continue;
            const std::string c = Lower(column);
            bool qty = false;
            for (const char* q : kQtyColumns)
                qty = qty || c == q;
            if (qty)
                value = bigPrice ? 9.5 : 123456.789;
            else if (c.find("cost") != std::string::npos)
                value = item % 7 == 3 ? -1234567890.0 : 9876543210.0;
            else if (c.find("price") != std::string::npos)
                value = bigPrice ? 987654321.55 : 70000.25;
        }
    }
}
