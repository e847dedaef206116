// The settings file "TracerSet.cfg" of the drawing settings dialog: its values as a plain
// struct, and the file read and written in the typed archive without checksum, 84 bytes:
//
//   string "ChartTracer - Set - 1.0", double char height, double row spacing, int32 period,
//   double day length, int32 year, int32 end month, int32 start month, int32 start day,
//   double name char height, int32 remarks column, int32 remarks row
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/types.h"

inline constexpr char kSettingsMagic[] = "ChartTracer - Set - 1.0";
// The start of the message shown when "开始绘制" cannot save the settings; the path follows.
inline constexpr char kSettingsNotSavedText[] = "无法保存绘图设置：";
constexpr int kSettingsValueCount = 11;
constexpr int64_t kSettingsFileSize = 84;

// The values in file order, with the dialog's defaults.
struct CSettingsValues {
    double dCharHeight = 5.0;
    double dRowSpacing = 6.0;
    int32_t nPeriod = 2;
    double dDayLength = 1.0;
    int32_t nYear = 2006;
    int32_t nEndMonth = 12;
    int32_t nStartMonth = 1;
    int32_t nStartDay = 1;
    double dNameCharHeight = 5.0;
    int32_t bRemarkColumn = 1;
    int32_t bRemarkRow = 1;
};

enum class SettingsFileStatus {
    ok,          // the magic and all eleven values
    cannotOpen,  // missing or unreadable
    otherMagic,  // another first string (or none): nothing is taken
    shortFile,   // the magic, then the file ends before the last value
};

// Reads the file into *pValues. The values are taken only after the exact magic, each one
// only when it was read whole, so a file that ends early gives the values before its end
// and leaves the others as they were. *pRead (when given) receives how many were taken,
// *pMagic the first string as far as it could be read.
SettingsFileStatus ReadSettingsFile(const std::string& path, CSettingsValues* pValues,
                                    int* pRead = nullptr, std::string* pMagic = nullptr);

// TRUE when something is at `path` that the settings cannot be read from: not a regular
// file (a folder, a device), a file that cannot be opened (no permission), or one whose
// reading meets an error before its end. FALSE when nothing is there, and for a file that
// reads to its end, whatever it holds.
BOOL SettingsFileUnreadable(const std::string& path);

// Writes the file through the safe writer. FALSE when it cannot be written; the previous
// file is then unchanged.
BOOL WriteSettingsFile(const std::string& path, const CSettingsValues& values);
