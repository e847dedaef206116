// CSV records (RFC 4180) with the line each field begins on, read with libcsv: fields
// separated by commas, records by CRLF, LF or CR; a field in double quotes may hold commas,
// line breaks and doubled quotes. Spaces and tabs around a field are dropped (those inside
// quotes kept), so that blanks before an opening quote are no fault. A UTF-8 byte-order mark
// at the start is skipped. Empty lines give no record.
#pragma once

#include <string>
#include <vector>

struct CsvField {
    std::string text;
    int line = 0;  // the line the field begins on, from 1
};

struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 0;  // the line the record begins on
};

// Splits the bytes into records. False at the first fault, with *pLine its line and
// *pError what is wrong: a quote inside a field that is not quoted, text after a closing
// quote, or a quoted field that is never closed (its first line).
bool ReadCsvRecords(const std::string& bytes, std::vector<CsvRecord>* pRecords, int* pLine,
                    std::string* pError);
