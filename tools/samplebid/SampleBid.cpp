#include "tools/samplebid/SampleBid.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace {

struct TCatalogItem {
    const char* Name;
    const char* Size;
    const char* Unit;
    double M, L, E; // unit prices
    double Qty;
    const char* Acode; // price-basis code, "" for none
};

// Bill items of a civil works bid; the builder cycles through them.
const TCatalogItem Catalog[] = {
    {"터파기", "토사, 기계", "M3", 0, 3520, 1840, 125.5, "A0101"},
    {"되메우기 및 다짐", "토사", "M3", 0, 2860, 1210, 98.25, ""},
    {"레미콘 타설", "25-24-150", "M3", 78500, 12400, 850, 42.375, "A0203"},
    {"철근 가공조립", "보통, SD400", "TON", 0, 412000, 0, 3.275, "A0301"},
    {"거푸집", "합판 3회", "M2", 6230, 24500, 0, 186.4, ""},
    {"하수관 부설", "D300mm, PE", "M", 45200, 18300, 2100, 240, "A0405"},
    {"아스팔트 포장", "T=5cm", "M2", 9800, 2300, 1450, 520.5, ""},
    {"보도블럭 설치", "300x300x60", "M2", 12500, 8400, 0, 88.6, ""},
    {"맨홀 설치", "원형 D900", "개소", 385000, 142000, 21000, 6, "A0512"},
    {"안전난간 설치", "H=1.2m", "M", 15400, 6200, 0, 64, ""},
    {"잡철물 제작설치", "스테인리스", "KG", 6800, 4900, 120, 312.75, ""},
};

const char* const GroupNames[] = {"토공", "구조물공", "관로공", "포장공", "부대공", "가시설공"};

struct TKindName {
    const char* Code;
    const char* Name;
};

// The kinds of an edition's bill rows, with the names its summaries, cost statement and bill memos
// give them. Work kinds besides "0" stay among the ordinary items, which the summaries and the
// cost statement count as the work itself; the items of the kinds apart stand in a group of their
// kind, so that no ordinary group's total holds them. Items take "0" and the edition's other kinds
// in turn. Each edition knows only its own kinds: edition 10's TAB, its installed products and its
// felled-tree waste (8 to 10), edition 11's kinds 9 to 18 with its names, edition 13's safety
// costs I and II and its TAB service (9, 12, 13), and the safety cost and TAB of editions 14 to 17.
struct TEditionKinds {
    std::vector<std::string> Work;
    std::vector<TKindName> Apart;
    std::vector<std::string> Turn; // the kinds besides "0" in the order items take them
};

const TEditionKinds& KindsOf(int edition) {
    static const TKindName common[] = {{"1", "무대"},
                                       {"2", "관급자재내역"},
                                       {"3", "관급자재공종"},
                                       {"4", "미확정설계공종(PS)"},
                                       {"5", "제요율적용제외공종"}};
    auto kinds = [](std::vector<std::string> work, std::vector<TKindName> apart,
                    bool privateMaterial = false) {
        std::vector<TKindName> all(std::begin(common), std::end(common));
        if (privateMaterial) all[1].Name = "사급자재내역", all[2].Name = "사급자재공종";
        all.insert(all.end(), apart.begin(), apart.end());
        std::vector<std::string> turn;
        for (const TKindName& a : all) {
            turn.push_back(a.Code);
            if (std::string(a.Code) == "5") turn.insert(turn.end(), work.begin(), work.end());
        }
        return TEditionKinds{std::move(work), std::move(all), std::move(turn)};
    };
    static const TEditionKinds general = kinds({"7", "8"}, {{"9", "안전관리비"}, {"18", "품질관리비"}});
    static const TEditionKinds ed10 =
        kinds({"7"}, {{"8", "TAB"}, {"9", "설치-완제품비"}, {"10", "임목폐기물"}});
    static const TEditionKinds ed11 = kinds({"7"}, {{"9", "안전관리비"},
                                                    {"10", "TAB"},
                                                    {"12", "품질시험및관리비"},
                                                    {"13", "사급자재비"},
                                                    {"14", "PS공사"},
                                                    {"15", "폐기물처리비"},
                                                    {"16", "지정폐기물처리비"},
                                                    {"18", "안전관리비"}});
    static const TEditionKinds ed13 = kinds(
        {"7"}, {{"9", "건설공사안전관리비I"}, {"12", "건설공사안전관리비II"}, {"13", "TAB용역비"}}, true);
    static const TEditionKinds ed14 = kinds({"7"}, {{"9", "안전관리비"}, {"10", "TAB"}}, true);
    static const TEditionKinds ed15 = kinds({"7"}, {{"9", "안전관리비"}, {"10", "TAB"}});
    switch (edition) {
    case 10:
        return ed10;
    case 11:
        return ed11;
    case 13:
        return ed13;
    case 14:
    case 16:
        return ed14;
    case 15:
    case 17:
        return ed15;
    default:
        return general;
    }
}

// The kind of item k: "0" and the edition's other kinds in turn.
const std::string& KindOfItem(const TEditionKinds& kinds, int k) {
    static const std::string ordinary = "0";
    const std::size_t i = static_cast<std::size_t>(k) % (2 * kinds.Turn.size());
    return i % 2 == 0 ? ordinary : kinds.Turn[i / 2];
}

bool IsWorkKind(const TEditionKinds& kinds, const std::string& kind) {
    return kind == "0" || std::find(kinds.Work.begin(), kinds.Work.end(), kind) != kinds.Work.end();
}

// Whether the edition's cost statement puts the direct costs at position 2 (직접공사비), so that the
// indirect labour belongs with the other indirect costs at position 3: edition 13, and editions 14
// and 16 under judge-way type 1.
bool DirectCostAtTwo(const TSampleBidOptions& o) {
    return o.EditionNo == 13 || ((o.EditionNo == 14 || o.EditionNo == 16) && o.JudgeWayType == "1");
}

// What a cost line's rate applies to, named by its target id (BD_SumPQty).
enum class TBasis {
    DirectLabour, // the direct labour
    Labour,       // the labour: direct labour and the labour cost lines
    Direct,       // material, direct labour and expenses
    Net,          // the net construction cost: the direct costs and the cost lines inside them
    Profit,       // the net cost, in edition 13 with the general management cost
    Grand,        // the grand total
    Fixed,        // a fixed amount, no rate
};

// The cost lines of the bid's cost statement, in the part that holds it: their places in the
// statement (BD_SundryPos: "2" labour, "3" expenses, "4" after the net construction cost, "6" after
// the grand total), their kind letters, rates in percent and bases, in the order their amounts are
// worked out (each basis holds the lines before it).
struct TCostLine {
    const char* Name;
    const char* EstimateGJ;
    double Rate;
    const char* Pos;
    TBasis Basis;
    double Fixed = 0;
};
const TCostLine CostLines[] = {{"간접노무비", "B", 9.1, "2", TBasis::DirectLabour},
                               {"산재보험료", "C", 3.73, "3", TBasis::Labour},
                               {"고용보험료", "C", 1.01, "3", TBasis::Labour},
                               {"공사손해보험료", "C", 0.43, "4", TBasis::Direct},
                               {"환경보전비", "C", 0.3, "4", TBasis::Direct},
                               {"일반관리비", "D", 5.5, "4", TBasis::Net},
                               {"이윤", "C", 10, "4", TBasis::Profit},
                               {"부가가치세", "H", 10, "6", TBasis::Grand},
                               {"매입부가가치세", "J", 0, "6", TBasis::Fixed, 310000}};

const TCostLine* CostLineNamed(const std::string& name) {
    for (const TCostLine& c : CostLines)
        if (name == c.Name) return &c;
    return nullptr;
}

