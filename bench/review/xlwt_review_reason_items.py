#!/usr/bin/python3
"""The peer of the review benchmark: job 36's sheet written with python3-xlwt.

Runs the job's own statement (the file the benchmark writes) on the bid database with python's
sqlite3 module and writes the same sheet: the palette's formats the sheet uses, the column
widths, the three head rows with their thirteen merged ranges and empty bordered head cells, and
one row per result row from row 3 (texts, and numbers read from the values' texts).

Usage: xlwt_review_reason_items.py DB SQL_FILE OUT
"""
import sys

import sqlite3
import xlwt

TEXT = 'General;-General;"";@'
M0 = '#,###;-#,###;"";@'
M4 = '#,###.####;-#,###.####;"";@'
# format: (bold, horizontal, mask)
PALETTE = {1: (True, 2, TEXT), 2: (False, 0, TEXT), 4: (False, 2, TEXT), 6: (False, 3, M4), 7: (False, 0, M0)}
WIDTHS = [1200, 1300, 6400, 3072, 1872, 2184, 2184] + [2808] * 10
# (kind, format) of result column c in sheet column c: t text, n number
COLUMNS = [("t", 4)] + [("t", 2)] * 4 + [("t", 7)] + [("n", 6)] * 10 + [("t", 7)]
HEADS = [(0, 0, "심사공종"), (0, 1, "대공종"), (0, 2, "명칭"), (0, 3, "규격"), (0, 4, "단위"), (0, 5, "설계수량"),
         (0, 16, "A/B*100(%)")]
for first, title in ((6, "입찰(A)"), (11, "설계(B)")):
    HEADS += [(0, first, title), (1, first, "단가"), (1, first + 4, "금액")]
    HEADS += [(2, first + k, kind) for k, kind in enumerate(("재료비", "노무비", "경비", "계"))]
HEADS += [(r, c, "") for c in (0, 1, 2, 3, 4, 5, 16) for r in (1, 2)]
HEADS += [(1, c, "") for c in (7, 8, 9, 12, 13, 14)]
MERGES = [(0, 2, c, c) for c in range(6)] + [(0, 0, 6, 10), (1, 1, 6, 9), (1, 2, 10, 10), (0, 0, 11, 15),
                                             (1, 1, 11, 14), (1, 2, 15, 15), (0, 2, 16, 16)]


def style(bold, horiz, mask):
    s = xlwt.XFStyle()
    s.font = xlwt.Font()
    s.font.height = 9 * 20
    s.font.bold = bold
    s.borders = xlwt.Borders()
    s.borders.left = s.borders.right = s.borders.top = s.borders.bottom = 1
    s.alignment = xlwt.Alignment()
    s.alignment.horz = horiz
    s.alignment.vert = 1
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
    db, sql_file, out = sys.argv[1:4]
    con = sqlite3.connect(db)
    rows = con.execute(open(sql_file, encoding="utf-8").read()).fetchall()

    book = xlwt.Workbook(encoding="utf-8")
    styles = {k: style(*v) for k, v in PALETTE.items()}
    sheet = book.add_sheet("Sheet 1")
    for c, width in enumerate(WIDTHS):
        sheet.col(c).width = width
    for r, c, head in HEADS:
        sheet.write(r, c, head, styles[1])
    for r1, r2, c1, c2 in MERGES:
        sheet.merged_ranges.append((r1, r2, c1, c2))  # the head cells are written above
    for r, row in enumerate(rows, start=3):
        for c, (kind, fmt) in enumerate(COLUMNS):
            t = text(row[c])
            sheet.write(r, c, number(t) if kind == "n" else t, styles[fmt])
    book.save(out)


if __name__ == "__main__":
    main()
