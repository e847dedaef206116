// jxtp-host make-roadways: a roadway file (a list content file) made from a spreadsheet's
// CSV export (RFC 4180), in UTF-8 (with or without a byte order mark) or GBK, told apart by
// content: bytes that are not UTF-8 but are whole GBK are GBK.
//
// The first line that is not blank is the header. It names the columns in any order:
// 名称 or name, 工程量 or quantity, 岩性 or lithology, 坡度 or slope (blanks around a header
// name are dropped, the English names are matched in any case); other columns are ignored,
// and only the name column must be there. Every following line that is not blank (all its
// fields blanks or empty) is a roadway.
//
// Values: blanks around them are dropped; the name must not be empty and must not repeat an
// earlier row's; the quantity is empty or a decimal number of metres (digits with an
// optional fraction: "350", "420.5", ".5"; no sign, no exponent); every value must be text
// that GBK can hold. A row may have fewer fields than the header (the missing ones are
// empty); fields beyond the header's must be empty.
//
// The file's columns: 0 "序号" (centred, 40 px; the rows numbered 1, 2, ...), 1 "名称" (left,
// 160 px), 2 "工程量" (right, 70 px), 3 "岩性" (centred, 60 px), 4 "坡度" (centred, 60 px);
// every row's item data is 0. The titles are header names, so the rows that inspect --csv
// prints read back into the same file.
#pragma once

#include <string>
#include <vector>

#include "csv/CsvRecords.h"
#include "plan/ListContentFile.h"

// The roadway list of the CSV bytes. False at the first fault, with *pError one line (UTF-8)
// naming the line and, for a value, the column: "line 4, column 3 (工程量): ...".
bool RoadwaysFromCsv(const std::string& bytes, CListContent* pContent, std::string* pError);

// The columns of the roadway files made from a CSV, as listed above.
std::vector<CListContent::Column> RoadwayFileColumns();

// Pieces of the CSV reading that make-plan shares: blanks around a value dropped, a decimal
// quantity ("350", "420.5", ".5"), and why a UTF-8 text has no GBK form.
std::string TrimCsvValue(const std::string& value);
bool IsDecimalQuantity(const std::string& value);
std::string WhyNotGbk(const std::string& utf8);
// True when every field of the record is blank.
bool IsBlankCsvRecord(const CsvRecord& record);
// The CSV bytes as records (UTF-8, or GBK converted, told apart by content), and in
// *pHeader the index of the header: the first record that is not blank. False with *pError
// "line N: ..." for text that is no CSV, or "line 1: no header line (the file holds no
// text)".
bool ReadCsvTable(const std::string& bytes, std::vector<CsvRecord>* pRecords, size_t* pHeader,
                  std::string* pError);
