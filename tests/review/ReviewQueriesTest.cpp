// The review-reason items' statement run in parts (job 36): the parts are ranges of the items'
// row numbers, which may lie anywhere, so every layout of them gives the whole statement's rows.
#include "jobs/review/ReviewQueries.h"
#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"
#include "tools/samplebid/SampleBid.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ReviewQueries, ReasonItemsInPartsAreTheWholeStatementsRowsWhereverTheRowNumbersLie) {
    using morvane::review::ReviewReasonItemOrder;
    using morvane::review::ReviewReasonItemSql;
    // Each case copies the pristine bid into this directory, so one case's renumbering never
    // reaches the next.
    TTempDir dir;
    const std::string pristine = (dir.Path() / "pristine.db").string();
    MakeSampleBid({.EditionNo = 2, .JudgeWay = 6, .Changes = true}).Write(pristine);
    struct TCase {
        const char* Name;
        const char* Renumber;
    };
    // The cases move the items' row numbers: as written, negated, out to both 64-bit extremes, or
    // removed entirely with every current item deleted.
    const TCase cases[] = {
        {"as written", ""},
        {"negative, the deleted rows beyond the items'",
         "UPDATE Bid_Detail SET rowid = -rowid; UPDATE Bid_Detail_DEL SET rowid = rowid + 1000000;"},
        {"the widest span (bounds beyond whole numbers)",
         "UPDATE Bid_Detail SET rowid = 9223372036854775807 WHERE rowid = (SELECT max(rowid) FROM Bid_Detail"
         " WHERE BD_EstimateGJ IN (SELECT BE_EstimateGJ FROM Bid_EstimateInfo));"
         "UPDATE Bid_Detail SET rowid = -9223372036854775808 WHERE rowid = (SELECT min(rowid) FROM Bid_Detail"
         " WHERE BD_EstimateGJ IN (SELECT BE_EstimateGJ FROM Bid_EstimateInfo));"
         "UPDATE Bid_Detail_DEL SET rowid = -rowid;"},
        {"no current items", "DELETE FROM Bid_Detail;"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = (dir.Path() / "bid.db").string();
        // Overwriting restores the pristine rows before each case's renumbering SQL runs.
        fs::copy_file(pristine, path, fs::copy_options::overwrite_existing);
        ExecSql(path, c.Renumber);
        TSQLiteDatabase db(path, false);
        // The whole statement, run at once, gives the reference rows and their order.
        const std::vector<std::string> expected = TableRows(db.GetTable(ReviewReasonItemSql()));
        // Even the case that deletes every current item must still yield rows, so the part checks
        // below are never met by two empty results.
        ASSERT_FALSE(expected.empty());
        const std::set<std::string> all(expected.begin(), expected.end());
        for (int n : {2, 5, 16}) {
            // Each part's rows, together: every row, none twice.
            std::multiset<std::string> parts;
            // Parts are numbered 0 to n-1; with n = 5, k runs 0, 1, 2, 3, 4.
            for (int k = 0; k < n; ++k) {
                // Both parameters are bound before each part's query.
                db.AddParamInt(":PARTS", n);
                db.AddParamInt(":PART", k);
                for (const std::string& row : TableRows(db.GetTable(ReviewReasonItemSql(true))))
                    parts.insert(row);
            }
            // The distinct rows as a multiset: every row must fall in exactly one part.
            EXPECT_EQ(parts, std::multiset<std::string>(all.begin(), all.end())) << n << " parts";
            // Run in n parts and merged by ReviewReasonItemOrder, the result must equal the whole
            // statement's rows in the same order.
            EXPECT_EQ(TableRows(db.GetTableInParts(ReviewReasonItemSql(), ReviewReasonItemSql(true),
                                                ReviewReasonItemOrder, n)),
                      expected)
                << n << " parts";
        }
    }
}

} // namespace
