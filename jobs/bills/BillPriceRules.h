// Price floors and sign rules of the bill imports: whether the unit prices a bidder entered for a
// row may be stored. A row with a price-basis code may not go below 99.7 % of its survey unit
// price (the floors), negative prices are refused or demanded by the row's negative-price flags
// (the sign rules), and some review methods lock prices altogether.
//
// The primitives (floors, sign rules, locks, their messages) are shared by every bill import;
// which of them a bid gets is a table per layout (CompactPriceRule, AdequacyPriceRule, ...),
// chosen by edition, bid kind and judge way. Each check returns the text of the first violation
// (material, then labour, then expense), or an empty text.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::bills {

// ---- arithmetic ----

// Math.RoundTo(value, -3): to a multiple of 0.001, a half going to the even neighbour.
double RoundToThousandths(double value);
// Math.SimpleRoundTo(value, 0): the integer part of value + 0.5 (toward zero).
long double SimpleRoundWhole(long double value);
// StrToCurr: the text as a currency value, in units of 0.0001 (halves to even); raises
// EConvertError "'TEXT' is not a valid floating point value" for a text that is no number.
long long StrToCurr(const std::string& text);
// The survey unit price (or design quantity) of a stored row, converted strictly: an empty or
// non-numeric text raises EConvertError.
long double StrictNumber(const std::string& text);

enum class TPriceFloor : std::uint8_t {
    None,
    A, // tolerance: X - S x 0.997 < -0.0000001
    B, // rounded, at least: RoundTo(X + RoundTo(-S x 0.997)) < 0 and S <> 0
    C, // rounded, above: as B with <= 0, so a price exactly on the floor is refused
};
// Whether price x breaks the floor of survey unit price s.
bool BreaksPriceFloor(TPriceFloor floor, long double x, long double s);

// ---- one row's prices ----

enum TPriceIndex { PriceMaterial = 0, PriceLabour = 1, PriceExpense = 2 };

struct TRowPrices {
    int RowNo = 0;                      // n of the messages: the row number a spreadsheet shows
    std::array<long double, 3> Value{}; // the validated prices m, l, e
    std::array<std::string, 3> Stored;  // the stored prices as texts (the stored-rows table)
    std::array<std::string, 3> Flag;    // the negative-price flags
    std::array<std::string, 3> Survey;  // the survey unit prices as texts
};

// How a floor violation is worded.
enum class TFloorMessage : std::uint8_t {
    Label,            // n 번째 줄의 재료비(X)는 L 위반입니다.
    LabelWide,        // as Label, labour and expense ending "  위반입니다." (two blanks)
    PerformancePrice, // n 번째 줄의 재료비(X)는 실적단가 위반입니다.
};

// The price rule of a layout for one bid.
struct TPriceRule {
    TPriceFloor Floor = TPriceFloor::None;
    TFloorMessage Message = TFloorMessage::Label;
    bool AmountFloor = false;           // the row's amounts against 99.7 % of its survey amounts
    bool PerformanceLock = false;       // the stored prices may not change
    bool JoinedMaterialExpense = false; // labour, then expense labelled (재료비+경비); no material
};

// The floor, amount floor or performance-price lock of a row that has a price-basis code.
// designQty and qtyChange serve the amount floor only (designQty converted strictly).
std::string CheckPriceRule(const TPriceRule& rule, const TRowPrices& row, const std::string& priceBasisLabel,
                           const std::string& designQty = {}, long double qtyChange = 0);
// One floor on one price, worded as given.
std::string CheckPriceFloor(TPriceFloor floor, TFloorMessage message, const TRowPrices& row, int price,
                            const std::string& label, const std::string& priceBasisLabel);

enum class TSignRule : std::uint8_t {
    None,
    N,          // a flag "N" refuses a negative price
    NY,         // as N; a flag "Y" refuses a price that is not negative; with a "Y", the sum > 0
    NoNegative, // any negative price is refused, whatever the flag
};
// How a sign violation is worded: the bills show the price with the stored one ("(X, S)는 ...
// 허용합니다."); the industry subcontract bills the price alone ("(X)는 ... 허용됩니다.").
enum class TSignWording : std::uint8_t { Bill, Subcontract };
std::string CheckSignRule(TSignRule rule, const TRowPrices& row, TSignWording wording = TSignWording::Bill);

// The rules of a price row in the layouts that check both: the price rule when the row has a
// price-basis code, then the sign rule.
std::string CheckPriceAndSignRules(const TPriceRule& priceRule, TSignRule signRule, const TRowPrices& row,
                                   bool hasCode, const std::string& priceBasisLabel);

// The labour lock: the labour price's decimal text must be the stored survey labour price text.
std::string CheckLabourLock(const TRowPrices& row);

// ---- the tables ----

// The compact layout (job 96). Edition 8 converts the bid's file-spec version, which raises
// EConvertError when it is no number.
TPriceRule CompactPriceRule(const TBillContext& context);
TSignRule CompactSignRule(const TBillContext& context);
bool CompactLabourLock(const TBillContext& context);

// The adequacy layout (jobs 2, 50 and 89).
TPriceRule AdequacyPriceRule(const TBillContext& context);
TSignRule AdequacySignRule(const TBillContext& context);

// Whether a text is one of a comma-separated list such as "1,A1,2" (an empty text is in none).
bool InTextList(std::string_view text, std::string_view list);
// The same for a number such as an edition or a judge way: "3,7,8,10".
bool InNumberList(int value, std::string_view list);

} // namespace morvane::bills