// The target id that names a basis in the edition's cost statement.
double TargetOf(TBasis basis, int edition) {
    const bool ed13 = edition == 13;
    switch (basis) {
    case TBasis::DirectLabour:
        return 2; // "직접 노무비의"
    case TBasis::Labour:
        return 1; // "노무비의"
    case TBasis::Direct:
        return 4; // "재료비+직접노무비+산출경비의", "(직접공사비)의"
    case TBasis::Net:
        return ed13 ? 10 : 9; // "순공사원가의", "(직접공사비+간접공사비)의"
    case TBasis::Profit:
        return ed13 ? 12 : 9; // edition 13: "(직접공사비+간접공사비+일반관리비)의"
    case TBasis::Grand:
        return ed13 ? 15 : 5; // "총합계의", "공사비합계의"
    case TBasis::Fixed:
        return 7; // "고정금액"
    }
    return 0;
}

double Trunc(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::trunc(v * f + (v >= 0 ? 1e-9 : -1e-9)) / f;
}

// The amounts of a quantity at three unit prices, each cut to a whole number, and their sum.
std::array<double, 4> AmountsOf(double qty, double m, double l, double e) {
    const double mc = Trunc(qty * m, 0), lc = Trunc(qty * l, 0), ec = Trunc(qty * e, 0);
    return {mc, lc, ec, mc + lc + ec};
}

// Sets the four amount columns whose names begin with prefix ("BD_", "BDA_").
TSampleRow& SetAmounts(TSampleRow& r, const std::string& prefix, const std::array<double, 4>& a) {
    return r.Set(prefix + "MCost", a[0])
        .Set(prefix + "LCost", a[1])
        .Set(prefix + "ECost", a[2])
        .Set(prefix + "TCost", a[3]);
}

