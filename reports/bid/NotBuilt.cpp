// Job operations of this family that are not built yet. Each reports so and ends the run with
// status 1. Building an operation: delete its line here and define it in a file of its own.
#include "app/MorvaneRun.h"

void Tfrm_Excel::PrintBidDetailStatementOrg101() {
    NotBuilt("PrintBidDetailStatementOrg101");
}
void Tfrm_Excel::PrintBidDetailStatement() {
    NotBuilt("PrintBidDetailStatement");
}
void Tfrm_Excel::PrintBidDetailStatementBasic() {
    NotBuilt("PrintBidDetailStatementBasic");
}
void Tfrm_Excel::PrintPartnerDetailStatementBasic() {
    NotBuilt("PrintPartnerDetailStatementBasic");
}
void Tfrm_Excel::PrintPartnerDetailStatement() {
    NotBuilt("PrintPartnerDetailStatement");
}
