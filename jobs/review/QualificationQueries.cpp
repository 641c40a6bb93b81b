// The data module's queries of the qualification records. The lists start from the record
// tables with the names looked up per record, so a record whose codes no longer form a chain is
// still listed (with "" for the levels that do not resolve) and a code that BID_COMCODE repeats
// never doubles a record: an unedited round trip then never drops a record unseen.
#include "app/MorvaneRun.h"
#include "jobs/review/QualificationRecords.h"

using namespace morvane::review;

// The select order fixes the result indices that ConstructionColumns uses: 8 is BC_TCOST, 9
// BC_DATE, 10 BC_CONRESULT, 11 BC_RATE and 12 BC_LEN. The rowid tie-break keeps rows with an equal
// BC_SEQ in insertion order.
TSQLiteTable Tdm_main::GetConstructionRecordList() {
    // The three names come from correlated subqueries, one per level. A level that does not
    // resolve yields "" rather than dropping the record.
    const TChainNames n = ChainNamesSql("r.BC_CODE1", "r.BC_CODE2", "r.BC_CODE3");
    return BidDb->GetTable("SELECT r.BC_CODE1, " + n.Industry + " AS BC_NAME1, r.BC_CODE2, " + n.Group +
                           " AS CODE_NAME2, r.BC_CODE3, " + n.WorkType + " AS CODE_NAME3, r.BC_CONSTNAME, " +
                           NationNameSql("r.BC_GUBUN") +
                           " AS BC_GUBUN, r.BC_TCOST, r.BC_DATE, r.BC_CONRESULT, r.BC_RATE, r.BC_LEN"
                           " FROM BID_CONSTRUCTION r ORDER BY r.BC_SEQ, r.rowid");
}

// Grade, position and year are stored as code texts and shown through CodeTextSql. A code outside
// the tables shows as "". Unlike the other lists, this one selects no raw codes.
TSQLiteTable Tdm_main::GetSitePersonnelList() {
    const TChainNames n = ChainNamesSql("r.BP_CODE1", "r.BP_CODE2", "r.BP_CODE3");
    return BidDb->GetTable(
        "SELECT " + n.Industry + " AS BC_NAME1, " + n.Group + " AS CODE_NAME2, " + n.WorkType +
        " AS CODE_NAME3, r.BP_CONSTNAME, r.BP_NAME, " + CodeTextSql(GradeCodes(), "r.BP_GRADE") +
        " AS BP_GRADE, " + CodeTextSql(PositionCodes(), "r.BP_POSITION") + " AS BP_POSITION, " +
        CodeTextSql(YearCodes(), "r.BP_YEAR") + " AS BP_YEAR FROM BID_PERSON r ORDER BY r.BP_SEQ, r.rowid");
}

// BID_SALES holds both sales lists, and BC_TITLE 1 selects this one. GetIndustrySalesList reads
// the same table with BC_TITLE 2.
TSQLiteTable Tdm_main::GetSameWorkSalesList() {
    const TChainNames n = ChainNamesSql("r.BC_CODE1", "r.BC_CODE2", "r.BC_CODE3");
    return BidDb->GetTable("SELECT r.BC_CODE1, " + n.Industry + " AS BC_NAME1, r.BC_CODE2, " + n.Group +
                           " AS CODE_NAME2, r.BC_CODE3, " + n.WorkType +
                           " AS CODE_NAME3, r.BC_CONSTNAME, r.BC_TCOST, r.BC_RATE, r.BC_DATE, r.BC_TITLE, " +
                           NationNameSql("r.BC_GUBUN") +
                           " AS BC_GUBUN FROM BID_SALES r WHERE r.BC_TITLE = 1 ORDER BY r.BC_SEQ, r.rowid");
}

// Only the industry level is named here, so no group or work-type chain is needed for a row to
// show its name.
TSQLiteTable Tdm_main::GetIndustrySalesList() {
    return BidDb->GetTable("SELECT r.BC_CODE1, " + IndustryNameSql("r.BC_CODE1") +
                           " AS BC_NAME1, r.BC_CONSTNAME, r.BC_TCOST, " + NationNameSql("r.BC_GUBUN") +
                           " AS BC_GUBUN, r.BC_RATE, r.BC_DATE, r.BC_TITLE"
                           " FROM BID_SALES r WHERE r.BC_TITLE = 2 ORDER BY r.BC_SEQ, r.rowid");
}

TSQLiteTable Tdm_main::GetConstructionRecords() {
    // The import reads this only to see whether any record exists before deleting.
    return BidDb->GetTable("SELECT * FROM BID_CONSTRUCTION");
}

// The result is not empty when a BPGUBUN row has this name. ChainCheck tests only Eof, so
// duplicates are harmless. The parameter must be added before GetTable runs the query.
TSQLiteTable Tdm_main::FindBpGubunName(const std::string& industry) {
    BidDb->AddParamText(":NAME1", industry);
    return BidDb->GetTable(
        "SELECT BC_NAME1 FROM BID_COMCODE WHERE BC_CODEGUBUN = 'BPGUBUN' AND BC_NAME1 = :NAME1");
}

// A GROUP row's BC_NAME2 holds its industry's code, so a group is found only under the named
// industry.
TSQLiteTable Tdm_main::FindGroupName(const std::string& industry, const std::string& group) {
    BidDb->AddParamText(":NAME1", industry);
    BidDb->AddParamText(":NAME2", group);
    return BidDb->GetTable(
        "SELECT B.BC_NAME1 FROM BID_COMCODE B JOIN BID_COMCODE A ON A.BC_CODEGUBUN = 'BPGUBUN'"
        " AND A.BC_CODE = B.BC_NAME2 AND A.BC_NAME1 = :NAME1"
        " WHERE B.BC_CODEGUBUN = 'GROUP' AND B.BC_NAME1 = :NAME2");
}

// The work type is found through both links, from C to B by code in BC_NAME2 and from B to A the
// same way. A name that exists under another group or industry is not found.
TSQLiteTable Tdm_main::FindGongGubunName(const std::string& industry, const std::string& group,
                                         const std::string& workType) {
    BidDb->AddParamText(":NAME1", industry);
    BidDb->AddParamText(":NAME2", group);
    BidDb->AddParamText(":NAME3", workType);
    return BidDb->GetTable("SELECT C.BC_NAME1 FROM BID_COMCODE C"
                           " JOIN BID_COMCODE B ON B.BC_CODEGUBUN = 'GROUP' AND B.BC_CODE = C.BC_NAME2"
                           " AND B.BC_NAME1 = :NAME2"
                           " JOIN BID_COMCODE A ON A.BC_CODEGUBUN = 'BPGUBUN' AND A.BC_CODE = B.BC_NAME2"
                           " AND A.BC_NAME1 = :NAME1"
                           " WHERE C.BC_CODEGUBUN = 'GONGGUBUN' AND C.BC_NAME1 = :NAME3");
}

// The result is not empty when a NATIONTYPE row has this name. NationCodeSql later turns the same
// name into its lowest code.
TSQLiteTable Tdm_main::FindNationTypeCode(const std::string& nation) {
    BidDb->AddParamText(":BC_GUBUN", nation);
    return BidDb->GetTable(
        "SELECT * FROM BID_COMCODE WHERE BC_CODEGUBUN = 'NATIONTYPE' AND BC_NAME1 = :BC_GUBUN");
}
