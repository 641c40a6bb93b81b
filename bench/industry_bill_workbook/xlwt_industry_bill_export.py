#!/usr/bin/python3
"""The peer of the industry subcontract bill benchmark: job 125's sheet (edition 5) written with
python3-xlwt.

Runs the job's own statement (the file the benchmark writes) on the bid database, puts the rows
in part and code order as the job does, makes the same cell texts (names trimmed, "0" in the
price columns of rows other than items, the memo cell) and writes the same sheet: the palette's
formats the sheet uses, the column widths, the head row and one row per bill row.

Usage: xlwt_industry_bill_export.py DB SQL_FILE INDUSTRY PRICE_BASIS_LABEL OUT
"""
import os
import sys

import sqlite3
import xlwt

# The cells are made and written as the subcontract detail's peer makes them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "subcontract_detail"))
from xlwt_subcontract_export import number, style, text  # noqa: E402

TEXT = 'General;-General;"";@'
M0 = '#,##0;-#,##0;"";@'
M1 = '#,##0.#;-#,##0.#;"";@'
M7 = '#,##0.#######;-#,##0.#######;"";@'
# format: (bold, fill, horizontal, mask)
PALETTE = {1: (True, 22, 2, TEXT), 2: (False, None, 2, TEXT), 3: (False, None, 0, TEXT),
           5: (False, None, 0, M1), 6: (False, None, 0, M0), 10: (False, 43, 0, M1),
           11: (False, 43, 0, M7), 12: (False, None, 0, M7)}
HEADS = ["공종코드", "코드번호", "품명", "규격", "단위", "입찰수량", "하도급수량", "재료비하도급단가", "재료비하도급금액",
         "노무비하도급단가", "노무비하도급금액", "경비하도급단가", "경비하도급금액", "합계하도급단가", "합계하도급금액",
         "재료비입찰단가", "재료비입찰금액", "노무비입찰단가", "노무비입찰금액", "경비입찰단가", "경비입찰금액",
         "합계입찰단가", "합계입찰금액", "비  고", "세부공종구분", "실적공사비코드", "원설계코드", "대공종"]
PRICES = ["BD_SUBMPRICE", "BD_SUBMCOST", "BD_SUBLPRICE", "BD_SUBLCOST", "BD_SUBEPRICE", "BD_SUBECOST",
          "BD_SUBTPRICE", "BD_SUBTCOST", "BD_MPRICE", "BD_MCOST", "BD_LPRICE", "BD_LCOST", "BD_EPRICE",
          "BD_ECOST", "BD_TPRICE", "BD_TCOST"]
PRICE_FORMATS = [11, 6, 10, 6, 10, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6]
# (source column, kind, format); kind: t text, s trimmed text, n number, p price, m memo
COLUMNS = ([("BP_CD", "t", 3), ("BD_DETAILCD", "t", 3), ("BD_NAME", "s", 3), ("BD_SIZE", "s", 3),
            ("QX_UNIT", "s", 2), ("COMMTQTY", "n", 12), ("BD_SUBBDQTY", "n", 11)]
           + [(p, "p", f) for p, f in zip(PRICES, PRICE_FORMATS)]
           + [("", "m", 2), ("ED_ITEMKIND", "t", 2), ("BD_ACODE", "t", 2), ("BD_ORICODE", "t", 2),
              ("BP_PARTCD", "t", 2)])
WIDTHS = [(0, 0, 2048), (1, 1, 2560), (2, 3, 3840), (4, 4, 2048), (5, 5, 3072), (6, 22, 3840), (23, 23, 4352),
          (24, 26, 3840), (27, 27, 3840)]


def main():
    db, sql_file, industry, label, out = sys.argv[1:6]
    con = sqlite3.connect(db)
    cur = con.execute(open(sql_file, encoding="utf-8").read(),
                      {"INDUSTRY": industry, "PART": "", "PriceBasis": label})
    at = {d[0].upper(): i for i, d in enumerate(cur.description)}
    rows = cur.fetchall()
    part, code = at["BP_CD"], at["BD_DETAILCD"]
    rows.sort(key=lambda row: (row[part] or "", row[code] if row[code] is not None else 0))

    book = xlwt.Workbook(encoding="utf-8")
    styles = {k: style(*v) for k, v in PALETTE.items()}
    sheet = book.add_sheet("Sheet 1")
    for first, last, width in WIDTHS:
        for c in range(first, last + 1):
            sheet.col(c).width = width
    sheet.row(0).height_mismatch = True
    sheet.row(0).height = 600
    for c, head in enumerate(HEADS):
        sheet.write(0, c, head, styles[1])
    for r, row in enumerate(rows, start=1):
        item = row[at["BD_CLASS"]] == "S"
        for c, (source, kind, fmt) in enumerate(COLUMNS):
            if kind == "p":
                sheet.write(r, c, number(text(row[at[source]]) if item else "0"), styles[fmt])
            elif kind == "n":
                sheet.write(r, c, number(text(row[at[source]])), styles[fmt])
            elif kind == "m":
                m1, m2 = text(row[at["BD_MEMO1"]]), text(row[at["BD_MEMO2"]])
                sheet.write(r, c, m1 + ", " + m2 if m1 and m2 else (m2 or m1), styles[fmt])
            elif kind == "s":
                sheet.write(r, c, text(row[at[source]]).strip(), styles[fmt])
            else:
                sheet.write(r, c, text(row[at[source]]), styles[fmt])
    book.save(out)


if __name__ == "__main__":
    main()