std::string Two(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Builds one part's bill rows: its work groups with their ordinary items, then a group per kind
// apart with its items, then (in the part that holds the cost statement) the cost lines, whose
// amounts PriceCostLines works out once every part is built.
class TPartBuilder {
public:
    TPartBuilder(TSampleBid& bid, const std::string& bpCd, const TSamplePart& part, int& itemCounter)
        : FBid(bid), FBpCd(bpCd), FPart(part), FItem(itemCounter), FKinds(KindsOf(bid.Options.EditionNo)) {}

    // rowLimit > 0: the part stops at that many bill rows (before its cost lines).
    void Build(int rowLimit = 0) {
        FLimit = rowLimit;
        const int levels = FPart.Levels < 1 ? 1 : (FPart.Levels > 12 ? 12 : FPart.Levels);
        for (int g = 0; g < FBid.Options.TopGroups && !Full(); ++g)
            AddGroupChain(g, 1, levels, 0, GroupNames[g % 6]);
        AddApartGroups();
        if (FBid.Options.SundryRows && FBpCd == "1") AddCostLines();
        if (FBid.Options.AddedItems) AddNewItems();
        if (FBid.Options.Changes) AddDeletedRows();
    }

private:
    // An item before its row is made: its number (which picks its catalogue entry and texts),
    // the level-1 group it was drawn for (its review group) and its kind.
    struct TPlannedItem {
        int K, Top;
        std::string Kind;
    };

    // The rows the items apart still need: each item and a group per kind.
    int Pending() const { return static_cast<int>(FApart.size() + FApartKinds.size()); }
    bool Full() const { return FLimit > 0 && FDetailCd + Pending() >= FLimit; }

    TPlannedItem NextItem(int top) {
        const int k = FItem++;
        std::string kind = KindOfItem(FKinds, k);
        const bool newKind = !IsWorkKind(FKinds, kind) &&
                             std::find(FApartKinds.begin(), FApartKinds.end(), kind) == FApartKinds.end();
        // A part of a fixed size has no room left for the group of a new kind: an ordinary item.
        if (newKind && FLimit > 0 && FDetailCd + Pending() + 2 > FLimit) kind = "0";
        return {k, top, kind};
    }

    TSampleRow& AddDetail(int pcd, int level, const char* cls, const std::string& kind,
                          const std::string& name) {
        ++FDetailCd;
        TSampleRow& r = FBid.Add("Bid_Detail");
        r.Set("BP_Cd", FBpCd)
            .Set("BD_DetailCd", static_cast<std::int64_t>(FDetailCd))
            .Set("BD_PCd", static_cast<std::int64_t>(pcd))
            .Set("BD_Level", static_cast<std::int64_t>(level))
            .Set("BD_Class", std::string(cls))
            .Set("BD_Kind", kind)
            .Set("BD_Name", name)
            .Set("BD_ORDERNO", std::to_string(FDetailCd))
            .Set("BD_QTYMODIFIED", std::string("0"))
            .Set("BD_ITEMMODIFIED", std::string("0"))
            .Set("BD_Memo", std::string());
        return r;
    }

    // One group per level down to the lowest, whose ordinary items follow it; the group amounts
    // are the sums of the items under them. The items of the kinds apart drawn here wait for
    // their own groups.
    std::array<double, 4> AddGroupChain(int top, int level, int levels, int pcd, const std::string& name) {
        TSampleRow& g = AddDetail(pcd, level, "G", "0", name);
        const int cd = FDetailCd;
        g.Set("BD_EstimateGJ", std::string("0"));
        std::array<double, 4> sum{};
        if (level < levels) {
            sum = AddGroupChain(top, level + 1, levels, cd,
                                std::string(GroupNames[top % 6]) + " " + std::to_string(level + 1) + "단계");
        } else {
            for (int i = 0; i < FBid.Options.ItemsPerGroup && !Full(); ++i) {
                const TPlannedItem item = NextItem(top);
                if (IsWorkKind(FKinds, item.Kind)) {
                    Add(sum, AddItem(item, cd, level + 1));
                    continue;
                }
                if (std::find(FApartKinds.begin(), FApartKinds.end(), item.Kind) == FApartKinds.end())
                    FApartKinds.push_back(item.Kind);
                FApart.push_back(item);
            }
        }
        SetAmounts(g, "BD_", sum);
        return sum;
    }

    static void Add(std::array<double, 4>& sum, const std::array<double, 4>& cost) {
        for (std::size_t k = 0; k < 4; ++k)
            sum[k] += cost[k];
    }

    // A level-1 group per kind apart, named as the edition names the kind, with its items.
    void AddApartGroups() {
        const std::vector<TPlannedItem> items = std::move(FApart);
        const std::vector<std::string> kinds = std::move(FApartKinds);
        FApart.clear();
        FApartKinds.clear();
        for (const std::string& kind : kinds) {
            std::string name = kind;
            for (const TKindName& k : FKinds.Apart)
                if (kind == k.Code) name = k.Name;
            TSampleRow& g = AddDetail(0, 1, "G", kind, name);
            const int cd = FDetailCd;
            g.Set("BD_EstimateGJ", std::string("0"));
            std::array<double, 4> sum{};
            for (const TPlannedItem& item : items)
                if (item.Kind == kind) Add(sum, AddItem(item, cd, 2));
            SetAmounts(g, "BD_", sum);
        }
    }

    std::array<double, 4> AddItem(const TPlannedItem& item, int pcd, int level) {
        const int k = item.K;
        const TCatalogItem& c = Catalog[static_cast<std::size_t>(k) % std::size(Catalog)];
        const int dec = FBid.Options.PriceDecimals;
        auto price = [dec](double p) { return p > 0 && dec > 0 ? Trunc(p + 0.5, dec) : p; };
        const double m = price(c.M), l = price(c.L), e = price(c.E);
        // The design quantity, and the bid quantity as the host records a change: a lowered one
        // below the design quantity, a raised one the design quantity plus the added quantity.
        double design = k % 5 == 2 ? Trunc(c.Qty * 1.1, 3) : c.Qty;
        double qty = c.Qty, added = 0;
        enum { Unchanged, Lowered, Raised, Renamed } change = Unchanged;
        if (FBid.Options.Changes && k % 10 == 1) {
            change = k % 20 == 1 ? Lowered : Renamed;
        } else if (FBid.Options.AddedItems && FRaised < 3) {
            change = Raised;
        }
        if (change == Lowered) {
            design = qty + 2;
        } else if (change == Renamed) {
            design = qty;
            added = 2.5;
        } else if (change == Raised) {
            // With the catalogue's prices (whole tens) every product is whole: edition 13's
            // statement rounds the products of its direct lines but not of its subtotals.
            static constexpr double AddedQty[] = {1.5, 2.2, 0.3};
            added = AddedQty[FRaised++];
        }
        if (added != 0) qty = design + added;
        const std::array<double, 4> cost = AmountsOf(qty, m, l, e);
        const double rate = FBid.Options.SurveyRate;
        const double ms = Trunc(m * rate, dec), ls = Trunc(l * rate, dec), es = Trunc(e * rate, dec);
        const std::string gj = k % 9 == 8 ? "0" : std::to_string(item.Top % 5 + 1);

        TSampleRow& r = AddDetail(pcd, level, "S", item.Kind, c.Name);
        r.Set("BD_Size", std::string(c.Size))
            .Set("BD_Unit", std::string(c.Unit))
            .Set("BD_Qty", qty)
            .Set("BD_ORIQty", design)
            .Set("BD_MPrice", m)
            .Set("BD_LPrice", l)
            .Set("BD_EPrice", e)
            .Set("BD_TPrice", m + l + e)
            .Set("BD_MsPrice", ms)
            .Set("BD_LsPrice", ls)
            .Set("BD_EsPrice", es)
            .Set("BD_TsPrice", ms + ls + es)
            .Set("BD_MNEGATIVE", std::string(k % 7 == 3 ? "1" : "0"))
            .Set("BD_LNEGATIVE", std::string(k % 11 == 5 ? "1" : "0"))
            .Set("BD_ENEGATIVE", std::string(k % 13 == 6 ? "1" : "0"))
            .Set("BD_Acode", std::string(c.Acode))
            .Set("BD_EstimateGJ", gj)
            .Set("bd_npermitqty", std::string(gj == "1" ? "0" : "1"))
            .Set("BD_NPERMITTYPE", FBid.Options.Revisable && gj == "1"
                                       ? TSqlValue(std::string(k % 2 ? "1" : "0"))
                                       : TSqlValue())
            .Set("BD_BuyTax", std::string(k % 4 == 0 ? "1" : "0"))
            .Set("BD_SUBCONT", std::string(k % 3 == 0 ? "1" : "0"))
            .Set("BD_ESTIMATEKIND", std::string(k % 6 == 1 ? "1" : (k % 6 == 4 ? "2" : "")))
            .Set("ED_ITEMKIND", std::to_string(k % 8))
            .Set("BD_OriCode", std::string(c.Acode))
            .Set("BD_OriName", std::string(c.Name))
            .Set("BD_OriSize", std::string(c.Size))
            .Set("BD_OriUnit", std::string(c.Unit))
            .Set("ED_NUM", std::to_string(k + 1))
            .Set("BD_INSURANCEQTY", k % 4 == 1 ? Trunc(qty * 0.5, 3) : 0.0)
            .Set("BD_WORKNAME", std::string(k % 2 ? "토공사업" : "철근콘크리트공사업"))
            .Set("BD_BUYTAXCALCTYPE", std::to_string(k % 4));
        SetAmounts(r, "BD_", cost);
        if (change != Unchanged) r.Set("BD_QTYMODIFIED", std::string("1"));
        if (change == Renamed)
            r.Set("BD_ITEMMODIFIED", std::string("1"))
                .Set("BD_OriName", "기존 " + r.Text("BD_Name"))
                .Set("BD_OriSize", "기존 " + r.Text("BD_Size"));
        if (added != 0) {
            TSampleRow& q = FBid.Add("BID_DETAILADDQTY")
                                .Set("BP_Cd", FBpCd)
                                .Set("BD_DetailCd", static_cast<std::int64_t>(FDetailCd))
                                .Set("BD_ADDQTY", added);
            if (change == Renamed)
                q.Set("BD_REASON", std::string("설계 변경에 따른 물량 증가\r\n규격 변경 포함"));
        } else if (change == Lowered && FBid.Options.Revisable) {
            // A revisable bid keeps the reason of a lowered quantity on an added-quantity row
            // without a quantity.
            FBid.Add("BID_DETAILADDQTY")
                .Set("BP_Cd", FBpCd)
                .Set("BD_DetailCd", static_cast<std::int64_t>(FDetailCd))
                .Set("BD_REASON", std::string("현장 여건에 따른 물량 감소"));
        }

        FBid.Add("BID_EXIMPORT")
            .Set("BP_Cd", FBpCd)
            .Set("BD_DetailCd", static_cast<std::int64_t>(FDetailCd))
            .Set("BD_QTYMODIFIED", std::string("0"))
            .Set("BD_XLSQTY", 0.0);
        if (k % 3 == 0) {
            const double sm = Trunc(m * 0.85, dec), sl = Trunc(l * 0.85, dec), se = Trunc(e * 0.85, dec);
            const std::array<double, 4> sub = AmountsOf(qty, sm, sl, se);
            FBid.Add("BID_SUBCONTRACT")
                .Set("BP_Cd", FBpCd)
                .Set("BD_DetailCd", static_cast<std::int64_t>(FDetailCd))
                .Set("BD_Qty", qty)
                .Set("BD_SUBCONT", std::string("1"))
                .Set("BD_Acode", std::string(c.Acode))
                .Set("BD_SUBMPrice", sm)
                .Set("BD_SUBLPrice", sl)
                .Set("BD_SUBEPrice", se)
                .Set("BD_SUBTPRICE", sm + sl + se)
                .Set("BD_SUBMCOST", sub[0])
                .Set("BD_SUBLCOST", sub[1])
                .Set("BD_SUBECOST", sub[2])
                .Set("BD_SUBTCOST", sub[3]);
        }
        return cost;
    }

    // Deleted rows under the codes of the part's first group, first item and third item.
    void AddDeletedRows() {
        const std::vector<const TSampleRow*> rows = FBid.DetailRows(FBpCd);
        std::vector<const TSampleRow*> items;
        for (const TSampleRow* r : rows)
            if (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "6") items.push_back(r);
        if (rows.empty() || items.size() < 3) return;
        auto add = [&](const TSampleRow& like, const char* cls, const std::string& name) -> TSampleRow& {
            TSampleRow& d = FBid.Add("BID_DETAIL_DEL");
            d.Set("BP_Cd", FBpCd)
                .Set("BD_DetailCd", *like.Get("BD_DetailCd"))
                .Set("BD_Level", *like.Get("BD_Level"))
                .Set("BD_Class", std::string(cls))
                .Set("BD_Kind", std::string("0"))
                .Set("BD_Name", name)
                .Set("BD_OriName", name)
                .Set("BD_QTYMODIFIED", std::string("0"))
                .Set("BD_ITEMMODIFIED", std::string("0"))
                .Set("BD_SUBCONT", std::string("0"))
                .Set("BD_Memo", std::string());
            return d;
        };
        add(*rows[0], "G", "삭제된 공종").Set("BD_EstimateGJ", std::string("0"));
        for (int i : {0, 2}) {
            const TSampleRow& like = *items[static_cast<std::size_t>(i)];
            TSampleRow& d = add(like, "S", "철거 " + like.Text("BD_Name"));
            d.Set("BD_Size", like.Text("BD_Size"))
                .Set("BD_OriSize", like.Text("BD_Size"))
                .Set("BD_Unit", like.Text("BD_Unit"))
                .Set("BD_OriUnit", like.Text("BD_Unit"))
                .Set("BD_Qty", 4.0)
                .Set("BD_ORIQty", 4.0)
                .Set("BD_Acode", like.Text("BD_Acode"))
                .Set("BD_OriCode", like.Text("BD_Acode"))
                .Set("BD_EstimateGJ", std::string("1"))
                .Set("ED_NUM", "D" + like.Text("ED_NUM"))
                .Set("BD_MsPrice", 1000.0)
                .Set("BD_LsPrice", 2000.0)
                .Set("BD_EsPrice", 300.0)
                .Set("BD_TsPrice", 3300.0);
            if (i == 0) d.Set("BD_SUBCONT", std::string("1")).Set("BD_Memo", std::string("설계변경 삭제"));
        }
    }

    // The cost lines of the bid's cost statement: those of the labour and the expenses under a
    // group "제경비" that holds no place in the statement, the others at the top level. Their
    // amounts wait for every part (PriceCostLines).
    void AddCostLines() {
        const bool directAtTwo = DirectCostAtTwo(FBid.Options);
        TSampleRow& g = AddDetail(0, 1, "G", "6", "제경비");
        g.Set("BD_EstimateGJ", std::string("0"));
        const int cd = FDetailCd;
        for (const TCostLine& c : CostLines) {
            const bool inside = std::string(c.Pos) < "4";
            const std::string pos = c.Basis == TBasis::DirectLabour && directAtTwo ? "3" : c.Pos;
            AddDetail(inside ? cd : 0, inside ? 2 : 1, "S", "6", c.Name)
                .Set("BD_Unit", std::string("식"))
                .Set("BD_Qty", c.Rate) // a cost line's BD_Qty is its rate in percent
                .Set("BD_ORIQty", 1.0)
                .Set("BD_MPrice", 0.0)
                .Set("BD_LPrice", 0.0)
                .Set("BD_EstimateGJ", std::string(c.EstimateGJ))
                .Set("BD_SundryPos", pos)
                .Set("BD_SumPQty", TargetOf(c.Basis, FBid.Options.EditionNo))
                .Set("SE_JRate", c.Rate);
        }
    }

    // Two added items and two newly registered items (the first three items' added quantities are
    // raised in AddItem).
    void AddNewItems() {
        // The added items and the newly registered items carry their amounts per cost kind, as the
        // host stores them; a registered item is one more of its kind than the added one, so the
        // documents that sum one table or the other differ. The registered ones stand at the top
        // level after the part's last row, where their order numbers put them.
        for (int i = 1; i <= 2; ++i) {
            const TCatalogItem& c = Catalog[static_cast<std::size_t>(i + 3)];
            const double qty = 10.0 * i, newQty = qty + 1;
            SetAmounts(FBid.Add("BID_DETAILADD"), "BDA_", AmountsOf(qty, c.M, c.L, c.E))
                .Set("BP_Cd", FBpCd)
                .Set("BDA_DETAILCD", static_cast<std::int64_t>(i))
                .Set("BDA_NAME", std::string("추가 ") + c.Name)
                .Set("BDA_SIZE", std::string(c.Size))
                .Set("BDA_UNIT", std::string(c.Unit))
                .Set("BDA_QTY", qty)
                .Set("BDA_MPRICE", c.M)
                .Set("BDA_LPRICE", c.L)
                .Set("BDA_EPRICE", c.E)
                .Set("BDA_TPRICE", c.M + c.L + c.E)
                .Set("BD_REASON", std::string("추가 공종 신설"));
            const std::int64_t code = FDetailCd + i;
            TSampleRow& n = FBid.Add("BID_DETAILNEWREG");
            SetAmounts(n, "BD_", AmountsOf(newQty, c.M, c.L, c.E))
                .Set("BP_Cd", FBpCd)
                .Set("BD_DetailCd", code)
                .Set("BD_PCd", static_cast<std::int64_t>(0))
                .Set("BD_Level", static_cast<std::int64_t>(1))
                .Set("BD_Class", std::string("S"))
                .Set("BD_Kind", std::string("0"))
                .Set("BD_Name", std::string("신규 ") + c.Name)
                .Set("BD_Qty", newQty)
                .Set("BD_EstimateGJ", std::string("1"))
                .Set("BD_ORDERNO", std::to_string(FDetailCd + i))
                .Set("BD_ORIQTY", 0.0)
                .Set("BD_QTYMODIFIED", std::string("1"))
                .Set("BD_ITEMMODIFIED", std::string("1"))
                .Set("BD_dtPcd", static_cast<std::int64_t>(0));
            if (!FBid.Options.Revisable) continue;
            n.Set("BD_Size", std::string(c.Size))
                .Set("BD_Unit", std::string(c.Unit))
                .Set("BD_MPrice", c.M)
                .Set("BD_LPrice", c.L)
                .Set("BD_EPrice", c.E)
                .Set("BD_TPrice", c.M + c.L + c.E)
                .Set("BD_NPERMITTYPE", std::string(i == 1 ? "1" : "0"))
                .Set("bd_npermitqty", std::string("0"));
            FBid.Add("BID_DETAILADDQTY")
                .Set("BP_Cd", FBpCd)
                .Set("BD_DetailCd", code)
                .Set("BD_REASON", std::string("신규 공종 등록"));
        }
    }

    TSampleBid& FBid;
    std::string FBpCd;
    const TSamplePart& FPart;
    int& FItem;
    const TEditionKinds& FKinds;
    int FDetailCd = 0;
    int FLimit = 0;
    int FRaised = 0; // items raised by an added quantity
    std::vector<TPlannedItem> FApart;
    std::vector<std::string> FApartKinds; // in the order of their first item
};

std::string CoRegNoOf(const TSampleBidOptions& o) {
    return o.CoRegNo.empty() ? "1234567890" : o.CoRegNo;
}

void AddBidInfo(TSampleBid& bid) {
    const TSampleBidOptions& o = bid.Options;
    bid.Add("Bid_Info")
        .Set("BI_FileVer", o.FileVer)
        .Set("BI_ConstCd", std::string("2024-0117"))
        .Set("BI_BidNotiCd", std::string("20240117123-00"))
        .Set("BI_EmCd", std::string("EM0117"))
        .Set("BI_BidName", o.BidName)
        .Set("BI_InputType", std::string("1"))
        .Set("BI_BidCloseDate", std::string("2024-03-15"))
        .Set("BI_ORDERORGID", "1" + Two(o.EditionNo))
        .Set("BI_STDDIV", o.StdDiv)
        .Set("BI_IncidentYN", std::string("N"))
        .Set("BI_OrderOrg", AgencyName(o.EditionNo))
        .Set("BI_MainDept", std::string("건설사업처"))
        .Set("BI_ChgrName", std::string("김민준"))
        .Set("BI_ChgrTel", std::string("042-123-4567"))
        .Set("BI_MainDept2", std::string("계약부"))
        .Set("BI_ChgrName2", std::string("최유진"))
        .Set("BI_ChgrTel2", std::string("042-123-4580"))
        .Set("BI_DemName", std::string("한빛시"))
        .Set("BI_DemDept", std::string("도시건설과"))
        .Set("BI_DemChgrName", std::string("이서연"))
        .Set("BI_DemChgrTel", std::string("044-300-1234"))
        .Set("BI_CoName", std::string("(주)한결건설"))
        .Set("BI_CoAddress", std::string("한빛시 중앙로 100"))
        .Set("BI_CoRegNo", CoRegNoOf(o))
        .Set("BI_CoChiefName", std::string("박지훈"))
        .Set("BI_Memo", std::string())
        .Set("BI_MainBP_Cd", std::string("1"))
        .Set("BI_CostAccountType", o.CostAccountType)
        .Set("BI_BidKind", o.BidKind)
        .Set("BI_ConDay", std::string("540"))
        .Set("BI_ExpenseType", std::string("1"))
        .Set("BI_JudgeWay", std::to_string(o.JudgeWay))
        .Set("BI_JUDGEWAYTYPE", o.JudgeWayType)
        .Set("BI_FILESPECVER", o.FileSpecVer)
        .Set("BI_BuyTax", std::string("0"))
        .Set("BI_ADDCOST", 0.0)
        .Set("BI_ExceptRate", 0.0)
        .Set("BI_HRATE", 0.0)
        .Set("BI_SECTIONCOST", 0.0);
}

void AddSideTables(TSampleBid& bid) {
    // The names of the edition's kinds, the cost lines' and the PS items' among them.
    std::vector<TKindName> names;
    for (const TKindName& k : KindsOf(bid.Options.EditionNo).Apart) {
        names.push_back(k);
        if (std::string(k.Code) == "5") names.insert(names.end(), {{"6", "제경비"}, {"7", "PS내역"}});
    }
    for (const TKindName& k : names)
        bid.Add("BID_COMCODE")
            .Set("BC_CODEGUBUN", std::string("KIND"))
            .Set("BC_CODE", std::string(k.Code))
            .Set("BC_NAME1", std::string(k.Name))
            .Set("BC_NAME2", std::string())
            .Set("BC_GUBUN", std::string("0"));
    for (int n = 1; n <= 20; ++n)
        bid.Add("QX_Loop").Set("ML_Num", static_cast<std::int64_t>(n));
    bid.Add("BID_CORPORATENUM")
        .Set("BI_commitID", static_cast<std::int64_t>(1))
        .Set("BI_commitCoRegNo", CoRegNoOf(bid.Options));
    // The cost statement's sundry information (edition 4 prints it below the contract total):
    // the supplied material, whose amount the parts hold, and a fixed cost.
    for (const auto& [name, cost] : {std::pair{"지급자재비", 0.0}, {"폐기물처리비", 1850000.0}})
        bid.Add("BID_SUNDRYINFO")
            .Set("SE_DES", std::string(name))
            .Set("SE_LEVEL", static_cast<std::int64_t>(3))
            .Set("SE_TCOST", cost);

    // One row per review group with the survey amounts of its items.
    std::map<std::string, std::array<double, 4>> groups;
    int agreed = 0;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const std::string gj = r->Text("BD_EstimateGJ");
        if (r->Text("BD_Class") != "S" || gj.empty() || gj[0] < '1' || gj[0] > '9') continue;
        const double qty = std::get<double>(*r->Get("BD_Qty"));
        auto& s = groups[gj];
        s[0] += Trunc(qty * std::get<double>(*r->Get("BD_MsPrice")), 0);
        s[1] += Trunc(qty * std::get<double>(*r->Get("BD_LsPrice")), 0);
        s[2] += Trunc(qty * std::get<double>(*r->Get("BD_EsPrice")), 0);
        if (agreed++ < 3)
            bid.Add("BID_DETAIL_INFO")
                .Set("BP_Cd", r->Text("BP_Cd"))
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
                .Set("BDI_KIND", std::string("H01"))
                .Set("BDI_VALUE", std::string("87.745"));
    }
    for (const auto& [gj, s] : groups)
        bid.Add("BID_ESTIMATEINFO")
            .Set("BE_EstimateGJ", gj)
            .Set("BE_MSCOST", s[0])
            .Set("BE_LSCOST", s[1])
            .Set("BE_ESCOST", s[2])
            .Set("BE_TSCOST", s[0] + s[1] + s[2])
            .Set("BE_PermitQty", std::string(gj == "1" ? "1" : "0"));
}

