// The schedule as a spreadsheet (XLSX), written with libxlsxwriter: the rows on a sheet
// named after the plan, the rows left out on a second sheet; real date cells, a frozen bold
// header, columns as wide as their texts.
#pragma once

#include <string>

#include "schedule/Schedule.h"

// The workbook's bytes in *pBytes; false with a message when libxlsxwriter cannot make it.
bool ScheduleXlsx(const Schedule& schedule, std::string* pBytes, std::string* pError);

// The sheet name of a plan's name: the characters a sheet name may not hold ([]:*?/\)
// become '_', the name is cut to 31 characters and may neither begin nor end with an
// apostrophe; "计划" for a name left empty or one that is the second sheet's.
std::string ScheduleSheetName(const std::string& planName);
