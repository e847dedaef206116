// The schedule written in the format a file's name asks: CSV, JSON or XLSX.
#pragma once

#include <string>

#include "schedule/Schedule.h"

// Makes a workbook of the schedule: its bytes, or false with a message.
using ScheduleXlsxMaker = bool (*)(const Schedule& schedule, std::string* pBytes,
                                   std::string* pError);
// The spreadsheet library beside the program and its one entry, a ScheduleXlsxMaker.
inline constexpr const char* kScheduleXlsxLibraryName = "libjxtp_xlsx.so";
inline constexpr const char* kScheduleXlsxEntryName = "JxtpScheduleXlsx";
// Hands over the maker of a program that links it in; without one, the first workbook loads
// the spreadsheet library.
void SetScheduleXlsxMaker(ScheduleXlsxMaker maker);

// The format of an output path: "csv", "json", "xlsx" (any letter case), or "" for another
// extension.
std::string ScheduleFormat(const std::string& path);
// The schedule's bytes in a format ("csv", "json", "xlsx"); false with a message when the
// workbook cannot be made.
bool ScheduleBytes(const Schedule& schedule, const std::string& format, std::string* pBytes,
                   std::string* pError);
// Writes the schedule to `path` in the format its extension names, or to standard output
// for "-" as CSV, through the host's output writer. False with a message on standard error
// naming the program.
bool WriteScheduleFile(const char* program, const std::string& path, const Schedule& schedule);
