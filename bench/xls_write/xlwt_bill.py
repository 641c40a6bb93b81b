"""The benchmark's bill-like sheet written with python3-xlwt (the same cells and formats as
BillData.h). Prints: seconds peak_kb file_bytes. Usage: xlwt_bill.py OUT ROWS"""
import os
import resource
import sys
import time

import xlwt

WORDS = ["철근콘크리트", "거푸집", "레미콘", "터파기", "되메우기", "잡석깔기", "방수", "미장", "도장", "타일", "배관", "전기",
         "조적", "창호", "유리", "포장"]
UNITS = ["m3", "m2", "톤", "개", "식", "M", "kg", "EA"]
HEADS = ["공종코드", "순번", "번호", "공종명", "규격", "단위", "수량", "재료비단가", "노무비단가", "경비단가", "합계단가", "재료비",
         "노무비", "경비", "합 계", "비고", "세부공종구분", "심사공종", "코드", "원설계코드"]
COLUMN_FORMAT = [3, 3, 3, 3, 3, 3, 7, 10, 10, 10, 5, 6, 6, 6, 6, 2, 2, 2, 2, 2]
TEXT = 'General;-General;"";@'
PALETTE = [(True, 22, 2, 1, TEXT), (False, None, 2, 1, TEXT), (False, None, 0, 1, TEXT),
           (False, None, 0, 1, '#,##0.###;-#,##0.###;"";@'), (False, None, 0, 1, '#,##0.#;-#,##0.#;"";@'),
           (False, None, 0, 1, '#,###;-#,###;"";@'), (False, None, 0, 1, '#,##0.####;-#,##0.####;"";@'),
           (False, None, 3, 2, None), (False, 43, 0, 1, '#,###;-#,###;"";@'),
           (False, 43, 0, 1, '#,##0.#;-#,##0.#;"";@'), (False, 43, 0, 1, '#,##0.#######;-#,##0.#######;"";@'),
           (False, None, 0, 1, '#,##0.#######;-#,##0.#######;"";@')]


def style(bold, fill, horiz, vert, mask):
    s = xlwt.XFStyle()
    s.font = xlwt.Font()
    s.font.height = 180
    s.font.bold = bold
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


def text_cell(r, c):
    if c == 0: return "A%06d" % r
    if c == 1: return str(r)
    if c == 2: return "%d.%d" % (r // 100, r % 100)
    if c == 3: return "%s %s 공사" % (WORDS[r % 16], WORDS[(r // 16) % 16])
    if c == 4: return "규격 %dx%d" % (r % 37, r % 53)
    if c == 5: return UNITS[r % 8]
    if c == 15: return "비고" if r % 3 == 0 else ""
    if c == 16: return "세부%d" % (r % 11)
    if c == 17: return "심사%d" % (r % 7)
    if c == 18: return "C%d" % (r % 997)
    return "원설계 %d" % (r % 13)


def number_cell(r, c):
    quantity = (r % 1000) * 0.125
    material = float((r * 37) % 100000)
    labour = ((r * 53) % 100000) / 10.0
    expense = ((r * 71) % 100000) * 1.01
    return {6: quantity, 7: material, 8: labour, 9: expense, 10: material + labour + expense,
            11: quantity * material, 12: quantity * labour, 13: quantity * expense}.get(
                c, quantity * (material + labour + expense))


def main():
    out, rows = sys.argv[1], int(sys.argv[2])
    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    styles = [style(*p) for p in PALETTE]
    sheet = book.add_sheet("Sheet 1")
    for c, head in enumerate(HEADS):
        sheet.write(0, c, head, styles[0])
    for r in range(1, rows + 1):
        for c in range(20):
            st = styles[COLUMN_FORMAT[c] - 1]
            if 6 <= c <= 14:
                sheet.write(r, c, number_cell(r, c), st)
            else:
                sheet.write(r, c, text_cell(r, c), st)
    book.save(out)
    seconds = time.perf_counter() - start
    peak_kb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(seconds, peak_kb, os.path.getsize(out))


if __name__ == "__main__":
    main()
