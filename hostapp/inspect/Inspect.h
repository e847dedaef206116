// jxtp-host inspect: any data file of the command (settings file, list content file: team
// and roadway files, plan file) shown as JSON for people and tools. The kind comes from the
// file's magic; texts are turned from GBK into UTF-8 (bytes that are not GBK become
// U+FFFD). A damaged file is shown as far as it can be read, with "ok": false and an
// "error" saying what is wrong.
//
//   {"file", "kind": "settings" | "list" | "plan", "magic", "ok", "error" (when not ok),
//    "trailing_bytes" (when bytes follow the content),
//    "checksum": {"stored", "computed", "ok"}                    list and plan files
//    "values": {"char_height", "row_spacing", "period", "day_length", "year", "end_month",
//               "start_month", "start_day", "name_char_height", "remark_column",
//               "remark_row"}                                    settings, those read
//    "columns": [{"format", "width", "title"}], "rows": [{"texts", "data"}]         list
//    "team_count", "choices", "fixed_columns", "fixed_rows", "column_count", "header",
//    "check_column", "row_count",
//    "rows": [{"cells": [text or {"ticked", "active"}], "user_values"}]}            plan
#pragma once

#include <nlohmann/json_fwd.hpp>  // callers that read the JSON include json.hpp
#include <string>

// Describes the file at `path`. *pStatus: 0 ok, 1 damaged (shown as far as it could be
// read), 2 of no known kind or unreadable (the object then holds "file", "ok": false and
// "error" only).
nlohmann::ordered_json InspectDataFile(const std::string& path, int* pStatus);

// A list content file's rows as CSV (RFC 4180: a header line of the column titles, fields
// quoted when they hold a comma, a quote, CR or LF, lines ending in CRLF), UTF-8. *pStatus
// as for InspectDataFile; 2 also for a file of another kind. *pError says what is wrong
// when the status is not 0.
std::string InspectListCsv(const std::string& path, int* pStatus, std::string* pError);
