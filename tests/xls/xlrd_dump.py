"""Prints what python3-xlrd (formatting_info=True) reads from a workbook, one fact per
tab-separated line, for the engine's tests to compare:

  book   sheets codepage fonts xfs
  sheet  index name nrows ncols
  cell   sheet row col kind value            (kind: xlrd's cell type; numbers as repr)
  fmt    sheet row col font height weight italic colour numfmt halign valign wrap
         borders(l,r,t,b) bordercolours(l,r,t,b) pattern fg bg
  col    sheet col width hidden
  row    sheet row height custom
  merge  sheet row1 row2 col1 col2           (inclusive)

Usage: xlrd_dump.py FILE [--rows R,R,...]  (cell and fmt lines only for those rows)
       xlrd_dump.py FILE --values           (book, sheet and cell lines only, read without
                                             formatting so that every version is read;
                                             texts of files without a code page as cp949)
"""
import sys

import xlrd


def esc(text):
    return str(text).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def line(*fields):
    print("\t".join(esc(f) for f in fields))


def main():
    path = sys.argv[1]
    rows = None
    if len(sys.argv) > 3 and sys.argv[2] == "--rows":
        rows = {int(r) for r in sys.argv[3].split(",")}
    if len(sys.argv) > 2 and sys.argv[2] == "--values":
        values(path)
        return
    book = xlrd.open_workbook(path, formatting_info=True)
    line("book", book.nsheets, book.codepage, len(book.font_list), len(book.xf_list))
    for i, s in enumerate(book.sheets()):
        line("sheet", i, s.name, s.nrows, s.ncols)
        for r in range(s.nrows) if rows is None else sorted(x for x in rows if x < s.nrows):
            for c in range(s.row_len(r)):
                cell = s.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                value = repr(cell.value) if cell.ctype == xlrd.XL_CELL_NUMBER else cell.value
                line("cell", i, r, c, cell.ctype, value)
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                b = xf.border
                bg = xf.background
                line("fmt", i, r, c, font.name, font.height, font.weight, font.italic, font.colour_index,
                     book.format_map[xf.format_key].format_str, xf.alignment.hor_align, xf.alignment.vert_align,
                     xf.alignment.text_wrapped,
                     "%d,%d,%d,%d" % (b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style),
                     "%d,%d,%d,%d" % (b.left_colour_index, b.right_colour_index, b.top_colour_index,
                                      b.bottom_colour_index),
                     bg.fill_pattern, bg.pattern_colour_index, bg.background_colour_index)
        for c in sorted(s.colinfo_map):
            info = s.colinfo_map[c]
            line("col", i, c, info.width, info.hidden)
        for r in sorted(s.rowinfo_map):
            info = s.rowinfo_map[r]
            line("row", i, r, info.height, info.has_default_height ^ 1)
        for r1, r2, c1, c2 in s.merged_cells:
            line("merge", i, r1, r2 - 1, c1, c2 - 1)


def values(path):
    # Formatted blanks are cells only when formatting is read, which xlrd knows from BIFF3 on.
    options = {}
    if xlrd.open_workbook(path, on_demand=True).codepage is None:
        options["encoding_override"] = "cp949"
    try:
        book = xlrd.open_workbook(path, formatting_info=True, **options)
    except NotImplementedError:
        book = xlrd.open_workbook(path, **options)
    line("book", book.nsheets, book.codepage)
    for i in range(book.nsheets):
        s = book.sheet_by_index(i)
        line("sheet", i, s.name, s.nrows, s.ncols)
        for r in range(s.nrows):
            for c in range(s.row_len(r)):
                cell = s.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                value = repr(cell.value) if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE) else cell.value
                line("cell", i, r, c, cell.ctype, value)


if __name__ == "__main__":
    main()
