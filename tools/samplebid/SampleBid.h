// The sample-bid builder: realistic bid databases for the README's first command, the tests and
// the benchmarks. MakeSampleBid lays out every row of a bid in memory from a few options
// (edition, bid kind, judge way, parts and their depth); a test may change, add or remove rows
// before Write puts them into a new database made from data/schema.sql.
//
// The bid: a Bid_Info row for the edition's ordering agency; parts with Korean names; per part a
// tree of work groups (BD_Class "G", levels 1..Levels) with ordinary item rows ("S", kinds "0" and
// the edition's PS and work kinds), then a level-1 group per kind the edition lists apart (the
// stage, the supplied material, PS and excluded work, the safety and quality costs, TAB and the
// like, each edition its own kinds under its own names), holding the items of that kind, so that
// every group's amounts are the sums of its own items; price-basis codes, survey prices,
// negative-price flags, design quantities, partner rows (BD_SUBCONT "1"). The first part, which
// holds the cost statement, then has the cost lines (kind "6"), as the host keeps them only there:
// indirect labour under labour (BD_SundryPos "2"; "3" where the statement puts the direct costs at
// "2"), the insurances under expenses ("3"), both under a group "제경비" without a place in the
// statement; insurance, environment, general management and profit after the net cost ("4") and
// VAT after the grand total ("6") at level 1; each with its rate in percent (BD_Qty), the target
// naming its basis (BD_SumPQty) and its amount worked out from that basis over the whole bid. On
// request added items (BID_DETAILADD) and newly registered items; and the side tables the jobs
// join: BID_EXIMPORT, BID_SUBCONTRACT, BID_ESTIMATEINFO, BID_DETAIL_INFO, BID_DETAILADDQTY (added
// quantities of changed items), BID_COMCODE (the edition's "KIND" list), QX_Loop, BID_CORPORATENUM
// and BID_SUNDRYINFO (the supplied material and a fixed cost). On request the rows carry change
// marks and each part deleted rows (BID_DETAIL_DEL); the added-quantity rows of changed items and
// the added items carry the bidder's reason (BD_REASON), some with a line break. Items also carry
// the columns of the editions' extra bill columns (buy tax, insured quantity, trade name, buy-tax
// kind, item number). Every bill row carries what the host stores on it besides: its part's kind
// (BD_PARTCD equals the part's BP_PARTKIND, "1" for the first part, "2" for the others), BD_CALCYN
// "N", and BD_SumPQty 1 (the summaries multiply the amounts by it) unless it is a kind "6" line,
// whose BD_SumPQty is the rate basis. Parts carry their estimator (BP_MakerGrade, BP_MakerName,
// BP_MakerTel).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

// A blob value (a stored picture), bound as a blob, not as text.
struct TSqlBlob {
    std::string Bytes;
};
using TSqlValue = std::variant<std::monostate, std::int64_t, double, std::string, TSqlBlob>;

class TSampleRow {
public:
    explicit TSampleRow(std::string table) : Table(std::move(table)) {}

    std::string Table;
    std::vector<std::pair<std::string, TSqlValue>> Values;

    TSampleRow& Set(const std::string& column, TSqlValue value);
    void Unset(const std::string& column);
    const TSqlValue* Get(const std::string& column) const;
    // The value as the program reads it back (a number in its general form; NULL as "").
    std::string Text(const std::string& column) const;
};

struct TSamplePart {
    std::string Name;
    int Levels = 3; // group levels, 1 to 12
};

