// The readers of outside input behind one interface, for the table of hostile inputs.
#include "hostile/hostile_readers.h"

#include <cstdint>
#include <cstdio>

#include "csv/MakeRoadways.h"
#include "dialogs/SettingsFile.h"
#include "files/files_fixture.h"
#include "makeplan/MakePlan.h"
#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"
#include "planjson/PlanJson.h"
#include "planjson/PlanJsonReaders.h"
#include "scenario/ScenarioTokens.h"
#include "support/testsupport.h"

namespace {

// The name opens the outcome of a list or plan file, so the table's expected strings hold these
// spellings. There is no default case; a status without a case of its own ends as "?".
const char* StatusName(DataFileStatus status) {
    switch (status) {
        case DataFileStatus::ok:
            return "ok";
        case DataFileStatus::cannotOpen:
            return "cannotOpen";
        case DataFileStatus::otherMagic:
            return "otherMagic";
        case DataFileStatus::badChecksum:
            return "badChecksum";
        case DataFileStatus::malformed:
            return "malformed";
    }
    return "?";
}

// The separator goes before each text but the first, so {"a", "", "b"} gives "a||b". An empty list
// and a list of one empty text both give an empty string.
std::string Joined(const std::vector<std::string>& texts, const char* separator = "|") {
    std::string s;
    for (size_t i = 0; i < texts.size(); ++i) s += (i ? separator : "") + texts[i];
    return s;
}

// Columns' titles, formats and widths, then each row's texts and item data.
std::string ListSummary(const CListContent& c) {
    std::vector<std::string> titles, rows;
    for (const auto& column : c.aColumns)
        titles.push_back(column.strTitle + "/" + std::to_string(column.nFormat) + "/" +
                         std::to_string(column.nWidth));
    // The item data follows the joined texts after a '#': texts "a" and "b" with item data 7 give
    // "a|b#7".
    for (const auto& row : c.aRows)
        rows.push_back(Joined(row.aTexts) + "#" + std::to_string(row.nData));
    return "columns " + Joined(titles) + "; rows " + Joined(rows, ", ");
}

// A cell shows as its text, its two check values side by side and its user value: text "x", ticked
// 1, active 0 and user value 5 give "x/10/5". The check values are printed as stored, so a 2 stays
// visible here; Kept evens them out before a round trip is compared.
std::string PlanSummary(const CPlanFileContent& c) {
    std::vector<std::string> header, rows;
    for (const auto& item : c.aHeader) header.push_back(item.strText);
    for (const auto& row : c.aRows) {
        std::vector<std::string> cells;
        for (const auto& cell : row.aCells)
            cells.push_back(cell.strText + "/" + std::to_string(cell.bTicked) +
                            std::to_string(cell.bActive) + "/" + std::to_string(cell.nUserValue));
        rows.push_back(Joined(cells));
    }
    return "teams " + std::to_string(c.nTeamCount) + "; choices " + Joined(c.aChoices) +
           "; columns " + std::to_string(c.nFixedColumns) + "/" + std::to_string(c.nColumnCount) +
           "; header " + Joined(header) + "; check " + std::to_string(c.nCheckColumn) + "; rows " +
           Joined(rows, ", ");
}

// Reads with the all-or-nothing reader into a value holding a sentinel, and with the
// report reader for what is wrong; both must agree.
template <class Content, class Read, class Report>
std::string DataFileOutcome(const std::string& bytes, Content sentinel, Read read, Report report,
                            std::string (*summary)(const Content&)) {
    TempDir dir;
    const std::string path = dir.path() + "/file";
    WriteBytes(path, bytes);
    // The read starts from a copy of the sentinel, so that after a refusal the content can be held
    // against what was there before.
    Content content = sentinel;
    const DataFileStatus status = read(path, &content);
    Content reported;
    CDataFileReport r;
    const DataFileStatus reportedStatus = report(path, &reported, &r);
    std::string out = StatusName(status);
    // The report reader gives its status twice, as return value and in the report, and both have
    // to equal the plain reader's. The remark goes in before the ':' because ReaderFault looks for
    // " (" in that part.
    if (reportedStatus != status || r.status != status) out += " (the report differs)";
    if (status == DataFileStatus::ok) return out + ": " + summary(content);
    // The contents are compared through their summaries, so a change counts when it touches
    // something the summary prints. The sentinel therefore has to sit in a printed field.
    if (summary(content) != summary(sentinel)) out += " (the content changed)";
    return out + ": " + r.strError;
}

std::string SettingsOutcome(const std::string& bytes) {
    TempDir dir;
    const std::string path = dir.path() + "/TracerSet.cfg";
    WriteBytes(path, bytes);
    CSettingsValues values;
    values.nYear = 1234;  // a sentinel no file below holds
    // Starting at -1, a count that the reader never sets shows up in the outcome as "shortFile:
    // -1" and cannot pass for a count of 0.
    int read = -1;
    switch (ReadSettingsFile(path, &values, &read)) {
        case SettingsFileStatus::ok:
            return "ok";
        case SettingsFileStatus::cannotOpen:
            return "cannotOpen";
        case SettingsFileStatus::otherMagic:
            return values.nYear == 1234 ? "otherMagic" : "otherMagic (values taken)";
        case SettingsFileStatus::shortFile:
            return "shortFile: " + std::to_string(read);
    }
    return "?";
}

// The outcome shows the teams, roadways and row names, enough to recognise a plan in the table.
// The remaining fields are compared in PlanDocSummary.
std::string JsonOutcome(const std::string& bytes, const PlanJsonBounds& bounds) {
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    if (!ReadPlanJson(bytes, &doc, &scale, &error, bounds)) return "refused: " + error;
    std::vector<std::string> names;
    // at() checks the index: a name column of -1 becomes a huge size_t and throws, as does a row
    // too short for the column, where [] would read out of bounds.
    for (const auto& row : doc.m_aRows)
        names.push_back(row->at(static_cast<size_t>(doc.m_nColName)));
    return "ok: teams " + Joined(doc.m_aTeams) + "; roadways " + Joined(doc.m_aRoadways) +
           "; names " + Joined(names);
}

// Just the row texts appear in the outcome. Columns and item data of the imported list are covered
// by CsvRoundTripFault, which compares whole list summaries.
std::string CsvOutcome(const std::string& bytes) {
    CListContent content;
    std::string error;
    if (!RoadwaysFromCsv(bytes, &content, &error)) return "refused: " + error;
    std::vector<std::string> rows;
    for (const auto& row : content.aRows) rows.push_back(Joined(row.aTexts));
    return "ok: " + Joined(rows, ", ");
}

std::string PlanInputOutcome(const std::string& bytes) {
    CPlanInput input;
    std::string error;
    if (!ReadPlanInput(bytes, &input, &error)) return "refused: " + error;
    std::vector<std::string> rows;
    // The array of texts is copied into a vector because Joined takes one. The segment mark comes
    // after the last text, as in "a|b/segment".
    for (const CPlanInputRow& row : input.aRows)
        rows.push_back(Joined(std::vector<std::string>(std::begin(row.aText), std::end(row.aText))) +
                       (row.bSegment ? "/segment" : ""));
    return "ok: " + Joined(rows, ", ");
}

std::string ScenarioOutcome(const std::string& bytes) {
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ParseScenario(bytes, &lines, &error)) return "refused: " + error;
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::vector<std::string> tokens;
        for (const auto& t : line.tokens)
            tokens.push_back(t.quoted ? "\"" + t.text + "\"" : t.text);
        out.push_back(std::to_string(line.number) + " " + Joined(tokens, " "));
    }
    return "ok: " + Joined(out, ", ");
}

