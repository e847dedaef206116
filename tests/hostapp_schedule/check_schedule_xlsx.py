"""Reads a schedule's workbook back with openpyxl and compares it cell by cell with the
schedule's CSV: the sheets' names, the frozen bold headers, the texts and numbers, the dates
as date cells in the date format, the columns as wide as their texts.

usage: check_schedule_xlsx.py BOOK.xlsx SCHEDULE.csv SHEET-NAME
Prints each difference and ends with status 1 when there is one."""
import csv
import datetime
import sys
import unicodedata

import openpyxl

LEFT_OUT = "未画出的行"


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def main():
    book_path, csv_path, sheet_name = sys.argv[1:4]
    with open(csv_path, encoding="utf-8", newline="") as f:
        lines = list(csv.reader(f))
    blank = lines.index([])
    sections = [lines[:blank], lines[blank + 2:]]
    if lines[blank + 1] != [LEFT_OUT]:
        print("the CSV's second section is not titled", LEFT_OUT)
        return 1
    book = openpyxl.load_workbook(book_path)
    problems = []
    if book.sheetnames != [sheet_name, LEFT_OUT]:
        problems.append(f"sheets {book.sheetnames}, not {[sheet_name, LEFT_OUT]}")
    for sheet, rows, dates in zip(book.worksheets, sections, ({6, 7}, set())):
        where = sheet.title
        if sheet.freeze_panes != "A2":
            problems.append(f"{where}: frozen at {sheet.freeze_panes}, not below the header")
        if sheet.max_row != len(rows) or sheet.max_column != len(rows[0]):
            problems.append(f"{where}: {sheet.max_row}x{sheet.max_column} cells, "
                            f"not {len(rows)}x{len(rows[0])}")
        for r, row in enumerate(rows, start=1):
            for c, text in enumerate(row, start=1):
                cell = sheet.cell(row=r, column=c)
                at = f"{where}!{cell.coordinate}"
                value = cell.value
                if r == 1:
                    if value != text or not cell.font.b:
                        problems.append(f"{at}: header {value!r} (bold {cell.font.b}), not {text!r}")
                    continue
                if c - 1 in dates:
                    if not isinstance(value, datetime.datetime) or \
                            value.date().isoformat() != text or cell.number_format != "yyyy-mm-dd":
                        problems.append(f"{at}: {value!r} ({cell.number_format}), not the date {text}")
                elif text == "":
                    if value is not None:
                        problems.append(f"{at}: {value!r}, not empty")
                elif text.lstrip("-").isdigit() and c in (1, 4, 6):
                    if not isinstance(value, (int, float)) or value != int(text):
                        problems.append(f"{at}: {value!r}, not the number {text}")
                elif value != text:
                    problems.append(f"{at}: {value!r}, not {text!r}")
        for c in range(1, len(rows[0]) + 1):
            letter = openpyxl.utils.get_column_letter(c)
            need = max(width(row[c - 1]) for row in rows)
            have = sheet.column_dimensions[letter].width
            if have is None or have < need:
                problems.append(f"{where}: column {letter} is {have} wide, its texts need {need}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