// Three reason papers on items of the first part with their breakdown lines, and the bid's own
// evidence descriptions (see TSampleBidOptions::ReasonPapers).
void AddReasonPapers(TSampleBid& bid) {
    std::vector<const TSampleRow*> items;
    for (const TSampleRow* r : bid.DetailRows("1"))
        if (r->Text("BD_Class") == "S" && r->Text("BD_EstimateGJ") != "0") items.push_back(r);
    struct TPaper {
        const char* Title;
        std::vector<std::array<std::string, 4>> Lines; // description, material, labour, expense
    };
    const TPaper papers[] = {
        {"A/B: 1",
         {{"자재 단가 조사\r\n(3개 업체 평균)", "1234.5", "800", "0"},
          {"운반비 포함", "100.25", "0", "50.125"},
          {"할증 적용 ", "0", "320", "0"}}},
        {"..", {{"현장 여건 반영", "5000", "2500", "300"}, {"장비 사용료", "0", "0", "12000"}}},
        {"물가 변동", {}},
    };
    std::int64_t code = 10;
    for (std::size_t p = 0; p < 3 && p < items.size(); ++p) {
        const std::string no = std::to_string(p + 1);
        const TSampleRow& item = *items[p * 3];
        bid.Add("Bid_ReasonPaper")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", *item.Get("BD_DetailCd"))
            .Set("BR_No", no)
            .Set("BR_EstimateGJ", item.Text("BD_EstimateGJ"))
            .Set("BR_REASONNO", no)
            .Set("BR_Title", std::string(papers[p].Title))
            .Set("BR_Reason1", "절감 사유 " + no + "\r\n둘째 줄")
            .Set("BR_Reason2", "설계 내용 " + no)
            .Set("BR_Reason3", "변경 내용 " + no)
            .Set("BR_Reason4", std::string("사유 4"))
            .Set("BR_Reason5", std::string("사유 5"))
            .Set("BR_Reason6", std::string("사유 6"));
        int k = 0;
        for (const auto& line : papers[p].Lines) {
            ++k;
            const double m = std::stod(line[1]), l = std::stod(line[2]), e = std::stod(line[3]);
            bid.Add("Bid_DanGa")
                .Set("BDG_CD", code++)
                .Set("BR_No", no)
                .Set("BDG_No", static_cast<std::int64_t>(100 * k))
                .Set("BDG_Detail", line[0])
                .Set("BDG_MCost", m)
                .Set("BDG_LCost", l)
                .Set("BDG_ECost", e)
                .Set("BDG_TCost", m + l + e)
                .Set("BDG_BPNo", std::string());
        }
    }
    bid.Add("Bid_DanGa")
        .Set("BDG_CD", static_cast<std::int64_t>(57))
        .Set("BR_No", std::string("9"))
        .Set("BDG_No", static_cast<std::int64_t>(100))
        .Set("BDG_Detail", std::string("다른 사유서의 단가"))
        .Set("BDG_MCost", 1.0)
        .Set("BDG_LCost", 2.0)
        .Set("BDG_ECost", 3.0)
        .Set("BDG_TCost", 6.0);
    for (int n = 1; n <= 2; ++n)
        bid.Add("BID_PROOF_INFO")
            .Set("BP_No", std::to_string(n))
            .Set("BP_ProofName", "입찰 증빙 " + std::to_string(n))
            .Set("BP_ImageType", std::string("JPG"))
            .Set("BP_Memo", std::string("입찰 메모"))
            .Set("BP_REGDATE", std::string("2024-02-01"))
            .Set("BP_SIZE", std::string("123456"));
    bid.Add("BID_QTYPROOF_INFO")
        .Set("BQP_No", std::string("1"))
        .Set("BQP_ProofName", std::string("입찰 물량 증빙"))
        .Set("BQP_ImageType", std::string("PDF"))
        .Set("BQP_Memo", std::string("물량 메모"))
        .Set("BQP_REGDATE", std::string("2024-02-02"))
        .Set("BQP_SIZE", std::string("2048"));
}

} // namespace

