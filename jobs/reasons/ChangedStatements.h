// The bill statement of one part after the design change (jobs 123 and 146), printed on the
// statement forms and queries of the bill-of-quantities statements.
#pragma once

#include "app/u_Global.h"

#include <string>

namespace morvane::reasons {

// Job 123's choice: the one-line statement of the current items or the two-line change
// statement, and the form that prints it.
struct TChangedStatementChoice {
    bool ChangeRows = false;
    std::string Form;
};
TChangedStatementChoice ChangedStatementChoice(const TGlobal& global);

// The rows queries of jobs 123 and 146 (the part code bound as :BP_CD).
std::string ChangedStatementSql(bool changeRows);
std::string RevisableStatementSql();

} // namespace morvane::reasons