// Summaries that two contents share when a write and a read keep them: check boxes hold
// any nonzero value as ticked and are written as 1.
std::string Kept(const CListContent& c) { return ListSummary(c); }
// The content is taken by value, so setting the check values to 0 or 1 leaves the caller's content
// alone. A box read as 2 and read back as 1 then gives the same summary.
std::string Kept(CPlanFileContent c) {
    for (auto& row : c.aRows)
        for (auto& cell : row.aCells) {
            cell.bTicked = cell.bTicked != 0;
            cell.bActive = cell.bActive != 0;
        }
    return PlanSummary(c);
}
// The values are compared as raw bytes, so doubles must match bit for bit: a NaN equals the same
// NaN, and -0.0 differs from 0.0. Gathering the fields in two arrays first keeps padding bytes of
// the struct out of the comparison. A field missing from the arrays would go unchecked.
std::string Kept(const CSettingsValues& v) {
    const double d[] = {v.dCharHeight, v.dRowSpacing, v.dDayLength, v.dNameCharHeight};
    const int32_t n[] = {v.nPeriod,   v.nYear,         v.nEndMonth, v.nStartMonth,
                         v.nStartDay, v.bRemarkColumn, v.bRemarkRow};
    return std::string(reinterpret_cast<const char*>(d), sizeof d) +
           std::string(reinterpret_cast<const char*>(n), sizeof n);
}

