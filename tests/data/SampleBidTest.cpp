#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/wait.h>
#include <utility>

namespace {

TEST(SampleBid, SchemaHasTheBidTablesWithDeclaredTypes) {
    TTempDir dir;
    const std::string path = (dir.Path() / "b.db").string();
    MakeSampleBid().Write(path);
    TSQLiteDatabase db(path, false);
    EXPECT_EQ(db.GetTable("SELECT count(*) FROM sqlite_master WHERE type = 'table'").FieldAsString(0), "36");
    const std::map<std::string, std::string> types = {
        {"BD_DetailCd", "INTEGER"}, {"BD_PCd", "INTEGER"},     {"BD_Level", "INTEGER"}, {"BD_Kind", "TEXT"},
        {"BD_Class", "TEXT"},       {"BD_MPrice", "REAL"},     {"BD_Qty", "REAL"},      {"BD_TCost", "REAL"},
        {"BD_QTYMODIFIED", "TEXT"}, {"bd_npermitqty", "TEXT"}, {"BD_Acode", "TEXT"},
    };
    TSQLiteTable cols = db.GetTable("SELECT name, type FROM pragma_table_info('Bid_Detail')");
    int seen = 0;
    for (; !cols.Eof(); cols.Next()) {
        const auto it = types.find(cols.FieldAsString(0));
        if (it == types.end()) continue;
        EXPECT_EQ(cols.FieldAsString(1), it->second) << it->first;
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<int>(types.size()));
}

TEST(SampleBid, EveryKindOfRowTheJobsTreatApart) {
    const TSampleBid bid = MakeSampleBid();
    std::set<std::string> kinds;
    std::set<std::string> flags;
    int partnerRows = 0, items = 0, costLines = 0;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (r->Text("BD_Class") != "S") continue;
        ++items;
        costLines += r->Text("BD_Kind") == "6";
        kinds.insert(r->Text("BD_Kind"));
        if (r->Text("BD_SUBCONT") == "1") ++partnerRows;
        for (const char* f : {"BD_MNEGATIVE", "BD_LNEGATIVE", "BD_ENEGATIVE"})
            if (r->Text(f) == "1") flags.insert(f);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "18"}));
    EXPECT_EQ(flags.size(), 3u);
    EXPECT_GT(partnerRows, 0);
    EXPECT_EQ(static_cast<int>(bid.RowsOf("BID_SUBCONTRACT").size()), partnerRows);
    EXPECT_EQ(bid.RowsOf("BID_EXIMPORT").size(), static_cast<std::size_t>(items - costLines));
    EXPECT_FALSE(bid.RowsOf("BID_ESTIMATEINFO").empty());
    EXPECT_EQ(bid.RowsOf("BID_CORPORATENUM").size(), 1u);
    EXPECT_EQ(bid.RowsOf("QX_Loop").size(), 20u);
    EXPECT_EQ(bid.RowsOf("BID_COMCODE").size(), 9u);
}

TEST(SampleBid, PartsAreTreesOfGroupsDownToTheirLevels) {
    TSampleBidOptions o;
    o.Parts = {{"토목공사", 12}, {"조경/식재공사", 1}, {"깊이 초과", 40}};
    const TSampleBid bid = MakeSampleBid(o);
    for (const auto& [bp, levels] :
         std::vector<std::pair<std::string, int>>{{"1", 12}, {"2", 1}, {"3", 12}}) {
        SCOPED_TRACE(bp);
        const auto rows = bid.DetailRows(bp);
        std::map<std::string, const TSampleRow*> byCd;
        int deepestGroup = 0;
        double itemSum = 0, topSum = 0;
        for (const TSampleRow* r : rows) {
            byCd[r->Text("BD_DetailCd")] = r;
            const int level = std::stoi(r->Text("BD_Level"));
            const bool group = r->Text("BD_Class") == "G";
            if (r->Text("BD_Kind") == "6") continue;
            if (group) deepestGroup = std::max(deepestGroup, level);
            if (!group) itemSum += std::get<double>(*r->Get("BD_TCost"));
            if (group && level == 1) topSum += std::get<double>(*r->Get("BD_TCost"));
            const std::string parent = r->Text("BD_PCd");
            if (parent != "0") {
                ASSERT_TRUE(byCd.count(parent)) << "parent before child";
                EXPECT_EQ(std::stoi(byCd[parent]->Text("BD_Level")), level - 1);
            }
        }
        EXPECT_EQ(deepestGroup, levels);
        EXPECT_EQ(itemSum, topSum);
    }
}

