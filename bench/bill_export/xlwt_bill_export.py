"""The peer of the bill export benchmark: job 95's compact bill written with python3-xlwt.

Runs the job's own statement (the file the benchmark writes) on the bid database, puts the rows
in BD_DetailCd order as the job does, fills the same grid texts (names trimmed, prices of non-item rows "0", the memo cell, the quantity change
without exponent) and writes the same sheet: the marked palette, the column widths, the head
row and one row of cells per bill row, texts and numbers in the same formats.

Usage: xlwt_bill_export.py DB SQL_FILE PART_CODE PRICE_BASIS_LABEL JUDGE_WAY OUT [revisable]

With "revisable" it is the peer of job 144's benchmark: the rows in that job's order (order
number as a number, stored before new, item code; argument 2 empty), the sheet is the revisable bill's (standard palette and format 13, no origin
marks, the item type in column 17, the unit prices written as in edition 3).
"""
import sys

import sqlite3
import xlwt

TEXT = 'General;-General;"";@'
M3 = '#,##0.###;-#,##0.###;"";@'
M1 = '#,##0.#;-#,##0.#;"";@'
M0 = '#,###;-#,###;"";@'
M4 = '#,##0.####;-#,##0.####;"";@'
M7 = '#,##0.#######;-#,##0.#######;"";@'
# (bold, fill, horizontal, vertical, mask, size, colour, borders) of formats 1-15
PALETTE = [(True, 22, 2, 1, TEXT, 9, None, True), (False, None, 2, 1, TEXT, 9, None, True),
           (False, None, 0, 1, TEXT, 9, None, True), (False, None, 0, 1, M3, 9, None, True),
           (False, None, 0, 1, M1, 9, None, True), (False, None, 0, 1, M0, 9, None, True),
           (False, None, 0, 1, M4, 9, None, True), (False, None, 3, 2, None, 9, None, True),
           (False, 43, 0, 1, M0, 9, None, True), (False, 43, 0, 1, M1, 9, None, True),
           (False, 43, 0, 1, M7, 9, None, True), (False, None, 0, 1, M7, 9, None, True),
           (False, 43, 2, 1, TEXT, 9, None, True), (False, None, 0, 2, None, 6, 9, False),
           (True, None, 0, 2, None, 15, 10, False)]
PRICES = ["BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice", "BD_MCost", "BD_LCost", "BD_ECost", "BD_TCost"]
HEADS = ["순번", "공종명", "규격", "단위", "설계수량", "증감수량", "재료비단가", "노무비단가", "경비단가", "합계단가",
         "재료비", "노무비", "경비", "합 계", "비  고", "세부공종구분", "원설계코드"]
# sheet column: (grid column, number?, format)
COLUMNS = [(1, False, 3), (3, False, 3), (4, False, 3), (5, False, 3), (6, True, 12), (7, True, 11), (8, True, 11),
           (9, True, 11), (10, True, 11), (11, True, 12), (12, True, 6), (13, True, 6), (14, True, 6),
           (15, True, 6), (16, False, 2), (17, False, 2), (19, False, 2)]
REVISABLE_HEADS = HEADS[:5] + ["적용수량"] + HEADS[6:] + ["내역수정공종구분"]
REVISABLE_COLUMNS = COLUMNS + [(20, False, 2)]


def style(bold, fill, horiz, vert, mask, size, colour, borders):
    s = xlwt.XFStyle()
    s.font = xlwt.Font()
    s.font.height = size * 20
    s.font.bold = bold
    if colour is not None:
        s.font.colour_index = colour
    if borders:
        s.borders = xlwt.Borders()
        s.borders.left = s.borders.right = s.borders.top = s.borders.bottom = 1
    s.alignment = xlwt.Alignment()
    s.alignment.horz = horiz
    s.alignment.vert = vert
    if fill is not None:
        s.pattern = xlwt.Pattern()
        s.pattern.pattern = 1
        s.pattern.pattern_fore_colour = fill
    if mask:
        s.num_format_str = mask
    return s


def text(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return repr(value)
    return str(value)


def decimal_text(value):
    if value is None:
        return ""
    t = ("%.5f" % value).rstrip("0")
    t = t + "0" if t.endswith(".") else t
    return "0.0" if t == "-0.0" else t


def number(t):
    t = t.strip().replace(",", "")
    try:
        return float(t) if t else 0.0
    except ValueError:
        return 0.0


def main():
    db, sql_file, part, label, judge_way, out = sys.argv[1:7]
    revisable = sys.argv[7:8] == ["revisable"]
    sql = open(sql_file, encoding="utf-8").read()
    con = sqlite3.connect(db)
    cur = con.execute(sql, {"BP_CD": part, "PriceBasis": label, "ARG2": ""})
    names = [d[0].upper() for d in cur.description]
    at = {n: i for i, n in enumerate(names)}
    rows = cur.fetchall()
    code = at["BD_DETAILCD"]
    if revisable:
        key, source = at["ORDERKEY"], at["SRCKEY"]
        rows.sort(key=lambda row: (row[key] is not None, row[key] or 0, row[source], row[code]))
    else:
        rows.sort(key=lambda row: (row[code] is not None, row[code] if row[code] is not None else 0))

    # The grid: 21 texts per bill row.
    grid = []
    for row in rows:
        g = [""] * 21
        item = row[at["BD_CLASS"]] == "S"
        g[1] = text(row[at["BD_DETAILCD"]])
        g[3] = text(row[at["BD_NAME"]]).strip()
        g[4] = text(row[at["BD_SIZE"]]).strip()
        g[5] = text(row[at["QX_UNIT"]]).strip()
        g[6] = text(row[at["BD_ORIQTY"]])
        g[7] = decimal_text(row[at["INCRQTY"]])
        for k, p in enumerate(PRICES):
            g[8 + k] = text(row[at[p.upper()]]) if item else "0"
        m1, m2 = text(row[at["BD_MEMO1"]]), text(row[at["BD_MEMO2"]])
        g[16] = m1 + ", " + m2 if m1 and m2 else (m2 or m1)
        g[17] = text(row[at["ED_ITEMKIND"]])
        g[19] = text(row[at["BD_ORICODE"]])
        if revisable:
            g[20] = text(row[at["BD_NPERMITTYPENAME"]])
        grid.append(g)

    book = xlwt.Workbook(encoding="utf-8")
    styles = [None] + [style(*p) for p in PALETTE]
    sheet = book.add_sheet("Sheet 1")
    widths = [(0, 2048), (1, 7168), (2, 5120), (3, 1536), (4, 3072), (5, 3072 if judge_way in ("6", "10") else 0)]
    widths += [(c, 3584) for c in range(6, 14)] + [(14, 6400), (15, 3584)]
    widths += [(16, 3840), (17, 3840)] if revisable else [(100, 0), (16, 6400), (17, 3584)]
    for c, w in widths:
        sheet.col(c).width = w
    sheet.row(0).height_mismatch = True
    sheet.row(0).height = 340
    for c, head in enumerate(REVISABLE_HEADS if revisable else HEADS):
        sheet.write(0, c, head, styles[1])
    for r, g in enumerate(grid, start=1):
        for c, (source, is_number, fmt) in enumerate(REVISABLE_COLUMNS if revisable else COLUMNS):
            if is_number:
                sheet.write(r, c, number(g[source]), styles[fmt])
            else:
                sheet.write(r, c, g[source], styles[fmt])
    book.save(out)


if __name__ == "__main__":
    main()
