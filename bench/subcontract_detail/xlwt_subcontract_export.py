#!/usr/bin/python3
"""The peer of the subcontract detail benchmark: job 119's sheet written with python3-xlwt.

Runs the job's own statement (the file the benchmark writes) on the bid database, puts the rows
in BD_DetailCd order as the job does, makes the same cell texts (names trimmed, "0" in the price
columns of rows other than items, the memo cell) and writes the same sheet: the standard bill
palette's formats the sheet uses, the column widths, the head row and one row per bill row.

Usage: xlwt_subcontract_export.py DB SQL_FILE PART_CODE PRICE_BASIS_LABEL OUT
"""
import sys

import sqlite3
import xlwt

TEXT = 'General;-General;"";@'
M1 = '#,##0.#;-#,##0.#;"";@'
M7 = '#,##0.#######;-#,##0.#######;"";@'
# format: (bold, fill, horizontal, mask)
PALETTE = {1: (True, 22, 2, TEXT), 2: (False, None, 2, TEXT), 3: (False, None, 0, TEXT),
           5: (False, None, 0, M1), 11: (False, 43, 0, M7), 12: (False, None, 0, M7)}
HEADS = ["코드번호", "세부공종명", "규격", "단위", "수량", "설계단가", "입찰단가", "하도급단가", "하도급금액",
         "비  고", "세부공종구분", "실적공사비코드", "원설계코드"]
# (source column, kind, format, width in characters); kind: t text, s trimmed text, p price, m memo
COLUMNS = [("BD_DETAILCD", "t", 3, 8), ("BD_NAME", "s", 3, 25), ("BD_SIZE", "s", 3, 25), ("QX_UNIT", "s", 3, 6),
           ("COMMTQTY", "p", 12, 12), ("BD_TSPRICE", "p", 5, 12), ("BD_TPRICE", "p", 5, 12),
           ("BD_SUBTPRICE", "p", 11, 12), ("BD_SUBTCOST", "p", 12, 12), ("", "m", 2, 15),
           ("ED_ITEMKIND", "t", 2, 15), ("BD_ACODE", "t", 2, 15), ("BD_ORICODE", "t", 2, 15)]


def style(bold, fill, horiz, mask):
    s = xlwt.XFStyle()
    s.font = xlwt.Font()
    s.font.height = 9 * 20
    s.font.bold = bold
    s.borders = xlwt.Borders()
    s.borders.left = s.borders.right = s.borders.top = s.borders.bottom = 1
    s.alignment = xlwt.Alignment()
    s.alignment.horz = horiz
    s.alignment.vert = 1
    if fill is not None:
        s.pattern = xlwt.Pattern()
        s.pattern.pattern = 1
        s.pattern.pattern_fore_colour = fill
    s.num_format_str = mask
    return s


def text(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return repr(value)
    return str(value)


def number(t):
    t = t.strip().replace(",", "")
    try:
        return float(t) if t else 0.0
    except ValueError:
        return 0.0


def main():
    db, sql_file, part, label, out = sys.argv[1:6]
    con = sqlite3.connect(db)
    cur = con.execute(open(sql_file, encoding="utf-8").read(), {"BP_CD": part, "PriceBasis": label})
    at = {d[0].upper(): i for i, d in enumerate(cur.description)}
    rows = cur.fetchall()
    code = at["BD_DETAILCD"]
    rows.sort(key=lambda row: (row[code] is not None, row[code] if row[code] is not None else 0))

    book = xlwt.Workbook(encoding="utf-8")
    styles = {k: style(*v) for k, v in PALETTE.items()}
    sheet = book.add_sheet("Sheet 1")
    for c, column in enumerate(COLUMNS):
        sheet.col(c).width = column[3] * 256
    sheet.row(0).height_mismatch = True
    sheet.row(0).height = 340
    for c, head in enumerate(HEADS):
        sheet.write(0, c, head, styles[1])
    for r, row in enumerate(rows, start=1):
        item = row[at["BD_CLASS"]] == "S"
        for c, (source, kind, fmt, _) in enumerate(COLUMNS):
            if kind == "p":
                sheet.write(r, c, number(text(row[at[source]]) if item else "0"), styles[fmt])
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