TEST(SampleBid, VariantsReachTheHeaderAndReadBackAsTheProgramReadsThem) {
    TTempDir dir;
    const std::string path = (dir.Path() / "b.db").string();
    MakeSampleBid({.EditionNo = 4,
                   .BidKind = "A0",
                   .JudgeWay = 3,
                   .JudgeWayType = "2",
                   .StdDiv = "1",
                   .PriceDecimals = 1})
        .Write(path);
    TSQLiteDatabase db(path, false);
    const TSQLiteTable info = db.GetTable("SELECT * FROM Bid_Info");
    EXPECT_EQ(info.FieldByName("BI_ORDERORGID"), "104");
    EXPECT_EQ(info.FieldByName("BI_OrderOrg"), "마루엘");
    EXPECT_EQ(info.FieldByName("BI_BidKind"), "A0");
    EXPECT_EQ(info.FieldByName("BI_JudgeWay"), "3");
    EXPECT_EQ(info.FieldByName("BI_JUDGEWAYTYPE"), "2");
    const TSQLiteTable item = db.GetTable("SELECT BD_DetailCd, BD_Qty, BD_LPrice, BD_MPrice FROM Bid_Detail "
                                          "WHERE BP_Cd = '1' AND BD_Class = 'S' ORDER BY BD_DetailCd");
    EXPECT_EQ(item.FieldByName("BD_DetailCd"), "4");
    EXPECT_EQ(item.FieldByName("BD_Qty"), "125.5");
    EXPECT_EQ(item.FieldByName("BD_LPrice"), "3520.5");
    EXPECT_EQ(item.FieldByName("BD_MPrice"), "0");

    EXPECT_EQ(MakeSampleBid({.BidInfoRow = false}).RowsOf("Bid_Info").size(), 0u);
}

// The registration number as the host stores it, ten digits without separators, in every edition.
TEST(SampleBid, RegistrationNumberIsTenDigits) {
    for (int edition : {2, 10}) {
        const TSampleBid bid = MakeSampleBid({.EditionNo = edition});
        EXPECT_EQ(bid.RowsOf("Bid_Info").at(0)->Text("BI_CoRegNo"), "1234567890") << edition;
        EXPECT_EQ(bid.RowsOf("BID_CORPORATENUM").at(0)->Text("BI_commitCoRegNo"), "1234567890") << edition;
    }
    EXPECT_EQ(MakeSampleBid({.CoRegNo = "2148612345"}).RowsOf("Bid_Info").at(0)->Text("BI_CoRegNo"),
              "2148612345");
}

