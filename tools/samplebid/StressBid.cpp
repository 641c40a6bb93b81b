// The stress bid: the sample bid with every text and number at the widest that real bills hold
// (see TSampleBidOptions::Stress).
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts with blanks between their words, as the host's users type them, so that a form that
// wraps has places to break: an item name and a size of 60 characters, a part name of 30, a
// memo of four lines and a reason of three paragraphs. Every third item keeps them.
const char* const kName =
    "철근콘크리트 구조물 거푸집 설치 및 해체(합판 3회 사용, 경사면 포함)와 시스템 동바리 설치 "
    "부대공사 일체";
const char* const kSize =
    "D300x1500mm 원심력 철근콘크리트관(KS F 4403) 고강도 B형 소켓이음, 고무링 및 접합재 포함";
const char* const kPartName = "한빛시 하수관로 정비공사 토목분야 제1공구 본공사 구간";
const char* const kMemo =
    "설계변경 물량 증가분 반영\r\n현장 여건 변경에 따른 조정\r\n관급자재 단가 변동 및 운반\r\n"
    "품질시험비 별도 계상 확인";
const char* const kPlanName = "하수관로 터파기 구간 흙막이 공법 변경에 따른 절감 시공";
const char* const kReason =
    "현장 여건 변경에 따라 터파기 물량이 설계 대비 증가하였으며 그 근거를 첨부합니다.\r\n"
    "관급자재의 규격이 변경되어 단가를 다시 산출하였고 견적서를 함께 제출합니다.\r\n"
    "공정 계획의 변경으로 가설공종의 수량이 조정되었음을 확인하였습니다.";

// Texts as real bills write them, with hardly a blank: item names of 36 to 63 characters run
// together with their details in parentheses, sizes with standards codes and symbols, memo
// lines with dates, rates and distances; the bid's name of 80 characters, the bidder's of 40 (a
// joint venture) and part names of 40. The other items take these.
const char* const kDenseNames[] = {"PE다중벽관(이중벽,고강성)D=600mm접합및부설(기초잡석포함,되메우기별도)",
                                   "강관비계설치및해체(쌍줄비계,H=31m이상,안전난간·발끝막이판·추락방호망포함,"
                                   "자재할증3%,운반비및장비사용료별도계상)",
                                   "아스팔트콘크리트포장(표층,T=50mm,WC-1,개질아스팔트,택코팅)",
                                   "CCTV관로조사및세정(D300~D600mm,연장L=15km,준설토처리및보고서작성포함)",
                                   "흄관부설및접합(KS F 4403,D=800mm,소켓이음,고무링등)"};
const char* const kCodedSizes[] = {"Φ300mm×L=6,000mm(KS D 3562,SCH40,아연도금)",
                                   "KS F 4403,D=600mm,B형원심력철근콘크리트관(소켓이음,고무링포함)",
                                   "SPPG Φ150mm×t=4.5mm(KS D 3507,나사식,백관,내면에폭시코팅)",
                                   "W1.2m×H2.4m×L3.0m(KS F 2402,25-24-150,무근,현장타설)"};
const char* const kDatedMemo =
    "단가적용(2024.03.15기준)\r\n공사손해보험료(요율0.43%)적용\r\n운반거리(L=15km)덤프트럭15톤\r\n"
    "CCTV조사후보수(SPPG)교체";
const char* const kBidName = "2024년도한빛시공공하수처리시설(제2처리장)증설및노후하수관로정비공사"
                             "(1공구:본관로L=15km,CCTV조사및보수보강,SPPG교체,부대공사일체)외1";
const char* const kCoName = "(주)한결종합건설·대한토목산업개발(주)·세움이앤씨(주)공동수급체(대표사)";
const char* const kDensePartName = "하수관로정비공사(제1공구)토목분야본관로및지관로부설(L=15km,CCTV)";

// ---- Texts a face must shape ----
// Names copied from other systems: one written in conjoining jamo (its first syllables, "각나다"),
// which prints as its syllables, and one with a character no Korean face has (an emoji), which
// prints from a face that has it; both as dense as the other items'. And a reason paper's title
// with blanks and Latin text, which its papers print underlined.
constexpr int kJamoItem = 4, kEmojiItem = 5;
const char* const kJamoName = "\u1100\u1161\u11A8\u1102\u1161\u1103\u1161"
                              "건설(주)납품PE다중벽관(이중벽,고강성)D=600mm접합및부설";