TSampleRow& TSampleRow::Set(const std::string& column, TSqlValue value) {
    for (auto& [name, v] : Values)
        if (name == column) {
            v = std::move(value);
            return *this;
        }
    Values.emplace_back(column, std::move(value));
    return *this;
}

void TSampleRow::Unset(const std::string& column) {
    std::erase_if(Values, [&](const auto& p) { return p.first == column; });
}

const TSqlValue* TSampleRow::Get(const std::string& column) const {
    for (const auto& [name, v] : Values)
        if (name == column) return &v;
    return nullptr;
}

std::string TSampleRow::Text(const std::string& column) const {
    const TSqlValue* v = Get(column);
    if (!v) return {};
    if (const auto* i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(v)) return FloatToStr(*d);
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (const auto* b = std::get_if<TSqlBlob>(v)) return b->Bytes;
    return {};
}

TSampleRow& TSampleBid::Add(const std::string& table) {
    return Rows.emplace_back(table);
}

std::vector<TSampleRow*> TSampleBid::RowsOf(const std::string& table) {
    std::vector<TSampleRow*> out;
    for (TSampleRow& r : Rows)
        if (r.Table == table) out.push_back(&r);
    return out;
}

std::vector<const TSampleRow*> TSampleBid::RowsOf(const std::string& table) const {
    std::vector<const TSampleRow*> out;
    for (const TSampleRow& r : Rows)
        if (r.Table == table) out.push_back(&r);
    return out;
}

