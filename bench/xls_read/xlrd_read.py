"""Times python3-xlrd reading a workbook: prints the best seconds of REPEAT runs of
open_workbook (the import of xlrd not counted), without and with formatting_info.
Usage: xlrd_read.py FILE REPEAT"""
import sys
import time

import xlrd


def best(path, repeat, formatting):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        book = xlrd.open_workbook(path, formatting_info=formatting)
        book.sheet_by_index(0).cell_value(1, 0)
        times.append(time.perf_counter() - start)
    return min(times)


if __name__ == "__main__":
    path, repeat = sys.argv[1], int(sys.argv[2])
    print("%.6f %.6f" % (best(path, repeat, False), best(path, repeat, True)))
