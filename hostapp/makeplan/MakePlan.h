// make-plan: a plan file (".lup") and its companion roadway file (".lub") made from a plan in
// JSON (the schema of PlanJson.h) or from a spreadsheet's CSV of the plan's rows, byte for
// byte as the plan editor saves them when a planner types the same rows in the same order
// into a new plan, after loading a roadway file that holds each distinct work name once with
// the quantity, lithology and slope of the first row that names it. The editor's own rules
// (dialogs/PlanEditorRules.h) and plan file writer make the bytes.
//
// The CSV: a header line naming its columns in any order, each by its Chinese or English
// name (English in any case, blanks around a name dropped): 组别/team, 工程名称/name,
// 工程量/quantity, 岩性/lithology, 坡度/slope, 进度/advance, 工期/duration, 分段/segment,
// 平行工程/parallel ("工 程 名 称" as the editor's header has it too); only the name column must
// be there, other columns are ignored. UTF-8 (with
// or without a byte order mark) or GBK, told apart by content, RFC 4180 quoting, blank lines
// skipped, as make-roadways reads its CSV. 分段 is empty, 0, 否 or false for no and 1, 是 or
// true for yes.
//
// What a row must hold: a work name; a quantity that is empty or a decimal number; an
// advance and a duration that are empty or whole numbers (digits only, as the editor's
// number cells take them); a parallel work that is empty, "无", or the name of a work of
// another row of the same team that is not in segments; texts that GBK can hold. A work
// named by several rows is in segments: its boxes are ticked, and all but the first greyed
// and locked, as the editor's rule sets them, whatever their 分段 fields say. An empty
// duration is worked out from the advance as the editor does, from the row's quantity. A row
// without a quantity takes the roadway's, that of the first row naming the work; the
// lithology and slope of every row are the roadway's (the editor's cells for them are
// read-only), whatever later rows of the work say.
#pragma once

#include <string>
#include <vector>

#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"

// The fields of a plan row that make-plan reads, in the CSV's column names' order.
enum EPlanField : int {
    kPlanTeam,
    kPlanName,
    kPlanQuantity,
    kPlanLithology,
    kPlanSlope,
    kPlanAdvance,
    kPlanDuration,
    kPlanSegment,
    kPlanParallel,
    kPlanFieldCount,
};

// One row as read, texts in GBK; aWhere names each field's place for messages
// ("line 4, column 3 (工程量)" or "rows[3].quantity"), in UTF-8.
struct CPlanInputRow {
    std::string aText[kPlanFieldCount];  // kPlanSegment's text is unused
    bool bSegment = false;
    std::string aWhere[kPlanFieldCount];
};

struct CPlanInput {
    std::vector<CPlanInputRow> aRows;
    // The teams the plan names for its rows' teams to come from, in its order; empty texts
    // dropped. A CSV's are its rows' teams in order of first use.
    std::vector<std::string> aTeams;
};

// Reads a plan in JSON (the text begins with "{" after blanks and a byte order mark) or a
// plan CSV. False with one message in *pError (UTF-8) naming the line and column, or the
// field, of the first fault: besides the checks above, a JSON row whose team is not among
// the plan's "teams".
bool ReadPlanInput(const std::string& bytes, CPlanInput* pInput, std::string* pError);

// True when the text reads as a plan CSV rather than a roadway CSV: its header names a column
// that only a plan has (team, advance, duration, segment or parallel).
bool LooksLikePlanCsv(const std::string& bytes);

// True when the text is a JSON object with "teams", as a plan in JSON has.
bool LooksLikePlanJson(const std::string& bytes);

// The teams of the plan's rows that are not among the team names, each once, in the plan's
// order.
std::vector<std::string> MissingTeams(const CPlanInput& input,
                                      const std::vector<std::string>& aTeamNames);

// The plan file and companion roadway list of the plan, as the editor saves them with
// nTeamCount teams in its team file. The input must have been read by ReadPlanInput.
void MakePlanContents(const CPlanInput& input, int nTeamCount, CPlanFileContent* pPlan,
                      CListContent* pRoadways);
