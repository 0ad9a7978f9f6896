#!/usr/bin/env python3
"""Reads an .xlsx back for the export tests and prints what a spreadsheet program would see, as JSON.

read_xlsx.py FILE          every cell with its value, type, number format and boldness
read_xlsx.py FILE --rows   (long files) the number of rows, and the first and last data rows
"""
import datetime
import json
import sys

import openpyxl


def value(v):
    if isinstance(v, (datetime.datetime, datetime.date)):
        return v.isoformat()
    return v


def cell_info(c):
    if isinstance(c, openpyxl.cell.cell.MergedCell):
        return {"v": None, "t": "merged", "f": "", "b": False}
    kind = "date" if c.is_date else {"s": "text", "n": "number"}.get(c.data_type, c.data_type)
    if c.value is None:
        kind = "empty"
    return {"v": value(c.value), "t": kind, "f": c.number_format, "b": bool(c.font and c.font.b)}


def full(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    return {
        "sheets": wb.sheetnames,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "rows": [[cell_info(c) for c in row] for row in ws.iter_rows(min_row=1, max_row=ws.max_row,
                                                                       max_col=ws.max_column)],
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
    }


def trimmed(row):
    row = [value(v) for v in row]
    while row and row[-1] is None:
        row.pop()
    return row


def rows(path):
    wb = openpyxl.load_workbook(path, read_only=True)
    ws = wb.worksheets[0]
    count, first, last = 0, None, None
    for row in ws.iter_rows(min_row=6, values_only=True):
        count += 1
        if first is None:
            first = trimmed(row)
        last = trimmed(row)
    return {"sheets": wb.sheetnames, "dataRows": count, "first": first, "last": last}


if __name__ == "__main__":
    out = rows(sys.argv[1]) if "--rows" in sys.argv[2:] else full(sys.argv[1])
    json.dump(out, sys.stdout)
