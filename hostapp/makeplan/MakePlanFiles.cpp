// make-plan's files: read, check, then write the team file (when teams are added), the plan
// file and its companion, each through the safe writer.
#include "makeplan/MakePlanFiles.h"

#include <filesystem>
#include <system_error>

#include "makeplan/MakePlan.h"
#include "archive/file.h"
#include "common/SafeFile.h"
#include "dialogs/RoadwayImport.h"
#include "text/gbk.h"

namespace {

// Gives the writer's detail as " (detail)", or nothing when there is none, so callers can append
// it straight to their message.
std::string Problem() {
    return SafeFileProblem().empty() ? "" : " (" + SafeFileProblem() + ")";
}

// Each text finishes the sentence "the team file X ...". The caller asks only after a status other
// than ok, so the default covers just the remaining failures.
const char* ListStatusText(DataFileStatus status) {
    switch (status) {
        case DataFileStatus::cannotOpen:
            return "cannot be read";
        case DataFileStatus::otherMagic:
            return "is not a team file";
        case DataFileStatus::badChecksum:
            return "fails its checksum";
        default:
            return "is damaged";
    }
}

}  // namespace

// Every status 2 return comes before the first write, so refused input changes no file. Status 1
// means a write failed; files written earlier in the call stay.
CMakePlanOutcome MakePlanFiles(const std::string& bytes, const std::string& strTeamFile,
                               const std::string& strOut, bool bAddTeams) {
    CMakePlanOutcome outcome;
    // Fills the shared outcome and returns a copy, so fields set before the failure, such as
    // strCompanion, still reach the caller.
    auto fail = [&](int status, const std::string& error) {
        outcome.nStatus = status;
        outcome.strError = error;
        return outcome;
    };
    CPlanInput input;
    std::string error;
    if (!ReadPlanInput(bytes, &input, &error)) return fail(2, error);

    outcome.strCompanion = CompanionPath(strOut);
    std::error_code ec;
    // Equal text is caught even when neither file exists yet; equivalent() catches two spellings
    // or links of one existing file. An error from it counts as different files.
    if (strOut == outcome.strCompanion ||
        (std::filesystem::equivalent(strOut, outcome.strCompanion, ec) && !ec))
        return fail(2, strOut + ": the plan file would be its own companion roadway file (.lub)");

    CListContent teams;
    const bool teamFile = CFile::Exists(strTeamFile);
    if (teamFile) {
        const DataFileStatus status = ReadListContentFile(strTeamFile, &teams);
        if (status != DataFileStatus::ok)
            return fail(2, "the team file " + strTeamFile + " " + ListStatusText(status));
    }
    std::vector<std::string> names;
    // The name is the second cell. A shorter row gives an empty name, which matches nothing
    // because MissingTeams skips empty teams.
    for (const CListContent::Row& row : teams.aRows)
        names.push_back(row.aTexts.size() > 1 ? row.aTexts[1] : std::string());
    const std::vector<std::string> missing = MissingTeams(input, names);
    if (!missing.empty() && !bAddTeams) {
        std::string list;
        for (const std::string& team : missing)
            list += (list.empty() ? "\"" : ", \"") + GbkToUtf8Lossy(team) + "\"";
        return fail(2, "the team file " + strTeamFile + (teamFile ? " lacks " : " is missing: ") +
                           (missing.size() == 1 ? "the team " : "the teams ") + list +
                           " of the plan's rows (--add-teams adds them)");
    }
    if (!missing.empty()) {
        // A new team file has the columns the team dialog gives one it starts without.
        if (!teamFile) teams.aColumns = {{2, 69, "序号"}, {2, 259, "队组名称"}};
        for (const std::string& team : missing) {
            CListContent::Row row;
            // At least two cells, whatever the column count, so the two assignments below stay in
            // range.
            row.aTexts.resize(std::max<size_t>(teams.aColumns.size(), 2));
            // Counted before the row is added: after three rows the new one is "4".
            row.aTexts[0] = std::to_string(teams.aRows.size() + 1);
            row.aTexts[1] = team;
            teams.aRows.push_back(std::move(row));
        }
        if (!WriteListContentFile(strTeamFile, teams))
            return fail(1, strTeamFile + ": cannot write the file" + Problem());
        // Set only once the team file is written, so a later plan failure still reports the teams
        // added.
        outcome.aAddedTeams = missing;
    }

    CPlanFileContent plan;
    CListContent roadways;
    // The count includes teams just added: five in the file plus two missing gives 7.
    MakePlanContents(input, static_cast<int>(teams.aRows.size()), &plan, &roadways);
    if (!WritePlanFile(strOut, plan))
        return fail(1, strOut + ": cannot write the file" + Problem());
    if (!WriteListContentFile(outcome.strCompanion, roadways))
        return fail(1, outcome.strCompanion + ": cannot write the file" + Problem());
    return outcome;
}