// The tool: an option where the output file belongs prints the usage on standard error and
// makes no file; a plain run writes the database.
TEST(SampleBid, ToolAsksForTheUsageWithoutMakingAFile) {
    TTempDir dir;
    const std::string cd = "cd '" + dir.Path().string() + "' && '" MORVANE_SAMPLEBID "' ";
    for (const char* first : {"--help", "-h", "--edition"}) {
        SCOPED_TRACE(first);
        const int status = std::system((cd + first + " 2>err.txt >out.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(ReadFile(dir.Path() / "err.txt").rfind("usage: samplebid OUT.db", 0), 0u);
        EXPECT_EQ(ReadFile(dir.Path() / "out.txt"), "");
        EXPECT_EQ(ListFiles(dir.Path()).size(), 2u); // err.txt and out.txt alone
    }
    const int status = std::system((cd + "b.db --edition 10 2>err.txt").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    TSQLiteDatabase db((dir.Path() / "b.db").string(), false);
    EXPECT_EQ(db.GetTable("SELECT BI_CoRegNo FROM Bid_Info").FieldByName("BI_CoRegNo"), "1234567890");
}

// Change marks on every tenth item as the host records them (a lowered bid quantity, or an added
// quantity with a new name and the bid quantity the design quantity plus it), no added quantity on
// an unchanged item, and deleted rows under the codes of current rows; none without the option.
TEST(SampleBid, ChangeMarksAndDeletedRows) {
    EXPECT_TRUE(MakeSampleBid().RowsOf("BID_DETAIL_DEL").empty());
    const TSampleBid bid = MakeSampleBid({.Changes = true});
    std::map<std::string, double> added;
    std::set<std::string> current;
    for (const TSampleRow* q : bid.RowsOf("BID_DETAILADDQTY"))
        added[q->Text("BP_Cd") + "/" + q->Text("BD_DetailCd")] = std::get<double>(*q->Get("BD_ADDQTY"));
    int items = 0, lowered = 0, raised = 0;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const std::string key = r->Text("BP_Cd") + "/" + r->Text("BD_DetailCd");
        current.insert(key);
        if (r->Text("BD_Class") != "S" || r->Text("BD_Kind") == "6") continue;
        ++items;
        if (r->Text("BD_QTYMODIFIED") != "1") {
            EXPECT_EQ(r->Text("BD_ITEMMODIFIED"), "0");
            EXPECT_FALSE(added.count(key)) << key << ": an added quantity on an unchanged item";
            continue;
        }
        const double qty = std::get<double>(*r->Get("BD_Qty")), ori = std::get<double>(*r->Get("BD_ORIQty"));
        if (r->Text("BD_ITEMMODIFIED") == "1") {
            ++raised;
            ASSERT_TRUE(added.count(key)) << key;
            EXPECT_EQ(qty, ori + added.at(key));
            EXPECT_NE(r->Text("BD_OriName"), r->Text("BD_Name"));
        } else {
            ++lowered;
            EXPECT_LT(qty, ori);
            EXPECT_FALSE(added.count(key)) << key;
        }
    }
    EXPECT_EQ(lowered + raised, (items + 9) / 10);
    EXPECT_GE(lowered, 1);
    EXPECT_GE(raised, 1);
    const auto deleted = bid.RowsOf("BID_DETAIL_DEL");
    ASSERT_EQ(deleted.size(), 3 * bid.Options.Parts.size());
    int partners = 0;
    for (const TSampleRow* d : deleted) {
        EXPECT_TRUE(current.count(d->Text("BP_Cd") + "/" + d->Text("BD_DetailCd")));
        partners += d->Text("BD_SUBCONT") == "1";
    }
    EXPECT_EQ(partners, static_cast<int>(bid.Options.Parts.size()));
    // The new columns take their values.
    TTempDir dir;
    bid.Write((dir.Path() / "b.db").string());
    TSQLiteDatabase db((dir.Path() / "b.db").string(), false);
    const TSQLiteTable t = db.GetTable("SELECT COUNT(*) AS N FROM BID_DETAIL_DEL WHERE BD_Memo <> '' AND "
                                       "BD_SUBCONT = '1' AND BD_MsPrice > 0 AND BD_Kind = '0'");
    EXPECT_EQ(t.FieldByName("N"), std::to_string(bid.Options.Parts.size()));
}

// What the host stores on every bill row and item besides its own values, which the summaries
// and the edition-13 cost statement read: the multiplier 1 (a cost line's rate basis instead),
// the kind of its part, "N" in BD_CALCYN; the cost lines' positions, in the part that holds the
// cost statement only; the added and registered items' amounts per cost kind. The stress bid
// keeps the multipliers and bases.
TEST(SampleBid, RowsCarryWhatTheHostStores) {
    const std::pair<const char*, TSampleBidOptions> bids[] = {
        {"plain", {}},
        {"added items and industries", {.AddedItems = true, .Industries = true}},
        {"revisable", {.AddedItems = true, .Revisable = true}},
        {"stress", {.Stress = true}},
    };
    const std::set<std::string> bases = {"1", "2", "4", "5", "7", "9"};
    for (const auto& [name, options] : bids) {
        SCOPED_TRACE(name);
        const TSampleBid bid = MakeSampleBid(options);
        std::map<std::string, std::string> partKinds;
        for (const TSampleRow* p : bid.RowsOf("Bid_Part"))
            partKinds[p->Text("BP_Cd")] = p->Text("BP_PARTKIND");
        EXPECT_EQ(partKinds, (std::map<std::string, std::string>{{"1", "1"}, {"2", "2"}, {"3", "2"}}));
        int costLines = 0;
        for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
            const std::string row = r->Text("BP_Cd") + "/" + r->Text("BD_DetailCd");
            EXPECT_EQ(r->Text("BD_PARTCD"), partKinds.at(r->Text("BP_Cd"))) << row;
            EXPECT_EQ(r->Text("BD_CALCYN"), "N") << row;
            if (r->Text("BD_Kind") != "6") {
                EXPECT_EQ(r->Text("BD_SumPQty"), "1") << row;
            } else if (r->Text("BD_Class") == "S") {
                ++costLines;
                EXPECT_EQ(r->Text("BP_Cd"), "1") << row;
                EXPECT_TRUE(bases.count(r->Text("BD_SumPQty"))) << row << ": " << r->Text("BD_SumPQty");
                EXPECT_NE(r->Text("BD_SundryPos"), "") << row;
            } else {
                EXPECT_EQ(r->Text("BD_SundryPos"), "") << row << ": a group at a place of the statement";
            }
        }
        EXPECT_EQ(costLines, 9);
        // The stress bid's amounts are all of one width, so only there they do not add up.
        for (const auto& [table, prefix] : {std::pair{"BID_DETAILADD", "BDA_"}, {"BID_DETAILNEWREG", "BD_"}})
            for (const TSampleRow* r : bid.RowsOf(table)) {
                SCOPED_TRACE(table);
                double sum = 0;
                for (const char* cost : {"MCost", "LCost", "ECost"}) {
                    ASSERT_NE(r->Get(prefix + std::string(cost)), nullptr) << cost;
                    sum += std::atof(r->Text(prefix + std::string(cost)).c_str());
                }
                const double total = std::atof(r->Text(prefix + std::string("TCost")).c_str());
                EXPECT_NE(total, 0);
                if (!options.Stress) {
                    EXPECT_EQ(sum, total);
                }
            }
    }
    // The parts' estimator, which the information sheets print.
    const TSampleBid plain = MakeSampleBid();
    const TSampleRow& part = *plain.RowsOf("Bid_Part").at(0);
    for (const char* column : {"BP_MakerGrade", "BP_MakerName", "BP_MakerTel"})
        EXPECT_NE(part.Text(column), "") << column;
}

// A newly registered item stands where its order number puts it among the part's rows: beside the
// item it follows (its level, its group), as the first item of the group it follows, or at the top
// level after the part's last row.
TEST(SampleBid, NewlyRegisteredItemsStandWhereTheirOrderPutsThem) {
    for (int edition : {2, 3}) {
        SCOPED_TRACE(edition);
        const TSampleBid bid =
            MakeSampleBid({.EditionNo = edition, .AddedItems = true, .Industries = true, .Revisable = true});
        const auto added = bid.RowsOf("BID_DETAILNEWREG");
        ASSERT_EQ(added.size(), 7u); // two per part and the industry's
        for (const TSampleRow* n : added) {
            SCOPED_TRACE(n->Text("BD_Name"));
            const double order = std::stod(n->Text("BD_ORDERNO"));
            // The bill rows in the order the revisable summary lists them (a bill row before an
            // added item of the same number).
            const TSampleRow *before = nullptr, *after = nullptr;
            for (const TSampleRow* r : bid.DetailRows(n->Text("BP_Cd"))) {
                if (r->Text("BD_ORDERNO").empty()) continue;
                const double o = std::stod(r->Text("BD_ORDERNO"));
                if (o <= order && (!before || o >= std::stod(before->Text("BD_ORDERNO")))) before = r;
                if (o > order && (!after || o < std::stod(after->Text("BD_ORDERNO")))) after = r;
            }
            ASSERT_NE(before, nullptr);
            const std::string level = n->Text("BD_Level"), parent = n->Text("BD_PCd");
            const bool beside = before->Text("BD_Class") == "S" && level == before->Text("BD_Level") &&
                                parent == before->Text("BD_PCd");
            const bool first = before->Text("BD_Class") == "G" && parent == before->Text("BD_DetailCd") &&
                               std::stoi(level) == std::stoi(before->Text("BD_Level")) + 1;
            const bool last = !after && level == "1" && parent == "0";
            EXPECT_TRUE(beside || first || last)
                << "level " << level << " under " << parent << ", after " << before->Text("BD_Name")
                << " (level " << before->Text("BD_Level") << " under " << before->Text("BD_PCd") << ")";
        }
    }
}

// The benchmarks' bids keep their sizes: exactly the rows asked for (the items apart in their
// kinds' groups among them), then the cost lines.
TEST(SampleBid, APartOfAFixedSizeHasExactlyItsRows) {
    for (int rows : {600, 601, 2400}) {
        const TSampleBid bid = MakeSampleBid({.EditionNo = 5, .PartRows = rows});
        std::size_t work = 0;
        for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
            work += r->Text("BD_Kind") != "6";
        EXPECT_EQ(work, static_cast<std::size_t>(rows));
    }
}

} // namespace

