#!/usr/bin/python3
"""The peer of the check-list benchmark: job 73's sheet written with python3-xlwt.

Runs the job's own statement (the file the benchmark writes; its one parameter :PRTDATE is
today's date) on the bid database with python's sqlite3 module and writes the same sheet: the
palette's formats, the column widths, the head row and two rows per result row from row 1 (the
design line and the changed line with the reason), the review group merged over the two.

Usage: xlwt_qty_change_reasons.py DB SQL_FILE OUT
"""
import datetime
import os
import sys

import sqlite3
import xlwt

# The cell style of 9-point text with thin borders and the value conversions of the subcontract
# peer, the same as the job's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "subcontract_detail"))
from xlwt_subcontract_export import number, style, text  # noqa: E402

M4 = '#,###.####;-#,###.####;"";@'
# format: (bold, light-yellow fill, horizontal, mask)
PALETTE = {1: (True, True, 2, "General"), 2: (False, False, 1, "General"), 3: (False, False, 2, "General"),
           6: (False, False, 3, M4), 7: (False, False, 1, "General")}
WIDTHS = [2048, 2304, 7680, 6400, 3072, 3840, 23040]
HEADS = ["구분", "심사공종", "공종명", "규격", "단위", "수량", "수정사유"]
# result columns: BP_CD, BD_DETAILCD, PRTDATE, SECTION1, BD_ORINAME, BD_ORISIZE, BD_ORIUNIT,
# BD_ORIQTY, BD_ESTIMATEGJ, SECTION2, BD_NAME, BD_SIZE, BD_UNIT, BD_QTY, BD_REASON
DESIGN = [(3, "t", 2), (8, "t", 3), (4, "t", 2), (5, "t", 2), (6, "t", 2), (7, "n", 6), (None, "t", 7)]
CHANGED = [(9, "t", 2), (8, "t", 3), (10, "t", 2), (11, "t", 2), (12, "t", 2), (13, "n", 6), (14, "r", 7)]


def wrapped(bold, fill, horiz, mask):
    s = style(bold, 43 if fill else None, horiz, mask)
    s.alignment.wrap = 1
    return s


def lines(t):
    """A lone CR becomes CR LF; a CR LF stays one break."""
    return t.replace("\r\n", "\r").replace("\r", "\r\n")


def main():
    db, sql_file, out = sys.argv[1:4]
    con = sqlite3.connect(db)
    sql = open(sql_file, encoding="utf-8").read()
    rows = con.execute(sql, {"PRTDATE": datetime.date.today().isoformat()}).fetchall()

    book = xlwt.Workbook(encoding="utf-8")
    styles = {k: wrapped(*v) for k, v in PALETTE.items()}
    sheet = book.add_sheet("Sheet 1")
    for c, width in enumerate(WIDTHS):
        sheet.col(c).width = width
    for c, head in enumerate(HEADS):
        sheet.write(0, c, head, styles[1])
    r = 1
    for row in rows:
        for line in (DESIGN, CHANGED):
            for c, (field, kind, fmt) in enumerate(line):
                t = text(row[field]) if field is not None else ""
                if line is CHANGED and c == 5 and text(row[9]) == "변경":
                    sheet.write(r, c, "", styles[2])
                elif kind == "n":
                    sheet.write(r, c, number(t), styles[fmt])
                else:
                    sheet.write(r, c, lines(t) if kind == "r" else t, styles[fmt])
            r += 1
        sheet.merged_ranges.append((r - 2, r - 1, 1, 1))
    book.save(out)


if __name__ == "__main__":
    main()