const char* const kEmojiName = "하수관로정비\U0001F600공사용안전펜스(H=1.8m,야간경광등포함,설치및철거)";
const char* const kUnderlinedTitle = "KS F 4403 규격 변경에 따른 Type B 자재 단가 절감";
// ----

// ---- Texts that mix English and Korean ----
// Names and sizes with English words, standards designations ("KS K ISO 10319", "ASTM A 53") and
// numbers with their units ("24 hours"), a catalogue code of 60 letters and digits without any
// break opportunity, words separated by ideographic spaces (U+3000) and by a tab, Hanja and
// full-width digits, memos of eight lines, and units of several words ("인·일(man-day)"). Every
// third item from the first takes these (the first part's among them are the first industry's).
const char* const kMixedNames[] = {
    "HDPE Pipe D=1,200mm PN10 (ISO 4427) 접합 및 부설",
    "H-BEAM 300×300×10×15 (SS275, KS D 3503) 설치 및 볼트 체결",
    "하수관로\u3000부설\u3000및\u3000되메우기\u3000공사(Manhole 및 연결관 포함, 3 개소)",
    "Geotextile 부직포 포설\t(KS K ISO 10319, 500g/㎡, 24 hours 양생)",
    "全長１２０ｍ 가설울타리 설치(Steel Fence H=2.0m, 48 days 존치)"};
const char* const kCatalogueCode = "XKQ7Z93B4T8W2M6R1N5PLV3C8D2F6G9H4J7K1M5N8P2Q6R3S9T4U7V1W5Y8Z";
const char* const kMixedSizes[] = {"ASTM A 53 Grade B, SCH40 Φ100mm×L=4,000mm (KS D 3507)", kCatalogueCode,
                                   "W1.2m×H2.4m×L3.0m (KS F 2402)\u3000현장타설\u3000무근",
                                   "Steel Pipe KS D 3562 SPPS380, t=10mm, 12 EA per set"};
const char* const kMixedMemo = "Imported (ISO 4427)\r\n운반거리 L=15 km\r\n양생 24 hours\r\n"
                               "XKQ7Z93B4T8W2M6R1N5PLV3C8D2F6G9H4J7K1M5N8P2Q6R3S9T4U7V1W5Y8Z\r\n"
                               "검측\u3000후\u3000시공\r\n자재승인 KS K ISO 10319\r\n"
                               "작업시간\t8 hr\r\n잔토처리 3 ㎥";
const char* const kMixedUnits[] = {"㎥", "인·일(man-day)", "개소", "ton", "EA"};

bool Mixed(int item) {
    return item % 3 == 1;
}

// The texts of an item (a bill row, an added or deleted item, a breakdown line) by its number.
bool Spaced(int item) {
    return item % 3 == 0;
}
std::string NameOf(int item) {
    if (item == kJamoItem) return kJamoName;
    if (item == kEmojiItem) return kEmojiName;
    if (Mixed(item)) return kMixedNames[static_cast<std::size_t>(item / 3) % std::size(kMixedNames)];
    return Spaced(item) ? kName : kDenseNames[static_cast<std::size_t>(item) % std::size(kDenseNames)];
}
std::string SizeOf(int item) {
    if (Mixed(item)) return kMixedSizes[static_cast<std::size_t>(item / 3) % std::size(kMixedSizes)];
    return Spaced(item) ? kSize : kCodedSizes[static_cast<std::size_t>(item) % std::size(kCodedSizes)];
}
std::string MemoOf(int item) {
    if (Mixed(item)) return kMixedMemo;
    return Spaced(item) ? kMemo : kDatedMemo;
}

// Stored amounts of eleven, twelve and thirteen digits in turn; every seventh item's negative.
double AmountOf(int item) {
    static constexpr double Amounts[] = {98765432109.0, 987654321098.0, 9876543210987.0};
    const double amount = Amounts[static_cast<std::size_t>(item) % std::size(Amounts)];
    return item % 7 == 3 ? -amount : amount;
}

// An item's quantity and unit price: on every other item a unit price of nine digits and two
// decimals, on the others a quantity of six digits and three decimals. The first part's items are
// those of the industry subcontract bill, whose amounts (quantity times price, per cost kind) keep
// ten digits and their sums eleven; elsewhere the amounts the jobs compute keep twelve digits.
struct TItemFigures {
    double Qty, Price, AddQty;
};