// RoundTripFault takes a pointer to a reader with two parameters, and a function pointer carries
// no default arguments. This wrapper leaves out the count of what was read.
SettingsFileStatus ReadSettingsWhole(const std::string& path, CSettingsValues* pValues) {
    return ReadSettingsFile(path, pValues);
}

// Reads the bytes as a file; when they read whole, writes what was read. The written
// bytes must open the input (the input may go on past the last field the reader takes);
// where they do not, as when the checksum covers such trailing bytes or a check box holds
// 2, the written file must read back as what the input read as.
template <class Content, class Status>
std::string RoundTripFault(const std::string& bytes, Status (*read)(const std::string&, Content*),
                           BOOL (*write)(const std::string&, const Content&), Status ok) {
    TempDir dir;
    const std::string in = dir.path() + "/in", out = dir.path() + "/out";
    WriteBytes(in, bytes);
    Content content;
    // An empty string means no fault in all of these checks. Input that the reader refuses has
    // nothing to write back, so it passes here.
    if (read(in, &content) != ok) return "";
    if (!write(out, content)) return "read whole, it cannot be written";
    const std::string written = ReadBytes(out);
    // This asks whether the written bytes are a prefix of the input: 100 bytes written from a
    // 120-byte input pass if the first 100 agree. If more was written than the input holds,
    // compare() stops at the input's end and reports a difference, and the read-back below
    // decides.
    if (bytes.compare(0, written.size(), written) == 0) return "";
    Content again;
    if (read(out, &again) != ok || Kept(again) != Kept(content))
        return "read whole, it writes out other content";
    return "";
}

// Every field that plan JSON fills in the document, and the scale.
std::string PlanDocSummary(const CChartTracerDoc& d, double scale) {
    // %a prints a double exactly, in hexadecimal, so two scales that differ in the last bit give
    // different texts. The buffer has room for the longest line: five doubles of up to 24
    // characters, six ints of up to 11 and ten spaces make 196. Recount when adding a field, since
    // snprintf would cut the text and hide differences.
    char settings[256];
    std::snprintf(settings, sizeof settings, "%a %d %d %d %d %a %a %a %a %d %d", scale, d.m_nYear,
                  d.m_nStartMonth, d.m_nMonthCount, d.m_nStartDay, d.m_dCharHeight,
                  d.m_dNameCharHeight, d.m_dRowSpacing, d.m_dDayLength, d.m_bRemarkColumn,
                  d.m_bRemarkRow);
    std::vector<std::string> parts = {settings};
    for (int column :
         {d.m_nColTeam, d.m_nColSegment, d.m_nColName, d.m_nColQuantity, d.m_nColLithology,
          d.m_nColSlope, d.m_nColAdvance, d.m_nColDuration, d.m_nColParallel})
        parts.push_back(std::to_string(column));
    parts.push_back(std::to_string(d.m_nTeamCount));
    parts.push_back(Joined(d.m_aTeams));
    for (uint32_t month : d.m_aTeamStartMonth) parts.push_back(std::to_string(month));
    for (uint32_t day : d.m_aTeamStartDay) parts.push_back(std::to_string(day));
    parts.push_back(Joined(d.m_aRoadways));
    for (const auto& row : d.m_aRows) parts.push_back(Joined(*row));
    for (int32_t segment : d.m_aSegment) parts.push_back(std::to_string(segment));
    return Joined(parts, "; ");
}