// The stress bid holds what real bills hold, and no more: the layout test's envelope. Texts come
// in three kinds, words separated by blanks, runs with hardly a blank, and English and Korean
// mixed with designations, units, other blanks and a code without break opportunity, so all stay
// covered.
TEST(SampleBid, StressBidTextsAndNumbersAreAsWideAsRealBills) {
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2, .Stress = true});
    auto chars = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    auto blanks = [](const std::string& s) { return std::count(s.begin(), s.end(), ' '); };
    auto digits = [](double v) { return std::to_string(static_cast<long long>(std::fabs(v))).size(); };
    const TSampleRow& info = *bid.RowsOf("Bid_Info").at(0);
    EXPECT_EQ(chars(info.Text("BI_BidName")), 80u);
    EXPECT_EQ(chars(info.Text("BI_CoName")), 40u);
    const auto parts = bid.RowsOf("Bid_Part");
    EXPECT_EQ(chars(parts.at(0)->Text("BP_Name")), 40u);
    EXPECT_EQ(blanks(parts.at(0)->Text("BP_Name")), 0);
    EXPECT_EQ(chars(parts.at(1)->Text("BP_Name")), 30u);
    EXPECT_GT(blanks(parts.at(1)->Text("BP_Name")), 3);
    std::set<std::size_t> nameWidths, amountDigits;
    int spacedNames = 0, denseNames = 0, spacedSizes = 0, codedSizes = 0, spacedMemos = 0, datedMemos = 0;
    int mixedMemos = 0;
    bool negative = false, bigPrice = false, bigQty = false;
    std::set<std::string> mixed; // what the mixed texts hold
    const auto has = [](const std::string& text, const char* part) {
        return text.find(part) != std::string::npos;
    };
    // An English word: four letters or more, at the start or after a blank, "(" or "-", and before a
    // blank ("HDPE Pipe", "H-BEAM 300"; not "CCTV관로").
    const auto english = [](const std::string& s) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (std::isalpha(static_cast<unsigned char>(s[i]))) {
                ++run;
                continue;
            }
            const std::size_t start = i - run;
            const bool wordStart =
                start == 0 || s[start - 1] == ' ' || s[start - 1] == '(' || s[start - 1] == '-';
            if (run >= 4 && s[i] == ' ' && wordStart) return true;
            run = 0;
        }
        return false;
    };
    int mixedNames = 0;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const std::string name = r->Text("BD_Name");
        nameWidths.insert(chars(name));
        if (english(name) || has(name, "\u3000")) {
            ++mixedNames;
        } else if (blanks(name) > 5) {
            ++spacedNames;
        } else {
            ++denseNames;
            EXPECT_LE(blanks(name), 2) << name;
        }
        if (has(name, "\u3000")) mixed.insert("ideographic spaces");
        if (has(name, "\t")) mixed.insert("a tab");
        if (has(name, "KS K ISO 10319")) mixed.insert("a designation");
        if (r->Text("BD_Unit") == "인·일(man-day)") mixed.insert("a unit of several words");
        if (r->Get("BD_Memo")) {
            const std::string memo = r->Text("BD_Memo");
            const bool eight = has(memo, "24 hours");
            EXPECT_EQ(std::count(memo.begin(), memo.end(), '\n'), eight ? 7 : 3) << memo;
            (eight ? mixedMemos : has(memo, "(2024.03.15기준)") ? datedMemos : spacedMemos) += 1;
        }
        if (r->Text("BD_Class") != "S") continue;
        if (r->Get("BD_Size")) { // not the sundry lines
            const std::string size = r->Text("BD_Size");
            EXPECT_LE(chars(size), 60u) << size;
            (size.find("KS ") != std::string::npos && blanks(size) <= 3 ? codedSizes : spacedSizes) += 1;
            if (chars(size) == 60 && blanks(size) == 0) mixed.insert("a code");
        }
        const double cost = std::atof(r->Text("BD_TCost").c_str());
        amountDigits.insert(digits(cost));
        negative = negative || cost < 0;
        bigPrice = bigPrice || r->Text("BD_MPrice") == "987654321.55";
        bigQty = bigQty || r->Text("BD_Qty") == "123456.789";
    }
    EXPECT_EQ(*nameWidths.begin(), 36u);
    EXPECT_EQ(*nameWidths.rbegin(), 63u);
    EXPECT_GT(spacedNames, 0);
    EXPECT_GT(denseNames, 0);
    EXPECT_GT(mixedNames, 0);
    EXPECT_GT(spacedSizes, 0);
    EXPECT_GT(codedSizes, 0);
    EXPECT_GT(spacedMemos, 0);
    EXPECT_GT(datedMemos, 0);
    EXPECT_GT(mixedMemos, 0);
    EXPECT_EQ(mixed, (std::set<std::string>{"ideographic spaces", "a tab", "a designation",
                                            "a unit of several words", "a code"}));
    EXPECT_EQ(amountDigits, (std::set<std::size_t>{11, 12, 13}));
    EXPECT_TRUE(negative && bigPrice && bigQty);
    // The same bid again: the builder is deterministic.
    TTempDir dir;
    bid.Write((dir.Path() / "a.db").string());
    MakeSampleBid({.EditionNo = 2, .Stress = true}).Write((dir.Path() / "b.db").string());
    EXPECT_EQ(DumpDatabase(dir.Path() / "a.db"), DumpDatabase(dir.Path() / "b.db"));
    // The industry subcontract bill: each cost kind's amount of an item, computed or stored, and
    // the item's total keep ten digits; the industry's total has eleven.
    std::map<std::string, double> totals;
    for (const TSampleRow* r : bid.RowsOf("BID_INDUSTRYPARTSPEC")) {
        const double qty = std::atof(r->Text("BD_Qty").c_str());
        EXPECT_EQ(digits(qty * std::atof(r->Text("BD_SUBMPrice").c_str())), 10u);
        EXPECT_EQ(digits(std::atof(r->Text("BD_SUBTCOST").c_str())), 10u);
        totals[r->Text("BD_INDUSTRYCODE")] += std::atof(r->Text("BD_SUBTCOST").c_str());
    }
    for (const auto& [industry, total] : totals)
        EXPECT_EQ(digits(total), 11u) << industry;
}
