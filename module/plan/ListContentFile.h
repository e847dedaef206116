// The list content file: the file format of the editable list (team file, roadway files
// and a plan's companion roadway file), written and read through the checksummed archive.
//
//   string   magic "ListCtrl - StoreObject - ChartTracer"
//   uint32   checksum (the sum of every other byte of the file)
//   records  per column, by column index: format (int32: 0 left, 1 right, 2 centred),
//            width in pixels (int32), title (string)
//   int32    -1, the end of the column records
//   int32    number of rows
//   records  per row: one string per column, column 0 first, then the item data (uint32)
//
// Reading is all or nothing: the file is read into a staging value that replaces the
// caller's only when the whole file has been read and checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/DataFileReport.h"
#include "toolkit/types.h"

extern const char* const kListContentMagic;

struct CListContent {
    struct Column {
        int32_t nFormat = 0;
        int32_t nWidth = 0;
        std::string strTitle;
    };
    struct Row {
        std::vector<std::string> aTexts;  // one per column
        uint32_t nData = 0;
    };
    std::vector<Column> aColumns;
    std::vector<Row> aRows;
};

// ok, cannotOpen (missing or unreadable), otherMagic (another first string: not a list
// content file), badChecksum (the stored checksum does not match the bytes, or the file
// ends inside it), malformed (passes its checksum, but a count, a length or a record runs
// past the end, or the column records never end with -1).
using ListFileStatus = DataFileStatus;

// Reads the file at `path`. On ok, *pContent is replaced; otherwise it is left untouched.
ListFileStatus ReadListContentFile(const std::string& path, CListContent* pContent);

// Reads as far as the file allows, for showing damaged files: *pContent receives what could
// be read (also past a checksum mismatch; a row cut short keeps the texts read), *pReport
// the status, the magic, both checksums and what is wrong. Returns the status, which is
// that of ReadListContentFile.
ListFileStatus ReadListContentFileReport(const std::string& path, CListContent* pContent,
                                         CDataFileReport* pReport);

// Writes the content to `path` through the safe writer (a temporary file beside it renamed
// over the target once whole). Column titles are cut to 259 bytes, at a character boundary of
// the GBK text; each row is written with as many texts as there are columns (missing ones
// empty). FALSE when the file cannot be written (a read-only target included); the
// previous file is then unchanged.
BOOL WriteListContentFile(const std::string& path, const CListContent& content);