// Plan JSON that the direct reader takes is the plan that the checking reader reads.
std::string DirectReadFault(const std::string& bytes, const PlanJsonBounds& bounds) {
    if (bytes.size() > bounds.bytes) return "";  // neither reader sees it
    CChartTracerDoc direct, checked;
    double directScale = 0, checkedScale = 0;
    std::string error;
    // A refusal by the direct reader is no fault, whatever the checking reader says. The check
    // runs one way: what the direct reader accepts, the checking reader must accept as the same
    // plan.
    if (!ReadPlanJsonDirect(bytes, &direct, &directScale, bounds)) return "";
    if (!ReadPlanJsonChecked(bytes, &checked, &checkedScale, &error, bounds))
        return "read directly, it is refused when checked: " + error;
    if (PlanDocSummary(direct, directScale) != PlanDocSummary(checked, checkedScale))
        return "read directly, it is another plan than when checked";
    return "";
}

// The limit is low enough for a short table entry to exceed it. The number and its text state the
// same limit and have to change together; the other bounds keep their defaults.
PlanJsonBounds SmallJsonBounds() {
    PlanJsonBounds bounds;
    bounds.bytes = 64;
    bounds.bytesText = "64 bytes";
    return bounds;
}

// Plan JSON that reads writes out as plan JSON that reads back as the same plan.
std::string JsonRoundTripFault(const std::string& bytes, const PlanJsonBounds& bounds) {
    CChartTracerDoc doc, again;
    double scale = 0;
    std::string error;
#ifdef JXTP_UTF8_LITERALS
    // The writer's fixed texts are GBK only under g++; the g++ builds check this.
    return "";
#endif
    if (!ReadPlanJson(bytes, &doc, &scale, &error, bounds)) return "";
    const std::string written = WritePlanJson(doc);
    // The written text is read with the default bounds, not the caller's, because it can be longer
    // than the input was.
    if (!ReadPlanJson(written, &again, &scale, &error)) return "written out, it is refused";
    // Both comparisons are needed. If the writer dropped a roadway, the second writing would drop
    // it too and equal the first; comparing the outcome with that of the input catches this. The
    // outcome in turn shows few fields, and comparing the two written texts covers the others that
    // the writer puts out.
    if (WritePlanJson(again) != written || JsonOutcome(written, {}) != JsonOutcome(bytes, bounds))
        return "written out, it reads as another plan";
    return "";
}

// The roadway list a CSV gives is saved as a roadway file that reads back as that list.
std::string CsvRoundTripFault(const std::string& bytes) {
    CListContent content, again;
    std::string error;
    if (!RoadwaysFromCsv(bytes, &content, &error)) return "";
    TempDir dir;
    const std::string path = dir.path() + "/roadways";
    if (!WriteListContentFile(path, content)) return "imported, it cannot be saved";
    // The summary takes in columns, row texts and item data, so a loss in any of them between
    // import and file counts as another list.
    if (ReadListContentFile(path, &again) != DataFileStatus::ok ||
        ListSummary(again) != ListSummary(content))
        return "imported, it saves as another list";
    return "";
}

std::string PlanInputRoundTripFault(const std::string& bytes) {
    CPlanInput input;
    std::string error;
    if (!ReadPlanInput(bytes, &input, &error)) return "";
    CPlanFileContent plan, planAgain;
    CListContent roadways, roadwaysAgain;
    // One input yields two files, the plan and its companion list of roadways. Both are written
    // before either is read back.
    MakePlanContents(input, 0, &plan, &roadways);
    TempDir dir;
    const std::string planPath = dir.path() + "/plan.lup", listPath = dir.path() + "/plan.lub";
    if (!WritePlanFile(planPath, plan) || !WriteListContentFile(listPath, roadways))
        return "read, its plan cannot be saved";
    // The row count is held against the input, not against the plan made from it, so a row lost
    // while making the plan is noticed as well as one lost in the file.
    if (ReadPlanFile(planPath, &planAgain) != DataFileStatus::ok ||
        planAgain.aRows.size() != input.aRows.size() || planAgain.aChoices != plan.aChoices)
        return "read, its plan file reads back as another plan";
    if (ReadListContentFile(listPath, &roadwaysAgain) != DataFileStatus::ok ||
        ListSummary(roadwaysAgain) != ListSummary(roadways))
        return "read, its companion reads back as another list";
    return "";
}

