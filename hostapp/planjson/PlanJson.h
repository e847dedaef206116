// Plan files in JSON: a plan document described in UTF-8 JSON, read into a CChartTracerDoc
// as the plan editor and the drawing settings dialog would fill it. Texts become GBK.
//
//   {"scale": 0.0005,
//    "settings": {"year", "start_month", "month_count", "start_day", "char_height",
//                 "name_char_height", "row_spacing", "day_length", "remark_column",
//                 "remark_row"},
//    "teams": ["name", ...], "team_starts": [[month, day], ...], "roadways": ["name", ...],
//    "rows": [{"seq", "segment", "team", "name", "quantity", "lithology", "slope",
//              "advance", "duration", "parallel"}, ...]}
//
// "teams" is required, everything else is optional; without "rows" the plan is empty:
//  - scale: the map scale, a positive number; absent, the map keeps its own.
//  - settings: each value defaults to the drawing settings dialog's default (year 2006,
//    start month 1, 12 months, start day 1, text heights 5 and 5 mm, row spacing 6 mm,
//    day length 1 mm, both remarks on) and must lie in that dialog's range: year 2006 to
//    3006, start month 1 to 12, month count 2 to 13, start day 1 to 31, char_height 1 to
//    20, row_spacing 1 to 50, day_length 0.1 to 10; name_char_height is any number. The
//    integers must be JSON integers, the remarks booleans.
//  - team_starts: one [month, day] per team, month 1 to 12, day 1 to 31, also before the
//    period's start month and start day; absent, every team starts on those.
//  - roadways: the roadway names of the plan; absent, none.
//  - rows fill the plan editor's ten columns ("序号", "分段", "组别", "工 程 名 称",
//    "工程量", "岩性", "坡度", "进度", "工期", "平行工程"). "seq" defaults to the row's
//    1-based number, "segment" (a boolean) to false, "parallel" to "无", the others to "".
//    A text field may be given as a number: it is written as the grid holds it, "%d" for an
//    integer and "%.15g" otherwise.
// Team names may repeat and may be empty, as the team dialog leaves them. Unknown fields are
// errors. Hostile input is refused with a message, before it is parsed where it can be: a
// file above 256 MiB, nesting deeper than 64 levels, texts and lists beyond what the document
// can carry.
#pragma once

#include <cstdint>
#include <string>

#include "plan/ChartTracerDoc.h"
#include "planjson/InputBounds.h"

// What a plan may hold: the text or file size, the nesting of arrays and objects, the bytes
// of one text in GBK and the entries of one list. The defaults are what the document and its
// files can carry: a text's 32-bit length and a list's 32-bit count.
struct PlanJsonBounds {
    uint64_t bytes = kMaxInputBytes;
    const char* bytesText = kMaxInputText;
    int depth = kMaxJsonDepth;
    uint64_t textBytes = UINT32_MAX;
    uint64_t entries = INT32_MAX;
};

// Reads a plan from JSON text into *pDoc (cleared first) and, when the plan gives one, the
// scale into *pScale. On failure returns false with one message in *pError naming the field
// ("settings.char_height: 25 is outside 1 to 20"); *pDoc is then unspecified. A text beyond
// the bounds is refused before it is parsed.
bool ReadPlanJson(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                  std::string* pError, const PlanJsonBounds& bounds = {});

// The same from a file; a file that cannot be read, or is larger than the bound, is an error
// too.
bool ReadPlanJsonFile(const std::string& path, CChartTracerDoc* pDoc, double* pScale,
                      std::string* pError, const PlanJsonBounds& bounds = {});

// The document's plan part as plan JSON that ReadPlanJson reads back: "teams", "roadways"
// and "rows" (every field of each row from the document's column positions, "segment"
// from m_aSegment). The drawing settings and team starts are left out, so that the chart
// takes the defaults; the texts are written as UTF-8. Ends with a newline.
std::string WritePlanJson(const CChartTracerDoc& doc);