struct TSampleBidOptions {
    int EditionNo = 2;               // BI_ORDERORGID "1" + two digits, the agency's names
    std::string BidKind = "1";       // "0", "1", "2", "3", "A0", "A1", ...
    int JudgeWay = 1;                // BI_JudgeWay
    std::string JudgeWayType{};      // BI_JUDGEWAYTYPE ("" for none)
    std::string StdDiv = "0";        // BI_STDDIV: "1" for the standard market unit price
    std::string FileVer = "5.0";     // BI_FileVer
    std::string FileSpecVer = "7.8"; // BI_FILESPECVER
    std::string BidName = "한빛시 하수관로 정비공사";
    std::vector<TSamplePart> Parts = {{"토목공사", 3}, {"건축공사", 2}, {"기계설비공사", 1}};
    int ItemsPerGroup = 5; // items under each lowest group
    int TopGroups = 2;     // level-1 groups per part
    int PriceDecimals = 0; // decimals of the unit prices (the imports keep at most this many)
    // The survey unit prices as a share of the unit prices, truncated to PriceDecimals: below 1 the
    // prices pass every price floor of the imports; 1 makes them equal (the labour lock of judge
    // way 11 wants the labour price unchanged from its survey price).
    double SurveyRate = 0.9;
    bool SundryRows = true;            // the cost lines (kind "6") of the first part
    std::string CostAccountType = "1"; // BI_CostAccountType
    // Per part: added items (BID_DETAILADD), the first three items raised by an added quantity
    // (BID_DETAILADDQTY, as Changes records it) and newly registered items (BID_DETAILNEWREG), which
    // the cover totals sum. Both kinds of item carry their amounts per cost kind and their sum; the
    // registered ones stand at level 1 after the part's last row (their order numbers) and are one
    // more of their item than the added ones.
    bool AddedItems = false;
    bool BidInfoRow = true; // without it the bid has no header
    // The bidder registration number (BI_CoRegNo and BID_CORPORATENUM); empty: "1234567890", ten
    // digits without separators, as the host stores it.
    std::string CoRegNo{};
    // The subcontracting plan by industry: three industries (BID_INDUSTRY, weight orders stored
    // as texts "2", "10" and "3"; BID_INDUSTRYDETAIL with the unassigned code "0000" too), the
    // items of the first part assigned to one in turn (BID_INDUSTRYDETAIL with the item's codes,
    // and the stored subcontract row in BID_INDUSTRYPARTSPEC, subcontract prices at 85%,
    // edition-8 marks in BID_INDUSTRYEXDETAIL) but every tenth, which is listed under "0000" (the
    // excluded items), an added item (BID_DETAILNEWREG, with its amounts) right after the first
    // of those items by order number, at its level and under its group, assigned to the first
    // industry, their surveyed direct costs (BID_INDUSTRYINVERST: material, labour, expense and
    // their sum), and the cost lines' cost-sheet rows per industry (BID_COSTACOUNT).
    bool Industries = false;
    // Change marks and deleted rows, as the host records a change: every tenth item row is marked
    // changed (BD_QTYMODIFIED "1"), in turn with a lowered quantity (the design quantity BD_ORIQty
    // above the bid quantity, no added quantity) or raised by an added quantity (BID_DETAILADDQTY,
    // BD_Qty the design quantity plus it) with a changed name and size (BD_ITEMMODIFIED "1" too);
    // the others stay marked unchanged, without an added quantity.
    // Each part also gets deleted rows (BID_DETAIL_DEL): a group, a partner item with a memo and
    // an ordinary item, under the codes of current rows so that both share a code.
    bool Changes = false;
    // A bid whose quantities the bidder may revise (give it JudgeWay 10 too): the items whose quantity may be
    // changed carry their item type (BD_NPERMITTYPE "1" 가설공종 and "0" 주요공종 in turn), the
    // lowered items of Changes an added-quantity row without a quantity (where their reason is
    // kept), and the newly registered items of AddedItems their size, unit, prices, order number,
    // item type and an added-quantity row of their own.
    bool Revisable = false;
    // Above 0: the bid has one part of exactly this many bill rows (level-1 groups of 99 items
    // each, the items apart in their kinds' groups, then the cost lines), the size of the largest bills, for
    // benchmarks.
    int PartRows = 0;
    // Reason papers (Bid_ReasonPaper) on three items of the first part, BR_No 1 to 3, with their
    // unit-price breakdowns (Bid_DanGa): paper 1 titled "A/B: 1" with three lines (the first in
    // two lines joined by CR LF), paper 2 titled ".." with two, paper 3 with none; a line of
    // paper 9 holds the table's largest line code, 57. The bid database also gets evidence
    // descriptions of its own (BID_PROOF_INFO, BID_QTYPROOF_INFO). MakeSampleEvidence builds the
    // evidence database that goes with it.
    bool ReasonPapers = false;
    // The stress bid, for the layout of printed documents: changes, added items, industries and
    // reason papers as above, with texts as wide as real bills hold, in two kinds so that both
    // stay covered. Every third item (also of the added items and the breakdown lines) has words
    // separated by blanks: an item name and a size of 60 characters and a memo of four lines; the
    // others are written as bills write them, with hardly a blank: item names of 36 to 63
    // characters running their details on in parentheses, sizes with standards codes and
    // symbols ("KS D 3562", "Φ300mm×L=6,000mm") and memos of four lines with dates, rates and
    // distances ("(2024.03.15기준)", "(요율0.43%)", "(L=15km)", "CCTV", "(SPPG)"). The second
    // part's name has 30 characters and blanks, the others 40 without; the bid's name has 80 characters and the bidder's 40 (a joint venture);
    // reasons have three paragraphs. Stored amounts have eleven, twelve and thirteen digits in turn
    // (every seventh item's negative), unit prices nine digits and two decimals and quantities six
    // digits and three decimals (on alternate items, so the amounts the jobs compute keep twelve
    // digits), order numbers four digits. The first part's items, which the industry subcontract
    // bill lists, have amounts of ten digits (quantity times price per cost kind, also in the
    // industry's stored rows), so that its totals have eleven. The first reason paper has a
    // cost-saving plan with every text filled, and the papers' titles a reason catalogue
    // (BID_REASON) of three sections, so that the papers print their reasons. The texts and
    // numbers follow from the rows' order alone, so the same options give the same bid.
    bool Stress = false;
};

