// A plan file with its team, settings and companion roadway files read into a document.
#include "planjson/SavedPlan.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "archive/file.h"
#include "common/HostFiles.h"
#include "dialogs/RoadwayImport.h"
#include "dialogs/SettingsFile.h"
#include "plan/EditorColumns.h"
#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"

namespace {

const char* StatusText(DataFileStatus status) {
    switch (status) {
        case DataFileStatus::cannotOpen:
            return "cannot be read";
        case DataFileStatus::otherMagic:
            return "is not of its kind";
        case DataFileStatus::badChecksum:
            return "fails its checksum";
        default:
            return "is damaged";
    }
}

// What stops `path` from being opened, for a message after its reader could not open it:
// "is not a regular file (a FIFO)", "cannot be read (Permission denied)"; empty when it
// opens now.
std::string OpenProblem(const std::string& path) {
    CFile file;
    if (file.Open(path, CFile::modeRead)) return "";
    const std::string why = file.GetOpenErrorText();
    return file.GetOpenError() == CFile::kNotRegular ? "is " + why : "cannot be read (" + why + ")";
}

std::string Problem(const char* what, const std::string& path, DataFileStatus status) {
    const std::string why = status == DataFileStatus::cannotOpen ? OpenProblem(path) : "";
    return std::string(what) + (why.empty() ? StatusText(status) : why);
}

// Bad values in a settings file that reads whole: NaN, infinities and values beyond the
// drawing settings dialog's ranges would be drawn as they are. Empty when all are sound.
std::string SettingsProblem(const CSettingsValues& v) {
    struct Range {
        const char* name;
        double value, low, high;
    };
    const Range ranges[] = {
        {"char_height", v.dCharHeight, 1.0, 20.0},
        {"row_spacing", v.dRowSpacing, 1.0, 50.0},
        {"day_length", v.dDayLength, 0.1, 10.0},
        {"year", static_cast<double>(v.nYear), 2006, 3006},
        {"end_month", static_cast<double>(v.nEndMonth), 1, 12},
        {"start_month", static_cast<double>(v.nStartMonth), 1, 12},
        {"start_day", static_cast<double>(v.nStartDay), 1, 31},
        {"name_char_height", v.dNameCharHeight, -HUGE_VAL, HUGE_VAL},
    };
    for (const Range& r : ranges) {
        if (r.value >= r.low && r.value <= r.high && std::isfinite(r.value)) continue;
        char text[96];
        if (std::isinf(r.low))
            std::snprintf(text, sizeof text, "%s %.10g is not a finite number", r.name, r.value);
        else
            std::snprintf(text, sizeof text, "%s %.10g is outside %g to %g", r.name, r.value, r.low,
                          r.high);
        return std::string("the settings file's ") + text;
    }
    return "";
}

// Column 1 of a list content file's rows.
std::vector<std::string> Names(const CListContent& list) {
    std::vector<std::string> names;
    for (const CListContent::Row& row : list.aRows)
        names.push_back(row.aTexts.size() > 1 ? row.aTexts[1] : std::string());
    return names;
}

}  // namespace

bool ReadSavedPlan(const std::string& path, CChartTracerDoc* pDoc, std::string* pError) {
    CChartTracerDoc& doc = *pDoc;
    doc.ClearRows();
    CPlanFileContent plan;
    const PlanFileStatus status = ReadPlanFile(path, &plan);
    if (status != PlanFileStatus::ok) {
        *pError = Problem("the plan file ", path, status);
        return false;
    }
    if (plan.nColumnCount != kEditorColumns) {
        *pError = "the plan file has " + std::to_string(plan.nColumnCount) +
                  " columns, the plan editor's layout " + std::to_string(kEditorColumns);
        return false;
    }
    SetEditorColumns(doc);
    for (const CPlanFileContent::Row& row : plan.aRows) {
        auto planRow = std::make_unique<CPlanRow>(static_cast<size_t>(kEditorColumns));
        int32_t segment = 0;
        for (int c = 0; c < kEditorColumns; ++c) {
            const CPlanFileContent::Cell& cell = row.aCells[static_cast<size_t>(c)];
            if (c == plan.nCheckColumn)
                segment = cell.bTicked ? 1 : 0;
            else if (c != kColSegment)
                (*planRow)[static_cast<size_t>(c)] = cell.strText;
        }
        doc.m_aRows.push_back(std::move(planRow));
        doc.m_aSegment.push_back(segment);
    }

    CListContent teams;
    const std::string teamPath = TeamFilePath();
    const ListFileStatus teamStatus = ReadListContentFile(teamPath, &teams);
    if (teamStatus != ListFileStatus::ok) {
        *pError = Problem("the team file ", teamPath, teamStatus);
        return false;
    }
    doc.m_aTeams = Names(teams);
    doc.m_nTeamCount = static_cast<int>(doc.m_aTeams.size());

    CListContent roadways;
    if (ReadListContentFile(CompanionPath(path), &roadways) == ListFileStatus::ok)
        doc.m_aRoadways = Names(roadways);

    // The settings as "开始绘制" puts them into the document.
    // A missing settings file gives the dialog's defaults; anything else there that cannot
    // be read is reported, never taken for a missing file.
    const std::string setPath = SettingsFilePath();
    CSettingsValues v;
    if (ReadSettingsFile(setPath, &v) == SettingsFileStatus::cannotOpen) {
        CFile file;
        if (!file.Open(setPath, CFile::modeRead) && file.GetOpenError() != ENOENT) {
            *pError = Problem("the settings file ", setPath, DataFileStatus::cannotOpen);
            return false;
        }
    }
    if (const std::string problem = SettingsProblem(v); !problem.empty()) {
        *pError = problem;
        return false;
    }
    const int days = CChartTracerDoc::DaysInMonth(v.nYear, v.nStartMonth);
    if (v.nStartDay < 1 || v.nStartDay > days) {
        *pError = "the settings' start day " + std::to_string(v.nStartDay) +
                  " is not a day of month " + std::to_string(v.nStartMonth);
        return false;
    }
    int months = v.nEndMonth - v.nStartMonth;
    if (months <= 0) months += 12;
    doc.m_bRemarkColumn = v.bRemarkColumn;
    doc.m_bRemarkRow = v.bRemarkRow;
    doc.m_dCharHeight = v.dCharHeight;
    doc.m_dNameCharHeight = v.dNameCharHeight;
    doc.m_dRowSpacing = v.dRowSpacing;
    doc.m_dDayLength = v.dDayLength;
    doc.m_nStartMonth = v.nStartMonth;
    doc.m_nMonthCount = months + 1;
    doc.m_nYear = v.nYear;
    doc.m_nStartDay = v.nStartDay;
    doc.m_aTeamStartMonth.assign(doc.m_aTeams.size(), static_cast<uint32_t>(v.nStartMonth));
    doc.m_aTeamStartDay.assign(doc.m_aTeams.size(), static_cast<uint32_t>(v.nStartDay));
    return true;
}
