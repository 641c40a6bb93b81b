#!/usr/bin/python3
"""Copies sheet 0 of a bill workbook, read with python3-xlrd, into a new workbook written by
python3-xlwt, with edits: as a bidder's spreadsheet program would save the filled-in bill.

usage: xlwt_edit_bill.py SOURCE TARGET [ROW,COL,EDIT ...]
EDIT: n:NUMBER (a number cell), s:TEXT (a text cell) or blank (the cell removed).
Text and number cells are copied with their values; formatting is not copied.
"""
import sys

import xlrd
import xlwt


def main():
    source, target = sys.argv[1], sys.argv[2]
    sheet = xlrd.open_workbook(source).sheet_by_index(0)
    cells = {}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                cells[(r, c)] = cell.value
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                cells[(r, c)] = float(cell.value)
    for edit in sys.argv[3:]:
        row, col, value = edit.split(",", 2)
        key = (int(row), int(col))
        if value == "blank":
            cells.pop(key, None)
        elif value.startswith("n:"):
            cells[key] = float(value[2:])
        elif value.startswith("s:"):
            cells[key] = value[2:]
        else:
            raise SystemExit("bad edit: " + edit)
    book = xlwt.Workbook(encoding="utf-8")
    out = book.add_sheet(sheet.name or "Sheet1")
    for (r, c), value in sorted(cells.items()):
        out.write(r, c, value)
    book.save(target)


if __name__ == "__main__":
    main()