class TSampleBid {
public:
    TSampleBidOptions Options;
    std::deque<TSampleRow> Rows; // in insertion order; addresses stay valid as rows are added

    TSampleRow& Add(const std::string& table);
    std::vector<TSampleRow*> RowsOf(const std::string& table);
    std::vector<const TSampleRow*> RowsOf(const std::string& table) const;
    // The Bid_Detail rows of one part in BD_DetailCd order.
    std::vector<const TSampleRow*> DetailRows(const std::string& BP_Cd) const;
    void RemoveTable(const std::string& table);

    // Creates the database at path (replacing a file there) from the schema and writes every row.
    void Write(const std::string& path) const;
};

TSampleBid MakeSampleBid(const TSampleBidOptions& options = {});
// Makes the texts and numbers of a built bid as wide as the Stress option says.
void StressSampleBid(TSampleBid& bid);

// The two pictures an evidence database is built from (the builder encodes no pictures).
struct TSampleEvidencePictures {
    std::string Jpeg; // a JPEG file
    std::string Gif;  // a GIF file
};

// The evidence numbers of MakeSampleEvidence, by what they hold.
enum TSampleEvidence : int {
    EvJpeg = 1,      // paper 1: the JPEG
    EvJunk3 = 2,     // paper 1: the JPEG behind 3 junk bytes; a memo of 140 bytes
    EvJunk4 = 3,     // paper 1: the JPEG behind 4 junk bytes, typed "jpg"
    EvShort = 4,     // paper 1: a blob of 9 bytes
    EvJunk8 = 5,     // paper 1: the JPEG behind 8 junk bytes (too late a start)
    EvGif = 6,       // paper 2: the GIF as Base64 in lines of 76 characters joined by CR LF
    EvPdf = 7,       // paper 2: a "PDF"
    EvEmptyGif = 8,  // paper 2: a "GIF" with an empty text
    EvEscape = 9,    // paper 2: the JPEG named "../../x", without a BID_PROOF_INFO row
    EvUnlinked = 10, // no paper
};

// The evidence database of a bid built with ReasonPapers: the bid's reason papers again
// (BID_REASONPAPER), the evidence files above (Bid_Proof) linked to them (BID_PROOFCON), their
// descriptions (BID_PROOF_INFO: texts with CR LF and trailing blanks), and two quantity-change
// evidence files (Bid_QtyProof), the second without BID_QTYPROOF_INFO row. Written with the bid
// schema, which holds the evidence tables too.
// Of a stress bid: the descriptions as wide as the bid's texts (contents and sources of three
// paragraphs, values of 60 characters), and its cost-saving plan with the first file as its picture.
TSampleBid MakeSampleEvidence(const TSampleBid& bid, const TSampleEvidencePictures& pictures);
// Makes a stress bid's evidence database as wide as the bid (see MakeSampleEvidence).
void StressSampleEvidence(TSampleBid& evidence, const TSampleBid& bid);

// Standard Base64 with "=" padding, in lines of 76 characters joined by CR LF (as the host
// stores GIF pictures).
std::string Base64Lines(const std::string& bytes);

// The bid database schema (data/schema.sql) as built into the program.
const char* SampleSchemaSql();

// The ordering agency's name for an edition.
std::string AgencyName(int editionNo);
