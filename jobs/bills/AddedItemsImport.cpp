// Reading a filled added-items template back (see AddedItemsImport.h).
#include "jobs/bills/AddedItemsImport.h"

#include "app/u_SysLib.h"
#include "jobs/bills/AddedItemsTemplate.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/NumberBound.h"
#include "platform/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace morvane::bills {

// A sheet whose last cell is on row 5 gives 6: the head row 0 and rows 1 to 5 for the import.
int AddedItemsRowCount(const xls::TSheet& sheet) {
    // The cell store keeps the range of the cells it holds (0 when it holds none).
    return sheet.Cells().CalcDimensions().LastRow + 1;
}

namespace {

// Two steps, as the row writers take them: the value is first cut to `decimals` places, then
// rounded half-even to 4 places. With 4, 12.34567 is cut to 12.3456, which rounding leaves as it
// is.
double Rounded(int decimals, double value) {
    return static_cast<double>(RoundTo4HalfEven(TruncTo(decimals, value)));
}

} // namespace

std::string ReadAddedItemRows(const xls::TSheet& sheet, std::vector<TAddedItemRow>& rows) {
    // Cleared first, so after a refusal rows holds only the rows read before the refused one.
    rows.clear();
    // The heads are checked before any row is read, so a workbook that is not the template is
    // refused with rows still empty.
    std::string e = CheckQuantityHeads(sheet, AddedItemsTemplateLayout());
    if (!e.empty()) return e;

    const int name = AddedItemsTemplateColumn(TAddedItemField::Name);
    const int size = AddedItemsTemplateColumn(TAddedItemField::Size);
    const int unit = AddedItemsTemplateColumn(TAddedItemField::Unit);
    const int quantity = AddedItemsTemplateColumn(TAddedItemField::Quantity);
    const int material = AddedItemsTemplateColumn(TAddedItemField::MaterialPrice);
    const int labour = AddedItemsTemplateColumn(TAddedItemField::LabourPrice);
    const int expense = AddedItemsTemplateColumn(TAddedItemField::ExpensePrice);

    // Row 0 holds the heads, so count - 1 rows can follow; a count of 0 or 1 reserves nothing and
    // the loop does not run.
    const int count = AddedItemsRowCount(sheet);
    rows.reserve(static_cast<std::size_t>(count > 1 ? count - 1 : 0));
    for (int r = 1; r < count; ++r) {
        // The text test comes before the cells are read, because the float read would otherwise
        // turn text into 0. Each check runs only while the one before it passed, so e holds the
        // first refusal of the row.
        e = CheckPriceCell(sheet, material, r, "번째 줄의 재료비(");
        if (e.empty()) e = CheckPriceCell(sheet, labour, r, "번째 줄의 노무비(");
        if (e.empty()) e = CheckPriceCell(sheet, expense, r, "번째 줄의 경비(");
        // Only the text test: a new item has no design quantity for its quantity to stay within.
        if (e.empty()) e = CheckQuantityChange(sheet, quantity, r, 0, {});
        // The first refusal ends the whole read; later rows are never looked at.
        if (!e.empty()) return e;

        TAddedItemRow row;
        row.SheetRow = r;
        row.Name = sheet.ReadString(name, r);
        row.Size = sheet.ReadString(size, r);
        row.Unit = sheet.ReadString(unit, r);
        // The quantity keeps 4 decimals and the three prices keep 1 before the shared 4-decimal
        // rounding.
        row.Quantity = Rounded(4, sheet.ReadFloat(quantity, r));
        row.MaterialPrice = Rounded(1, sheet.ReadFloat(material, r));
        row.LabourPrice = Rounded(1, sheet.ReadFloat(labour, r));
        row.ExpensePrice = Rounded(1, sheet.ReadFloat(expense, r));
        // The new item's quantity, its prices and the amounts they make together within the bound.
        e = CheckQuantityChangeBound(sheet, quantity, r, row.Quantity);
        // Each entry pairs a price's column and message text with its rounded value, so a refusal
        // names the cell that broke the bound.
        const TBoundedPrice prices[3] = {{material, "번째 줄의 재료비(", row.MaterialPrice},
                                         {labour, "번째 줄의 노무비(", row.LabourPrice},
                                         {expense, "번째 줄의 경비(", row.ExpensePrice}};
        // This runs only when the quantity itself stayed within the bound.
        if (e.empty()) e = CheckPricesBound(sheet, r, prices, row.Quantity);
        if (!e.empty()) return e;
        // A row marked Empty is still appended, and SheetRow keeps its place on the sheet.
        row.Empty = row.Name.empty() && row.Size.empty() && row.Unit.empty() && row.Quantity == 0 &&
                    row.MaterialPrice == 0 && row.LabourPrice == 0 && row.ExpensePrice == 0;
        rows.push_back(std::move(row));
    }
    return {};
}

