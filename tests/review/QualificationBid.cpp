// The qualification-record fixture (see QualificationBid.h).
#include "tests/review/QualificationBid.h"

#include <cstdint>

namespace {

// Adds one BID_COMCODE row: the kind goes to BC_CODEGUBUN, the code to BC_CODE, the name to
// BC_NAME1 and the parent's code to BC_NAME2. The parent is empty for industries and nation types,
// so a work type names its group and a group names its industry.
void AddCode(TSampleBid& bid, const char* kind, const char* code, const char* name, const char* parent) {
    bid.Add("BID_COMCODE")
        .Set("BC_CODEGUBUN", std::string(kind))
        .Set("BC_CODE", std::string(code))
        .Set("BC_NAME1", std::string(name))
        .Set("BC_NAME2", std::string(parent));
}

} // namespace

// 토목 (1): 도로 (11) with 포장 (111) and 교량 (112), 하천 (12) with 제방 (121); 건축 (2): 주거 (21)
// with 아파트 (211); 국내 (1), 해외 (2). Three construction records, three persons, two sales rows
// of each title.
TSampleBid QualificationBid() {
    // The generated bid is asked for one top group and one item per group, so the rows added below
    // are the records the qualification tests read.
    TSampleBidOptions o;
    o.Parts = {{"토목공사", 1}};
    o.ItemsPerGroup = 1;
    o.TopGroups = 1;
    TSampleBid bid = MakeSampleBid(o);
    AddCode(bid, "BPGUBUN", "1", "토목", "");
    AddCode(bid, "BPGUBUN", "2", "건축", "");
    // Each group's parent is an industry code and each work type's parent is a group code, e.g.
    // 121 (제방) under 12 (하천) under 1 (토목); 112 (교량) is used only by a person, never by a
    // construction record.
    AddCode(bid, "GROUP", "11", "도로", "1");
    AddCode(bid, "GROUP", "12", "하천", "1");
    AddCode(bid, "GROUP", "21", "주거", "2");
    AddCode(bid, "GONGGUBUN", "111", "포장", "11");
    AddCode(bid, "GONGGUBUN", "112", "교량", "11");
    AddCode(bid, "GONGGUBUN", "121", "제방", "12");
    AddCode(bid, "GONGGUBUN", "211", "아파트", "21");
    AddCode(bid, "NATIONTYPE", "1", "국내", "");
    AddCode(bid, "NATIONTYPE", "2", "해외", "");

    // Gubun is a NATIONTYPE code ("1" 국내, "2" 해외); Result and Len are kept as texts, so the tests
    // read them back with quote() as '90.5' or '1200'.
    struct TRecord {
        const char *C1, *C2, *C3, *Name, *Gubun;
        double TCost, Rate;
        const char *Date, *Result, *Len;
    };
    // The exports show these amounts with thousands separators, e.g. 1234567 as "1,234,567", and
    // the second record as 해외, "500,000,000" at "33".
    const TRecord records[] = {
        {"1", "11", "111", "국도 1호선 포장공사", "1", 1234567, 100, "2020/05/31", "85", "1200"},
        {"1", "12", "121", "한강 제방 보강공사", "2", 500000000, 33, "2019/12/01", "90.5", "350"},
        {"2", "21", "211", "행복 아파트 신축공사", "1", 2500000000, 50, "2021/03/15", "88", "0"},
    };
    // BC_SEQ numbers the records 1 to 3 in array order; the tests pick records by it, e.g. BC_SEQ
    // 2 is the 한강 record.
    std::int64_t seq = 0;
    for (const TRecord& r : records)
        bid.Add("BID_CONSTRUCTION")
            .Set("BC_SEQ", ++seq)
            .Set("BC_CODE1", std::string(r.C1))
            .Set("BC_CODE2", std::string(r.C2))
            .Set("BC_CODE3", std::string(r.C3))
            .Set("BC_CONSTNAME", std::string(r.Name))
            .Set("BC_GUBUN", std::string(r.Gubun))
            .Set("BC_TCOST", r.TCost)
            .Set("BC_RATE", r.Rate)
            .Set("BC_DATE", std::string(r.Date))
            .Set("BC_CONRESULT", std::string(r.Result))
            .Set("BC_LEN", std::string(r.Len));

    struct TPerson {
        const char *C1, *C2, *C3, *Work, *Name, *Grade, *Position, *Year;
    };
    // Grade, Position and Year are codes the personnel export shows as texts; for the first
    // person, "1", "2" and "3" become "3년 이상", "고급" and "5년 이상".
    const TPerson persons[] = {
        {"1", "11", "112", "교량 가설공사", "김현수", "1", "2", "3"},
        {"1", "12", "121", "한강 제방 보강공사", "이민정", "2", "1", "1"},
        {"2", "21", "211", "행복 아파트 신축공사", "박지훈", "3", "4", "2"},
    };
    // Persons are numbered from 1 again, independently of the construction records.
    seq = 0;
    for (const TPerson& p : persons)
        bid.Add("BID_PERSON")
            .Set("BP_SEQ", ++seq)
            .Set("BP_CODE1", std::string(p.C1))
            .Set("BP_CODE2", std::string(p.C2))
            .Set("BP_CODE3", std::string(p.C3))
            .Set("BP_CONSTNAME", std::string(p.Work))
            .Set("BP_Name", std::string(p.Name))
            .Set("BP_GRADE", std::string(p.Grade))
            .Set("BP_POSITION", std::string(p.Position))
            .Set("BP_YEAR", std::string(p.Year));

    // Title 2 first, so that the titles' rows interleave in rowid order.
    struct TSale {
        // Title "1" holds the same-work sales and title "2" the industry sales; a title-2 row
        // carries "0" as its group and work type because only its industry is shown.
        const char *Title, *C1, *C2, *C3, *Name, *Gubun;
        double TCost, Rate;
        const char* Date;
    };
    const TSale sales[] = {
        {"2", "2", "0", "0", "업종 실적 가", "1", 700000000, 100, "2018/06/30"},
        {"1", "1", "11", "111", "동일 실적 가", "1", 300000000, 60, "2017/04/01"},
        {"2", "1", "0", "0", "업종 실적 나", "2", 90000000, 25, "2016/09/09"},
        {"1", "1", "11", "112", "동일 실적 나", "2", 80000000, 40, "2015/01/20"},
    };
    // Sequence numbers are counted per title, indexed by the title's digit (slot 0 stays unused),
    // so the four rows get (2,1), (1,1), (2,2), (1,2); a title must be a single digit no greater
    // than 2.
    std::int64_t seqs[3] = {0, 0, 0};
    for (const TSale& s : sales)
        bid.Add("BID_SALES")
            .Set("BC_TITLE", std::string(s.Title))
            .Set("BC_SEQ", ++seqs[s.Title[0] - '0'])
            .Set("BC_CODE1", std::string(s.C1))
            .Set("BC_CODE2", std::string(s.C2))
            .Set("BC_CODE3", std::string(s.C3))
            .Set("BC_CONSTNAME", std::string(s.Name))
            .Set("BC_GUBUN", std::string(s.Gubun))
            .Set("BC_TCOST", s.TCost)
            .Set("BC_RATE", s.Rate)
            .Set("BC_DATE", std::string(s.Date));
    return bid;
}
