// The formula texts (what a rate applies to) and rate texts of the calculator's statement
// lines, by target id, edition, bid kind and rate. Numbers inside the texts are written in the
// general form (5 gives "5%", 50 gives "50만원") whatever the stored text looked like.
#pragma once

#include <string>

namespace morvane::costs {

struct TCostTextContext {
    int EditionNo = 0;
    std::string BidKind;
    std::string OrderOrgId;
    long double ConDay = 0;         // construction period in years
    long double SectionCostEok = 0; // section cost in units of 100,000,000 won
};

// One statement line as the texts see it: target id (0 for none), the rate and second rate as
// stored ("0" when none), the kind letter and the added cost of the guarantee fee (qx_COST).
struct TCostLine {
    int Target = 0;
    std::string Ratio = "0";
    std::string DRate = "0";
    std::string Kind;
    std::string AddCost;
};

// The whole-number part of a stored target ("5.0" gives 5); 0 for an empty or unreadable text.
int TargetOf(const std::string& text);
// A number text in the general form; a text that is no number stays as it is.
std::string GeneralNumberText(const std::string& text);

std::string StandardFormulaText(const TCostTextContext& c, const TCostLine& l);
std::string StandardRateText(const TCostTextContext& c, const TCostLine& l);
std::string MergedMaterialFormulaText(const TCostTextContext& c, const TCostLine& l);
std::string MergedMaterialRateText(const TCostLine& l);
std::string Edition13FormulaText(const TCostTextContext& c, const TCostLine& l);

} // namespace morvane::costs
