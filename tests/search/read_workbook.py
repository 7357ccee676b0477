"""Prints a workbook as openpyxl reads it, for the data tool's tests.

Line 1: the frozen cell; line 2: each column's width; then one line per row,
each cell as s:TEXT or n:NUMBER (empty for no cell), tab-separated.
"""
import sys

import openpyxl
from openpyxl.utils import get_column_letter

sheet = openpyxl.load_workbook(sys.argv[1]).active
print("frozen\t%s" % sheet.freeze_panes)
print("widths\t" + "\t".join("%g" % sheet.column_dimensions[get_column_letter(c)].width
                             for c in range(1, sheet.max_column + 1)))


def shown(cell):
    if cell.value is None:
        return ""
    if cell.data_type == "n":
        value = cell.value
        return "n:%d" % value if float(value).is_integer() else "n:%r" % value
    return "%s:%s" % (cell.data_type, cell.value)


for row in sheet.iter_rows():
    sys.stdout.buffer.write(("\t".join(shown(cell) for cell in row) + "\n").encode("utf-8"))