std::vector<const TSampleRow*> TSampleBid::DetailRows(const std::string& BP_Cd) const {
    std::vector<const TSampleRow*> out;
    for (const TSampleRow* r : RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == BP_Cd) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](const TSampleRow* a, const TSampleRow* b) {
        return std::get<std::int64_t>(*a->Get("BD_DetailCd")) <
               std::get<std::int64_t>(*b->Get("BD_DetailCd"));
    });
    return out;
}

void TSampleBid::RemoveTable(const std::string& table) {
    std::erase_if(Rows, [&](const TSampleRow& r) { return r.Table == table; });
}

std::string AgencyName(int editionNo) {
    switch (editionNo) {
    case 1:
        return "벨루나";
    case 2:
        return "가람비엔";
    case 3:
        return "소렌티";
    case 4:
        return "마루엘";
    case 5:
        return "키로디안";
    case 6:
        return "네오라빈";
    case 7:
        return "토벨린";
    case 8:
        return "파로엔";
    case 9:
        return "세도린";
    case 13:
    case 16:
        return "비렌";
    default:
        return "한빛시설공단";
    }
}

namespace {

void AddIndustries(TSampleBid& bid) {
    struct TIndustry {
        const char* Code;
        const char* Name;
        const char* Order;
    };
    const TIndustry industries[] = {{"4100", "토공사업", "10"}, {"4200", "철근콘크리트공사업", "2"}, {"4300", "포장공사업", "3"}};
    for (const TIndustry& i : industries)
        for (const char* table : {"BID_INDUSTRY", "BID_INDUSTRYDETAIL"})
            bid.Add(table)
                .Set("BD_INDUSTRYCODE", std::string(i.Code))
                .Set("BD_INDUSTRYNAME", std::string(i.Name))
                .Set("BD_WEIGHTORDER", std::string(i.Order));
    bid.Add("BID_INDUSTRYDETAIL")
        .Set("BD_INDUSTRYCODE", std::string("0000"))
        .Set("BD_INDUSTRYNAME", std::string("미지정"))
        .Set("BD_WEIGHTORDER", std::string("0"));
    int n = 0;
    // The surveyed direct material, labour and expense costs per industry.
    std::vector<std::array<double, 3>> surveyed(std::size(industries), {0, 0, 0});
    const TSampleRow* first = nullptr; // the first item given to an industry
    for (const TSampleRow* r : bid.DetailRows("1")) {
        const std::string kind = r->Text("BD_Kind");
        if (r->Text("BD_Class") != "S" || kind == "6") continue;
        // Every tenth item is left to no industry: the excluded items ("0000") of the part.
        if (n % 10 == 9) {
            ++n;
            bid.Add("BID_INDUSTRYDETAIL")
                .Set("BD_INDUSTRYCODE", std::string("0000"))
                .Set("BD_INDUSTRYNAME", std::string("미지정"))
                .Set("BD_WEIGHTORDER", std::string("0"))
                .Set("BP_Cd", std::string("1"))
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"));
            continue;
        }
        if (!first) first = r;
        const std::size_t k = static_cast<std::size_t>(n++ % 3);
        // The item's assignment to its industry.
        bid.Add("BID_INDUSTRYDETAIL")
            .Set("BD_INDUSTRYCODE", std::string(industries[k].Code))
            .Set("BD_INDUSTRYNAME", std::string(industries[k].Name))
            .Set("BD_WEIGHTORDER", std::string(industries[k].Order))
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", *r->Get("BD_DetailCd"));
        const double qty = std::atof(r->Text("BD_Qty").c_str());
        const double m = Trunc(std::atof(r->Text("BD_MPrice").c_str()) * 0.85, 0);
        const double l = Trunc(std::atof(r->Text("BD_LPrice").c_str()) * 0.85, 0);
        const double e = Trunc(std::atof(r->Text("BD_EPrice").c_str()) * 0.85, 0);
        const std::array<double, 4> sub = AmountsOf(qty, m, l, e);
        bid.Add("BID_INDUSTRYPARTSPEC")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
            .Set("BD_INDUSTRYCODE", std::string(industries[k].Code))
            .Set("BD_Qty", qty)
            .Set("BD_SUBMPrice", m)
            .Set("BD_SUBLPrice", l)
            .Set("BD_SUBEPrice", e)
            .Set("BD_SUBTPRICE", m + l + e)
            .Set("BD_SUBMCOST", sub[0])
            .Set("BD_SUBLCOST", sub[1])
            .Set("BD_SUBECOST", sub[2])
            .Set("BD_SUBTCOST", sub[3]);
        if (n % 4 == 1)
            bid.Add("BID_INDUSTRYEXDETAIL")
                .Set("BP_Cd", std::string("1"))
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
                .Set("BD_MSUBCONYN", std::string("Y"))
                .Set("BD_LSUBCONYN", std::string(n % 8 == 1 ? "N" : "Y"))
                .Set("BD_ESUBCONYN", std::string("Y"));
        const char* prices[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice"};
        for (int i = 0; i < 3; ++i)
            surveyed[k][static_cast<std::size_t>(i)] += Trunc(qty * std::atof(r->Text(prices[i]).c_str()) * 0.9, 0);
    }
    // An item the bidder added to part 1, standing right after the first of those items by order
    // number (a bill row comes before an added item of the same number), so beside it: at its
    // level, under its group. Subcontracted to the first industry.
    std::int64_t newCd = 0;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
        newCd = std::max<std::int64_t>(newCd, std::stoll(r->Text("BD_DetailCd")));
    for (const TSampleRow* r : bid.RowsOf("BID_DETAILNEWREG"))
        newCd = std::max<std::int64_t>(newCd, std::stoll(r->Text("BD_DetailCd")));
    ++newCd;
    SetAmounts(bid.Add("BID_DETAILNEWREG"), "BD_", AmountsOf(12, 4000, 3000, 500))
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", newCd)
        .Set("BD_PCd", first ? *first->Get("BD_PCd") : TSqlValue(std::int64_t{0}))
        .Set("BD_Level", first ? *first->Get("BD_Level") : TSqlValue(std::int64_t{1}))
        .Set("BD_EstimateGJ", std::string("1"))
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", std::string("신규 배수관 연결"))
        .Set("BD_Size", std::string("D300"))
        .Set("BD_Unit", std::string("M"))
        .Set("BD_Qty", 12.0)
        .Set("BD_MPrice", 4000.0)
        .Set("BD_LPrice", 3000.0)
        .Set("BD_EPrice", 500.0)
        .Set("BD_TPrice", 7500.0)
        .Set("BD_ORDERNO", first ? first->Text("BD_ORDERNO") : std::string("1"))
        .Set("BD_NPERMITTYPE", std::string("1"))
        .Set("bd_npermitqty", std::string("0"));
    bid.Add("BID_INDUSTRYPARTSPEC")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", newCd)
        .Set("BD_INDUSTRYCODE", std::string(industries[0].Code))
        .Set("BD_Qty", 12.0)
        .Set("BD_SUBMPrice", 3400.0)
        .Set("BD_SUBLPrice", 2550.0)
        .Set("BD_SUBEPrice", 425.0)
        .Set("BD_SUBTPRICE", 6375.0)
        .Set("BD_SUBMCOST", 40800.0)
        .Set("BD_SUBLCOST", 30600.0)
        .Set("BD_SUBECOST", 5100.0)
        .Set("BD_SUBTCOST", 76500.0);
    for (std::size_t k = 0; k < std::size(industries); ++k)
        bid.Add("BID_INDUSTRYINVERST")
            .Set("BD_INDUSTRYCODE", std::string(industries[k].Code))
            .Set("BD_EstimateGJ", std::string("1"))
            .Set("BD_INVMCOST", surveyed[k][0])
            .Set("BD_INVLCOST", surveyed[k][1])
            .Set("BD_INVECOST", surveyed[k][2])
            .Set("BD_INVESTCOST", surveyed[k][0] + surveyed[k][1] + surveyed[k][2]);
    // The cost lines' amounts per industry. The host keys these rows by item code alone, so only
    // the part that holds the bid's cost statement has cost lines: the other parts' codes overlap
    // its own.
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (r->Text("BD_Kind") != "6" || r->Text("BD_Class") != "S") continue;
        const double cost = std::atof(r->Text("BD_TCost").c_str());
        for (std::size_t k = 0; k < std::size(industries); ++k)
            bid.Add("BID_COSTACOUNT")
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
                .Set("BD_INDUSTRYCODE", std::string(industries[k].Code))
                .Set("BC_TCOST", Trunc(cost / 3, 0))
                .Set("BC_SUBTCOST", Trunc(cost / 3 * 0.85, 0))
                .Set("BC_SURCOST", Trunc(cost / 3 * 0.9, 0));
    }
}

// Works out the cost lines' amounts as the host does, from the bid's cost statement: each rate
// of the basis its target names. The statement sums every part: the direct material, labour and
// expenses of its direct kinds, the added items and the added quantities' amounts (each cut to a
// whole number; edition 3 adds the items of other kinds whose quantity may be revised); the kinds
// the edition counts in the net cost besides (edition 11's safety and quality costs, edition 13's
// safety and quality costs, editions 14 to 17's safety cost) and in the grand total (the PS and
// excluded work, and the edition's TAB and the like).
void PriceCostLines(TSampleBid& bid) {
    const int ed = bid.Options.EditionNo;
    using TKinds = std::set<std::string>;
    const bool ed14to17 = ed == 14 || ed == 16 || ed == 17;
    const TKinds direct = ed == 13   ? TKinds{"0", "7"}
                          : ed14to17 ? TKinds{"0", "7", "17"}
                                     : TKinds{"0", "7", "11", "17"};
    const TKinds inNet = ed == 11               ? TKinds{"9", "12"}
                         : ed == 13             ? TKinds{"9", "12", "17"}
                         : ed14to17 || ed == 15 ? TKinds{"9"}
                                                : TKinds{};
    TKinds inGrand = {"4", "5"};
    if (ed == 10) inGrand.insert({"8", "9", "10"});
    if (ed == 11) inGrand.insert({"10", "13", "14", "15", "16", "18"});
    if (ed == 13) inGrand.insert("13");
    if (ed14to17 || ed == 15) inGrand.insert("10");

    double m = 0, l = 0, e = 0;
    std::map<std::string, double> byKind;
    auto number = [](const TSampleRow& r, const char* column) {
        const TSqlValue* v = r.Get(column);
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v)
                                                       : std::atof(r.Text(column).c_str());
    };
    // The items that carry an added quantity, by part and code.
    std::map<std::pair<std::string, std::string>, const TSampleRow*> items;
    for (const TSampleRow* q : bid.RowsOf("BID_DETAILADDQTY"))
        items[{q->Text("BP_Cd"), q->Text("BD_DetailCd")}] = nullptr;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const auto added = items.find({r->Text("BP_Cd"), r->Text("BD_DetailCd")});
        if (added != items.end()) added->second = r;
        const std::string kind = r->Text("BD_Kind");
        if (r->Text("BD_Class") != "S" || kind == "6") continue;
        byKind[kind] += number(*r, "BD_TCost");
        // Edition 3's statement counts among the direct costs the items of the other kinds whose
        // quantity may be revised.
        const bool revisable =
            ed == 3 && !TKinds{"0", "4", "5", "7"}.count(kind) && r->Text("bd_npermitqty") == "0";
        if (!direct.count(kind) && !revisable) continue;
        m += number(*r, "BD_MCost"), l += number(*r, "BD_LCost"), e += number(*r, "BD_ECost");
    }
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADD"))
        m += number(*a, "BDA_MCost"), l += number(*a, "BDA_LCost"), e += number(*a, "BDA_ECost");
    for (const TSampleRow* q : bid.RowsOf("BID_DETAILADDQTY")) {
        const TSampleRow* item = items.at({q->Text("BP_Cd"), q->Text("BD_DetailCd")});
        if (!item) continue;
        const double added = number(*q, "BD_ADDQTY");
        m += std::trunc(added * number(*item, "BD_MPrice"));
        l += std::trunc(added * number(*item, "BD_LPrice"));
        e += std::trunc(added * number(*item, "BD_EPrice"));
    }
    double labour = l, net = m + l + e, afterNet = 0, overhead = 0;
    for (const std::string& kind : inNet)
        net += byKind[kind];
    for (const std::string& kind : inGrand)
        afterNet += byKind[kind];
    TSampleRow* group = nullptr;
    double inGroup = 0;
    // The cost part's rows in code order, as they were added.
    for (TSampleRow* line : bid.RowsOf("Bid_Detail")) {
        if (line->Text("BP_Cd") != "1" || line->Text("BD_Kind") != "6") continue;
        if (line->Text("BD_Class") == "G") {
            group = line;
            continue;
        }
        const TCostLine* c = CostLineNamed(line->Text("BD_Name"));
        if (!c) continue;
        double basis = 0;
        switch (c->Basis) {
        case TBasis::DirectLabour:
            basis = l;
            break;
        case TBasis::Labour:
            basis = labour;
            break;
        case TBasis::Direct:
            basis = m + l + e;
            break;
        case TBasis::Net:
            basis = net;
            break;
        case TBasis::Profit:
            basis = ed == 13 ? net + overhead : net;
            break;
        case TBasis::Grand:
            basis = net + afterNet;
            break;
        case TBasis::Fixed:
            break;
        }
        const double amount = c->Basis == TBasis::Fixed ? c->Fixed : Trunc(basis * c->Rate / 100, 0);
        SetAmounts(*line, "BD_", {0, 0, amount, amount}).Set("BD_EPrice", amount).Set("BD_TPrice", amount);
        const std::string pos = line->Text("BD_SundryPos");
        if (pos == "2") labour += amount;
        if (pos < "4") net += amount, inGroup += amount;
        if (pos == "4") afterNet += amount;
        if (c->Basis == TBasis::Net) overhead = amount;
    }
    if (group) SetAmounts(*group, "BD_", {0, 0, inGroup, inGroup});
}