TItemFigures FiguresOf(int item, bool industryPart) {
    const bool bigPrice = item % 2 == 0;
    if (industryPart)
        return bigPrice ? TItemFigures{3.125, 987654321.55, 0.5}
                        : TItemFigures{123456.789, 25000.25, 1234.567};
    return bigPrice ? TItemFigures{950.5, 987654321.55, 0.5} : TItemFigures{123456.789, 7000000.25, 1234.567};
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Numeric(const TSqlValue* v) {
    return v && (std::holds_alternative<double>(*v) || std::holds_alternative<std::int64_t>(*v));
}

bool IsDetailTable(const std::string& table) {
    return table == "Bid_Detail" || table == "BID_DETAILADD" || table == "BID_DETAILNEWREG" ||
           table == "BID_DETAIL_DEL";
}

// BD_SumPQty is no quantity: the summaries' multiplier "1", or a cost line's rate basis.
const char* const kQtyColumns[] = {"bd_qty",          "bd_oriqty", "bd_xlsqty",
                                   "bd_insuranceqty", "bda_qty",   "bdn_qty"};

bool IsQty(const std::string& column) {
    for (const char* q : kQtyColumns)
        if (column == q) return true;
    return false;
}

// The amounts of the industry subcontract bill's stored rows: each cost kind the quantity times
// its price, cut to a whole number, and the total their sum.
void SetIndustryRow(TSampleRow& row, const TItemFigures& f) {
    const double amount = std::trunc(f.Qty * f.Price);
    row.Set("BD_Qty", f.Qty);
    for (const char* price : {"BD_SUBMPrice", "BD_SUBLPrice", "BD_SUBEPrice", "BD_SUBTPRICE"})
        row.Set(price, f.Price);
    for (const char* cost : {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST"})
        row.Set(cost, amount);
    row.Set("BD_SUBTCOST", 3 * amount);
}

// A cost-saving plan of the first reason paper, every text of it filled, and the headings of
// its sections, so that the plan documents print.
void AddPlan(TSampleBid& bid) {
    TSampleRow& plan = bid.Add("BID_CONTRACTDOC")
                           .Set("BRP_NO", std::string("1"))
                           .Set("BCD_NO", std::string("1"))
                           .Set("BCD_NO1", std::string("1"))
                           .Set("BCD_NAME1", std::string(kPlanName))
                           .Set("BCD_ESTIMATE", std::string("Y"))
                           .Set("BCD_WORKPROCESS1", std::string(kReason))
                           .Set("BCD_REASON1", std::string(kReason))
                           .Set("BCD_SUMMARY", std::string(kReason));
    for (const char* column : {"bcd_no2", "bcd_name2", "bcd_workprocess2", "bcd_reason2", "bcd_memo",
                               "bcd_reason111", "bcd_reason121", "bcd_reason131", "bcd_reason211",
                               "bcd_reason221", "bcd_reason222", "bcd_reason223", "bcd_reason224"})
        plan.Set(column, std::string(kReason));
    const char* const titles[][2] = {
        {"1", "공사 개요"},           {"11", "현장 현황 및 여건"}, {"12", "시공 방법"},
        {"13", "절감 효과"},          {"2", "세부 시공 계획"},     {"21", "적용 공법"},
        {"211", "공법 설명 및 근거"}, {"22", "시공 관리 계획"},    {"221", "자재 조달 계획"},
        {"222", "장비 투입 계획"},    {"223", "인력 운용 계획"},   {"224", "품질 관리 계획"}};
    for (const auto& t : titles)
        bid.Add("BID_CDTITLE").Set("BC_CDID", std::string(t[0])).Set("BC_TITLE", std::string(t[1]));
}

// The reason catalogue of the papers' titles, three sections each, so that the papers print their
// reasons.
void AddReasonCatalogue(TSampleBid& bid) {
    const char* const sections[] = {"절감 사유 및 근거", "설계 내용", "변경 내용"};
    int id = 0;
    std::vector<std::string> titles;
    for (const TSampleRow* paper : bid.RowsOf("Bid_ReasonPaper")) {
        const std::string title = paper->Text("BR_Title");
        if (std::find(titles.begin(), titles.end(), title) != titles.end()) continue;
        titles.push_back(title);
        const std::string reasonId = "R" + std::to_string(++id);
        for (int item = 0; item <= 3; ++item)
            bid.Add("BID_REASON")
                .Set("BR_REASONID", reasonId)
                .Set("BR_TITLE", item == 0 ? title : std::string(sections[item - 1]))
                .Set("BR_ITEMID", std::to_string(item))
                .Set("BR_ORDER", std::to_string(item));
    }
}

} // namespace

void StressSampleEvidence(TSampleBid& evidence, const TSampleBid& bid) {
    for (TSampleRow& row : evidence.Rows) {
        for (const char* column : {"BP_CONTENT", "BQP_CONTENT", "BP_SOURCE", "BQP_SOURCE"})
            if (row.Get(column)) row.Set(column, std::string(kReason));
        for (const char* column : {"BP_DESIGNVALUE", "BQP_DESIGNVALUE"})
            if (row.Get(column)) row.Set(column, std::string(kSize));
        for (const char* column : {"BP_BIDVALUE", "BQP_BIDVALUE"})
            if (row.Get(column)) row.Set(column, std::string(kMixedSizes[0]) + " " + kCatalogueCode);
    }
    // The plan's picture: the first evidence file.
    for (const TSampleRow* plan : bid.RowsOf("BID_CONTRACTDOC")) {
        TSampleRow& copy = evidence.Add("BID_CONTRACTDOC");
        for (const char* column : {"BRP_NO", "BCD_NO", "BCD_NO1", "BCD_NAME1"})
            copy.Set(column, *plan->Get(column));
        evidence.Add("BID_CONTRACTPROOFCON")
            .Set("BCD_NO", *plan->Get("BCD_NO"))
            .Set("BPF_NO", std::to_string(EvJpeg))
            .Set("BRP_NO", *plan->Get("BRP_NO"));
    }
}

void StressSampleBid(TSampleBid& bid) {
    // The figures of each bill item by part and item code, for the rows that refer to it.
    std::map<std::pair<std::string, std::string>, std::pair<int, TItemFigures>> items;
    int item = 0;
    for (TSampleRow& row : bid.Rows) {
        const std::string part = row.Text("BP_Cd");
        const std::string code = row.Text("BD_DetailCd");
        const auto known = items.find({part, code});
        int index = item;
        TItemFigures f = FiguresOf(item, part == "1");
        if (IsDetailTable(row.Table)) {
            index = ++item;
            f = FiguresOf(index, part == "1");
            if (row.Table == "Bid_Detail" || row.Table == "BID_DETAILNEWREG")
                items[{part, code}] = {index, f};
            for (const char* column : {"BD_Name", "BD_OriName", "BDA_NAME"})
                if (row.Get(column)) row.Set(column, NameOf(index));
            for (const char* column : {"BD_Size", "BD_OriSize", "BDA_SIZE"})
                if (row.Get(column)) row.Set(column, SizeOf(index));
            if (row.Get("BD_Memo")) row.Set("BD_Memo", MemoOf(index));
            if (Mixed(index))
                for (const char* column : {"BD_Unit", "BD_OriUnit", "BDA_UNIT"})
                    if (row.Get(column))
                        row.Set(
                            column,
                            std::string(
                                kMixedUnits[static_cast<std::size_t>(index / 3) % std::size(kMixedUnits)]));
            if (row.Get("BD_ORDERNO")) row.Set("BD_ORDERNO", std::to_string(9000 + index % 1000));
        } else if (known != items.end()) {
            std::tie(index, f) = known->second;
        }
        // The bidder's reasons of changed and added items.
        if (row.Get("BD_REASON")) row.Set("BD_REASON", std::string(kReason));
        // The parts' names in turn dense and spaced; the header's names dense.
        if (row.Table == "Bid_Part")
            row.Set("BP_Name", std::string(part == "2" ? kPartName : kDensePartName));
        if (row.Table == "Bid_Info")
            row.Set("BI_BidName", std::string(kBidName)).Set("BI_CoName", std::string(kCoName));
        if (row.Table == "Bid_ReasonPaper")
            for (const char* column : {"BR_Reason1", "BR_Reason2", "BR_Reason3"})
                row.Set(column, std::string(kReason));
        if (row.Table == "Bid_DanGa" && row.Get("BDG_Detail"))
            row.Set("BDG_Detail", NameOf(std::atoi(row.Text("BDG_CD").c_str())));
        if (row.Table == "BID_INDUSTRYPARTSPEC") {
            SetIndustryRow(row, f);
            continue;
        }
        for (auto& [column, value] : row.Values) {
            if (!Numeric(&value)) continue;
            const std::string c = Lower(column);
            if (IsQty(c))
                value = f.Qty;
            else if (c == "bd_addqty")
                value = f.AddQty;
            else if (c.find("cost") != std::string::npos)
                value = AmountOf(index);
            else if (c.find("price") != std::string::npos)
                value = f.Price;
        }
    }
    const auto papers = bid.RowsOf("Bid_ReasonPaper");
    if (papers.empty()) return;
    papers.front()->Set("BR_Title", std::string(kUnderlinedTitle));
    AddPlan(bid);
    AddReasonCatalogue(bid);
}
