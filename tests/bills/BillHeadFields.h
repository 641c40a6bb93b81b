// The heads of the bill sheets and the result column of the bill statements each one names, for
// the layout tests that check that a sheet column carries the grid value its head promises.
#pragma once

#include <map>
#include <string>

namespace morvane::bills::test {

inline const std::map<std::string, std::string>& FieldOfBillHead() {
    static const std::map<std::string, std::string> fields = {
        {"순번", "BD_DetailCd"},
        {"번호", "ED_NUM"},
        {"공종명", "BD_Name"},
        {"규격", "BD_Size"},
        {"단위", "qx_Unit"},
        {"수량", "BD_Qty"},
        {"설계수량", "BD_ORIQTY"},
        {"증감수량", "INCRQTY"},
        {"재료비단가", "BD_MPrice"},
        {"노무비단가", "BD_LPrice"},
        {"경비단가", "BD_EPrice"},
        {"합계단가", "BD_TPrice"},
        {"재료비", "BD_MCost"},
        {"노무비", "BD_LCost"},
        {"경비", "BD_ECost"},
        {"합 계", "BD_TCost"},
        {"세부공종구분", "ED_ITEMKIND"},
        {"심사공종", "BD_EstimateGJ"},
        {"실적공사비코드", "BD_Acode"},
        {"표준시장단가코드", "BD_Acode"},
        {"원설계코드", "BD_OriCode"},
        {"매입세대상여부", "BD_BUYTAX"},
        {"공사손해보험료대상물량", "BD_INSURANCEQTY"},
        {"업종명", "BD_WORKNAME"},
        {"원설계품명", "BD_OriName"},
        {"원설계규격", "BD_OriSize"},
        {"원설계단위", "BD_OriUnit"},
        {"평가", "BD_ESTIMATEKIND"},
    };
    return fields;
}

} // namespace morvane::bills::test