// Picks the round trip for a reader. The calls with a type in angle brackets go to the template of
// the same name above, which serves the three binary files.
std::string RoundTripFault(Reader reader, const std::string& bytes) {
    switch (reader) {
        case Reader::planInput:
            return PlanInputRoundTripFault(bytes);
        case Reader::roadwayCsv:
            return CsvRoundTripFault(bytes);
        case Reader::planJson:
            // The direct reader is compared first, and its fault is returned before the writer is
            // tried. With the small bounds this comparison is the whole check.
            if (std::string fault = DirectReadFault(bytes, {}); !fault.empty()) return fault;
            return JsonRoundTripFault(bytes, {});
        case Reader::planJsonSmall:
            return DirectReadFault(bytes, SmallJsonBounds());
        case Reader::listFile:
            return RoundTripFault<CListContent>(bytes, ReadListContentFile, WriteListContentFile,
                                                DataFileStatus::ok);
        case Reader::planFile:
            return RoundTripFault<CPlanFileContent>(bytes, ReadPlanFile, WritePlanFile,
                                                    DataFileStatus::ok);
        case Reader::settingsFile:
            return RoundTripFault<CSettingsValues>(bytes, ReadSettingsWhole, WriteSettingsFile,
                                                   SettingsFileStatus::ok);
        // Scenario text ends here: no round trip is made for it, so it has no fault to give.
        default:
            return "";
    }
}

}  // namespace

// Gives an empty string when nothing is wrong, else a text that says what broke. The outcome is
// judged first; the round trip then reads the same bytes again from the start.
std::string ReaderFault(Reader reader, const std::string& bytes) {
    const std::string outcome = ReaderOutcome(reader, bytes);
    // The readers of text put their message after "refused: ", so an outcome that ends there means
    // the message was empty.
    if (outcome == "refused: ") return "refused without a message";
    if (reader != Reader::listFile && reader != Reader::planFile && reader != Reader::settingsFile)
        return RoundTripFault(reader, bytes);
    // What broke follows the status name, before the ':' that opens the file's own texts.
    const std::string status = outcome.substr(0, outcome.find(':'));
    // For "ok (the report differs): columns ..." this returns "ok (the report differs)". Searching
    // the whole outcome would also hit a " (" in a title or cell text of the file. An outcome
    // without a ':' such as "otherMagic (values taken)" is searched in full, since substr() then
    // takes everything.
    if (status.find(" (") != std::string::npos) return status;
    return RoundTripFault(reader, bytes);
}

std::string ReaderOutcome(Reader reader, const std::string& bytes) {
    switch (reader) {
        case Reader::listFile: {
            CListContent sentinel;
            // A column, since ListSummary prints columns: a refused read that clears or overwrites
            // the list changes the summary.
            sentinel.aColumns.push_back({0, 1, "sentinel"});
            return DataFileOutcome(bytes, sentinel, ReadListContentFile, ReadListContentFileReport,
                                   ListSummary);
        }
        case Reader::planFile: {
            CPlanFileContent sentinel;
            // The choices are among the fields PlanSummary prints, so a refused read that touches
            // them is noticed.
            sentinel.aChoices = {"sentinel"};
            const auto report = [](const std::string& path, CPlanFileContent* p,
                                   CDataFileReport* r) { return ReadPlanFileReport(path, p, r); };
            return DataFileOutcome(bytes, sentinel, ReadPlanFile, report, PlanSummary);
        }
        case Reader::settingsFile:
            return SettingsOutcome(bytes);
        case Reader::planJson:
            return JsonOutcome(bytes, {});
        // The same reader as for planJson under the 64-byte limit, which lets the table hold
        // inputs that are refused for their size alone.
        case Reader::planJsonSmall:
            return JsonOutcome(bytes, SmallJsonBounds());
        case Reader::roadwayCsv:
            return CsvOutcome(bytes);
        case Reader::planInput:
            return PlanInputOutcome(bytes);
        case Reader::scenario:
            return ScenarioOutcome(bytes);
    }
    return "?";
}
