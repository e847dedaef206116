// A plan file with its team, settings and companion roadway files read into a document.
#include "SavedPlan.h"

#include "common/HostFiles.h"
#include "dialogs/SettingsFile.h"
#include "plan/EditorColumns.h"
#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"
#include "plan/RoadwayImport.h"

namespace {

// Fills a plan document from files on disk in a fixed order: the plan's rows, the team names, the
// optional roadway names, then the drawing settings. Each stage writes straight into the document,
// so a failure in a later stage returns false with a message and leaves in place what earlier
// stages stored. The settings come last because the per-team start dates are sized by the team
// list. The plan and team messages share one wording of the read status, and teams and roadways
// take their names from the same column.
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

// Column 1 of a list content file's rows.
std::vector<std::string> Names(const CListContent& list) {
    std::vector<std::string> names;
    // A row with fewer than two texts still gives an empty name, so a name's index stays its row's
    // index.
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
        *pError = std::string("the plan file ") + StatusText(status);
        return false;
    }
    // Must come before the rows are copied, because the cell loop below indexes kEditorColumns
    // cells in each row.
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
            // The check column gives the row's segment, 1 or 0, and its text is not copied. Any
            // text in kColSegment is left out as well, since the segment is held in m_aSegment.
            if (c == plan.nCheckColumn)
                segment = cell.bTicked ? 1 : 0;
            else if (c != kColSegment)
                (*planRow)[static_cast<size_t>(c)] = cell.strText;
        }
        doc.m_aRows.push_back(std::move(planRow));
        // Pushed once for each row, so the two vectors grow in step.
        doc.m_aSegment.push_back(segment);
    }

    CListContent teams;
    const ListFileStatus teamStatus = ReadListContentFile(HostFilePath("/TracerGroup.dat"), &teams);
    if (teamStatus != ListFileStatus::ok) {
        *pError = std::string("the team file ") + StatusText(teamStatus);
        return false;
    }
    doc.m_aTeams = Names(teams);
    doc.m_nTeamCount = static_cast<int>(doc.m_aTeams.size());

    CListContent roadways;
    // A companion file that cannot be read is no failure; the document just gets no names from it.
    if (ReadListContentFile(CompanionPath(path), &roadways) == ListFileStatus::ok)
        doc.m_aRoadways = Names(roadways);

    // The settings as "开始绘制" puts them into the document.
    CSettingsValues v;
    ReadSettingsFile(HostFilePath("/TracerSet.cfg"), &v);
    const int days = CChartTracerDoc::DaysInMonth(v.nYear, v.nStartMonth);
    if (v.nStartDay < 1 || v.nStartDay > days) {
        *pError = "the settings' start day " + std::to_string(v.nStartDay) +
                  " is not a day of month " + std::to_string(v.nStartMonth);
        return false;
    }
    // An end month not after the start month lies in the next year: 11 to 2 gives -9, then 3, and
    // 4 months are stored, counting both ends. Equal months give 0, then 12, so 13 are stored.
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
    // Every team begins at the settings' start date. Both vectors are sized by m_aTeams, so this
    // has to follow the reading of the teams.
    doc.m_aTeamStartMonth.assign(doc.m_aTeams.size(), static_cast<uint32_t>(v.nStartMonth));
    doc.m_aTeamStartDay.assign(doc.m_aTeams.size(), static_cast<uint32_t>(v.nStartDay));
    return true;
}