// What the host stores on every bill row besides its own values: the kind of its part
// (BD_PARTCD, the part kind the edition-13 cost statement selects by), "N" in BD_CALCYN (that
// statement counts the cost lines so marked) and BD_SumPQty "1", the multiplier of the summaries'
// amounts; on a cost line (kind "6") BD_SumPQty is the rate's basis instead, left as it is.
void StoreBillRowDefaults(TSampleBid& bid) {
    std::map<std::string, std::string> partKinds;
    for (const TSampleRow* p : bid.RowsOf("Bid_Part"))
        partKinds[p->Text("BP_Cd")] = p->Text("BP_PARTKIND");
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const auto kind = partKinds.find(r->Text("BP_Cd"));
        if (kind != partKinds.end()) r->Set("BD_PARTCD", kind->second);
        r->Set("BD_CALCYN", std::string("N"));
        if (r->Text("BD_Kind") != "6") r->Set("BD_SumPQty", 1.0);
    }
}

} // namespace

TSampleBid MakeSampleBid(const TSampleBidOptions& options) {
    if (options.Stress) {
        TSampleBidOptions o = options;
        o.Stress = false;
        o.Changes = o.AddedItems = o.Industries = o.ReasonPapers = true;
        o.PriceDecimals = 2;
        TSampleBid bid = MakeSampleBid(o);
        bid.Options.Stress = true;
        StressSampleBid(bid);
        return bid;
    }
    TSampleBid bid;
    bid.Options = options;
    if (options.PartRows > 0) {
        bid.Options.Parts = {{"대형 정비공사", 1}};
        bid.Options.ItemsPerGroup = 99;
        bid.Options.TopGroups = (options.PartRows + 99) / 100;
    }
    if (options.BidInfoRow) AddBidInfo(bid);
    int itemCounter = 0;
    for (std::size_t p = 0; p < bid.Options.Parts.size(); ++p) {
        const std::string bpCd = std::to_string(p + 1);
        const std::string partCd = Two(static_cast<int>(p) + 1);
        const TSamplePart& part = bid.Options.Parts[p];
        bid.Add("Bid_Part")
            .Set("BP_Cd", bpCd)
            .Set("BP_PartCd", partCd)
            .Set("BP_Name", part.Name)
            .Set("BP_PARTKIND", std::string(p == 0 ? "1" : "2"))
            .Set("BP_AlterYN", std::string("N"))
            .Set("BP_ChgrName", std::string("정하늘"))
            .Set("BP_ChgrTel", std::string("042-123-4600"))
            .Set("BP_GovSupp", 0.0)
            .Set("BP_GOVSUPP2", 0.0)
            .Set("BP_GOVSUPP_TYPE", std::string("0"))
            .Set("BP_MakerGrade", std::string("공무과장"))
            .Set("BP_MakerName", std::string("윤서준"))
            .Set("BP_MakerTel", std::string("042-123-4611"))
            .Set("BP_Memo", std::string())
            .Set("BI_SECTIONCOST", 0.0);
        TPartBuilder(bid, bpCd, part, itemCounter).Build(options.PartRows);
    }
    if (bid.Options.SundryRows) PriceCostLines(bid);
    AddSideTables(bid);
    if (options.Industries) AddIndustries(bid);
    if (options.ReasonPapers) AddReasonPapers(bid);
    StoreBillRowDefaults(bid);
    return bid;
}