// Only the codes of the given part are counted; the four results come back as one row.
TAddedItemCodes AddedItemCodes(TSQLiteDatabase& db, const std::string& partCd) {
    // "+ 0" gives every code its number, whatever it is stored as; MAX then compares numbers.
    db.AddParamText(":BP_CD", partCd);
    const TSQLiteTable t = db.GetTable(
        "SELECT MAX(BD_DetailCd + 0) AS nDetailcd, COUNT(BD_DetailCd) AS nCodes, "
        "SUM(typeof(BD_DetailCd) = 'text') AS nTexts, SUM(typeof(BD_DetailCd) = 'real') AS nReals "
        "FROM Bid_Detail WHERE BP_Cd = :BP_CD");
    TAddedItemCodes codes;
    const int maxCol = t.FieldIndex("nDetailcd");
    // MAX is NULL only when the part has no non-null code. The returned codes then keep First 0
    // and Form Integer.
    if (t.FieldIsNull(maxCol)) return codes;
    const double max = t.FieldAsDouble(maxCol);
    // Beyond this, codes 100 apart are no longer whole numbers a double holds exactly.
    if (!(std::fabs(max) < 1e15)) throw std::runtime_error("Row code out of range: " + FloatToStr(max));
    // The fraction is dropped before adding: a maximum of 2500.7 gives 2500, so the first code is
    // 2600.
    codes.First = static_cast<long long>(std::floor(max)) + 100;
    // COUNT skips NULLs and each SUM counts the rows whose test is true. A form is chosen only
    // when every code shares it: 3 codes that are all text give Text. A mix, or codes that are all
    // integers, keep Integer.
    const long long n = t.FieldAsInteger(t.FieldIndex("nCodes"));
    if (t.FieldAsInteger(t.FieldIndex("nTexts")) == n)
        codes.Form = TRowCodeForm::Text;
    else if (t.FieldAsInteger(t.FieldIndex("nReals")) == n)
        codes.Form = TRowCodeForm::Real;
    return codes;
}

namespace {

// SQLite does not treat a text code and a numeric code as equal, so the code is bound in the
// storage form the part already uses.
void AddCode(TSQLiteDatabase& db, TRowCodeForm form, long long code) {
    switch (form) {
    case TRowCodeForm::Integer:
        db.AddParamInt(":BD_DETAILCD", code);
        break;
    case TRowCodeForm::Real:
        db.AddParamFloat(":BD_DETAILCD", static_cast<double>(code));
        break;
    case TRowCodeForm::Text:
        db.AddParamText(":BD_DETAILCD", std::to_string(code));
        break;
    }
}

// Every column of the new item: the sheet's values bound, the rest the fixed values of an item
// added by the bidder ("S", level 1, kind "0", modified quantity and item, no survey prices).
constexpr const char* InsertItemSql =
    "INSERT INTO Bid_Detail (BP_CD, BD_DETAILCD, BD_NAME, BD_SIZE, BD_UNIT, BD_QTY, BD_MPRICE, "
    "BD_LPRICE, BD_EPRICE, BD_TPRICE, BD_MCOST, BD_LCOST, BD_ECOST, BD_TCOST, BD_ACODE, BD_PCD, "
    "BD_CLASS, BD_ESTIMATEGJ, BD_KIND, BD_SUNDRYPOS, BD_LEVEL, BD_SUMPQTY, BD_DRATE, BD_MEMO, "
    "BD_BUYTAX, BD_MSPRICE, BD_LSPRICE, BD_ESPRICE, BD_TSPRICE, BD_QTYMODIFIED, BD_ITEMMODIFIED, "
    "BD_ORINAME, BD_ORISIZE, BD_ORIUNIT, BD_ORIQTY, ED_NUM, ED_ITEMKIND, BD_MNEGATIVE, BD_LNEGATIVE, "
    "BD_ENEGATIVE, BD_ESTIMATEKIND, BD_NPERMITQTY, BD_SUBCONT, BD_INSURANCEQTY, BD_WORKNAME, "
    "BD_OriCode) VALUES (:BP_CD, :BD_DETAILCD, :BD_NAME, :BD_SIZE, :BD_UNIT, :BD_QTY, :BD_MPRICE, "
    ":BD_LPRICE, :BD_EPRICE, 0, 0, 0, 0, 0, '', 0, 'S', '', '0', '', 1, '1', 0, :BD_MEMO, 0, 0, 0, "
    "0, 0, 1, 2, '', '', '', 0, '', '0', 'N', 'N', 'N', '0', 0, 0, '', '', '')";

// The second row of a new item holds its added quantity under the same part and code.
constexpr const char* InsertAddQtySql =
    "INSERT INTO BID_DETAILADDQTY (BP_CD, BD_DETAILCD, BD_ADDQTY) VALUES (:BP_CD, :BD_DETAILCD, :BD_ADDQTY)";

} // namespace

void InsertAddedItem(TSQLiteDatabase& db, const std::string& partCd, TRowCodeForm form, long long code,
                     const TAddedItemRow& row) {
    // The parameters of each insert are bound right before it runs, and the second insert binds
    // its own set again.
    db.AddParamText(":BP_CD", partCd);
    AddCode(db, form, code);
    db.AddParamText(":BD_NAME", row.Name);
    db.AddParamText(":BD_SIZE", row.Size);
    db.AddParamText(":BD_UNIT", row.Unit);
    db.AddParamFloat(":BD_QTY", row.Quantity);
    db.AddParamFloat(":BD_MPRICE", row.MaterialPrice);
    db.AddParamFloat(":BD_LPRICE", row.LabourPrice);
    db.AddParamFloat(":BD_EPRICE", row.ExpensePrice);
    // Every inserted item gets this fixed memo text, whatever the sheet holds.
    db.AddParamText(":BD_MEMO", "내역추가");
    db.ExecSQL(InsertItemSql);

    db.AddParamText(":BP_CD", partCd);
    AddCode(db, form, code);
    // The added quantity always starts at 0.
    db.AddParamFloat(":BD_ADDQTY", 0);
    db.ExecSQL(InsertAddQtySql);
}

} // namespace morvane::bills