std::string Base64Lines(const std::string& bytes) {
    static constexpr const char* Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? Alphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    std::string lines;
    for (std::size_t i = 0; i < text.size(); i += 76)
        lines += (i ? "\r\n" : "") + text.substr(i, 76);
    return lines;
}

TSampleBid MakeSampleEvidence(const TSampleBid& bid, const TSampleEvidencePictures& pictures) {
    TSampleBid ev;
    ev.Options = bid.Options;
    for (const TSampleRow* r : bid.RowsOf("Bid_ReasonPaper")) {
        TSampleRow& copy = ev.Add("BID_REASONPAPER");
        copy.Values = r->Values;
    }
    struct TEvidence {
        int No;
        const char* Name;
        const char* Type;
        std::string Blob, Gif;
        int Paper;
    };
    const std::string& jpeg = pictures.Jpeg;
    const std::vector<TEvidence> files = {
        {EvJpeg, "전경 사진", "JPG", jpeg, "", 1},
        {EvJunk3, "자재 검수", "JPG", "\x01\x02\x03" + jpeg, "", 1},
        {EvJunk4, "시험 성적", "jpg", "\x01\x02\x03\x04" + jpeg, "", 1},
        {EvShort, "짧은 파일", "JPG", jpeg.substr(0, 9), "", 1},
        {EvJunk8, "늦은 시작", "JPG", "12345678" + jpeg, "", 1},
        {EvGif, "도면 캡처", "GIF", "", Base64Lines(pictures.Gif), 2},
        {EvPdf, "견적서", "PDF", "%PDF-1.4 견적서", "", 2},
        {EvEmptyGif, "빈 그림", "GIF", "", "", 2},
        {EvEscape, "../../x", "JPG", jpeg, "", 2},
        {EvUnlinked, "연결 안 된 사진", "JPG", jpeg, "", 0},
    };
    for (const TEvidence& f : files) {
        const std::string no = std::to_string(f.No);
        TSampleRow& p =
            ev.Add("Bid_Proof")
                .Set("BP_Cd", std::string("1"))
                .Set("BP_No", no)
                .Set("BP_ProofName", std::string(f.Name))
                .Set("BP_ImageType", std::string(f.Type))
                .Set("BP_Memo",
                     f.No == EvJunk3
                         ? std::string(70, 'm') +
                               std::string(
                                   "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사")
                         : std::string("메모 ") + no);
        if (!f.Blob.empty()) p.Set("BP_Image", TSqlBlob{f.Blob});
        p.Set("BP_ImageGIF", f.Gif);
        if (f.Paper) ev.Add("BID_PROOFCON").Set("BR_No", std::to_string(f.Paper)).Set("BP_No", no);
        if (f.No == EvEscape) continue;
        ev.Add("BID_PROOF_INFO")
            .Set("BP_No", no)
            .Set("BP_ProofName", std::string(f.Name))
            .Set("BP_ImageType", std::string(f.Type))
            .Set("BP_CONTENT", f.No == EvJpeg ? std::string("첫 줄\r\n둘째 줄") : "내용 " + no)
            .Set("BP_DESIGNVALUE", std::string("설계 ") + no + "  ")
            .Set("BP_BIDVALUE", "변경 " + no)
            .Set("BP_SOURCE", "출처 " + no)
            .Set("BP_REGDATE", std::string("2024-03-0") + std::to_string(f.No % 9 + 1))
            .Set("BP_SIZE", std::to_string(1000 * f.No + 234));
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string no = std::to_string(n);
        ev.Add("Bid_QtyProof")
            .Set("BQP_No", no)
            .Set("BQP_ProofName", n == 1 ? std::string("물량 산출 근거") : std::string("수량 확인서"))
            .Set("BQP_FILEEXT", std::string(n == 1 ? "PDF" : "JPG"))
            .Set("BQP_Memo", "물량 메모 " + no);
        if (n == 2) continue;
        ev.Add("BID_QTYPROOF_INFO")
            .Set("BQP_No", no)
            .Set("BQP_ProofName", std::string("물량 산출 근거"))
            .Set("BQP_ImageType", std::string("PDF"))
            .Set("BQP_CONTENT", std::string("물량 내용"))
            .Set("BQP_DESIGNVALUE", std::string("설계 수량 10"))
            .Set("BQP_BIDVALUE", std::string("변경 수량 12"))
            .Set("BQP_SOURCE", std::string("현장 실측"))
            .Set("BQP_REGDATE", std::string("2024-03-05"))
            .Set("BQP_SIZE", std::string("20480"));
    }
    if (bid.Options.Stress) StressSampleEvidence(ev, bid);
    return ev;
}

void TSampleBid::Write(const std::string& path) const {
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("Cannot create " + path + ": " + msg);
    }
    auto fail = [&](const std::string& what) {
        const std::string msg = what + ": " + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw std::runtime_error(msg);
    };
    if (sqlite3_exec(db, SampleSchemaSql(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("schema");
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
    for (const TSampleRow& r : Rows) {
        if (r.Values.empty()) continue;
        std::string sql = "INSERT INTO " + r.Table + " (";
        std::string marks;
        for (std::size_t i = 0; i < r.Values.size(); ++i) {
            sql += (i ? ", " : "") + r.Values[i].first;
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sql);
        for (std::size_t i = 0; i < r.Values.size(); ++i) {
            const int idx = static_cast<int>(i) + 1;
            const TSqlValue& v = r.Values[i].second;
            if (const auto* n = std::get_if<std::int64_t>(&v))
                sqlite3_bind_int64(st, idx, *n);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(st, idx, *d);
            else if (const auto* s = std::get_if<std::string>(&v))
                sqlite3_bind_text(st, idx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else if (const auto* b = std::get_if<TSqlBlob>(&v))
                sqlite3_bind_blob(st, idx, b->Bytes.data(), static_cast<int>(b->Bytes.size()),
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, idx);
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail(sql);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
    sqlite3_close_v2(db);
}
