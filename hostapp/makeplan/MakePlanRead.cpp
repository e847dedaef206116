// make-plan's input: a plan in JSON read with the plan JSON reader, or a plan CSV read as
// make-roadways reads its CSV; then the checks both share.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "makeplan/MakePlan.h"
#include "makeplan/MakePlanTyping.h"
#include "csv/MakeRoadways.h"
#include "csv/CsvRecords.h"
#include "planjson/InputBounds.h"
#include "planjson/PlanJson.h"
#include "plan/EditorColumns.h"
#include "text/gbk.h"

namespace {

// Turns the bytes of a plan, JSON or CSV, into a CPlanInput whose rows hold GBK texts, the segment
// flag and the places that messages name. ReadPlanInput picks the reader by the first character of
// the text, and CheckRows then applies the rules both formats share. The CSV reader gathers the
// teams from the rows, while the JSON reader takes the plan's own list and holds the rows to it.
// The first problem ends the read with its message in *pError, and the caller's input is assigned
// only on success. The two LooksLike functions judge by column titles or a "teams" key alone.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Appends the parts in order with a fold over the comma operator. A number has to go through
// std::to_string first.
template <typename... T>
std::string Cat(const T&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

// A GBK value in quotes, as UTF-8, for a message.
std::string Shown(const std::string& gbk) { return Cat("\"", GbkToUtf8Lossy(gbk), "\""); }

// A field's two names. The English one must be in lower case, because FieldOfTitle compares it
// with the lowered title; it also forms the places in messages about JSON rows, such as
// "rows[3].team".
struct FieldName {
    const char8_t* chinese;
    const char* english;
};
// By EPlanField.
constexpr FieldName kFieldNames[kPlanFieldCount] = {
    {u8"组别", "team"},     {u8"工程名称", "name"},     {u8"工程量", "quantity"},
    {u8"岩性", "lithology"}, {u8"坡度", "slope"},       {u8"进度", "advance"},
    {u8"工期", "duration"},  {u8"分段", "segment"},     {u8"平行工程", "parallel"}};

// Changes ASCII letters only. The bytes of a Chinese character in UTF-8 all lie outside A to Z, so
// such text comes through unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The field a header title names, if any: its Chinese name (with or without the editor's
// blanks between the characters of "工 程 名 称") or its English name in any case.
std::optional<int> FieldOfTitle(const std::string& title) {
    std::string packed;
    for (char c : title)
        if (c != ' ') packed += c;
    // Blanks are dropped for the Chinese comparison only: "工 程 名 称" is the name column, but "na
    // me" names no field.
    for (int k = 0; k < kPlanFieldCount; ++k)
        if (packed == U8(kFieldNames[k].chinese) || Lower(title) == kFieldNames[k].english)
            return k;
    return std::nullopt;
}

// Tests the characters and converts nothing: "030" passes, "-3", "12.5" and the empty text do not,
// and the size of the number is not looked at.
bool IsWholeNumber(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// 分段: empty, 0, 否, false for no; 1, 是, true for yes.
std::optional<bool> SegmentValue(const std::string& utf8) {
    const std::string v = Lower(utf8);
    if (v.empty() || v == "0" || v == U8(u8"否") || v == "false") return false;
    if (v == "1" || v == U8(u8"是") || v == "true") return true;
    return std::nullopt;
}

bool ReadCsvPlan(const std::string& bytes, CPlanInput* pInput, std::string* pError) {
    std::vector<CsvRecord> records;
    size_t next = 0;
    if (!ReadCsvTable(bytes, &records, &next, pError)) return false;
    const CsvRecord& head = records[next];
    // The header position of each field, empty when the header lacks it. Columns may come in any
    // order, and a title that names no field is passed over.
    std::optional<size_t> column[kPlanFieldCount];
    std::vector<std::string> titles;
    for (size_t c = 0; c < head.fields.size(); ++c) {
        titles.push_back(TrimCsvValue(head.fields[c].text));
        const std::optional<int> k = FieldOfTitle(titles.back());
        if (!k) continue;
        if (column[*k]) {
            *pError = Cat("line ", std::to_string(head.line), ": columns ",
                          std::to_string(*column[*k] + 1), " and ", std::to_string(c + 1),
                          " both name the ", kFieldNames[*k].english);
            return false;
        }
        column[*k] = c;
    }
    // The name is the one column a plan cannot do without. CheckRows relies on this: it reports an
    // empty name at aWhere[kPlanName], which is filled only for a column that exists.
    if (!column[kPlanName]) {
        *pError = Cat("line ", std::to_string(head.line), ": the header has no name column (\"",
                      U8(u8"工程名称"), "\" or \"name\")");
        return false;
    }

    CPlanInput input;
    std::unordered_set<std::string> teams;
    // The first step moves past the header, which ReadCsvTable left at `next`.
    for (++next; next < records.size(); ++next) {
        const CsvRecord& r = records[next];
        if (IsBlankCsvRecord(r)) continue;
        // Runs only for a record longer than the header. Empty extra fields are let through, but a
        // value there often means an unquoted comma: under 3 titles, the record A,1,200,5 is
        // refused at column 4 instead of being read shifted.
        for (size_t c = titles.size(); c < r.fields.size(); ++c) {
            if (TrimCsvValue(r.fields[c].text).empty()) continue;
            *pError = Cat("line ", std::to_string(r.fields[c].line), ", column ",
                          std::to_string(c + 1), ": a value beyond the header's ",
                          std::to_string(titles.size()),
                          " columns (a field with commas is quoted whole)");
            return false;
        }
        CPlanInputRow row;
        for (int k = 0; k < kPlanFieldCount; ++k) {
            if (!column[k]) continue;
            const size_t c = *column[k];
            // A record may be shorter than the header; its absent fields count as empty. A message
            // then gives the record's line, whereas a present field gives its own, which can be a
            // later one when a quoted value spans lines.
            const bool present = c < r.fields.size();
            const std::string value = present ? TrimCsvValue(r.fields[c].text) : std::string();
            row.aWhere[k] = Cat("line ", std::to_string(present ? r.fields[c].line : r.line),
                                ", column ", std::to_string(c + 1), " (", titles[c], ")");
            if (k == kPlanSegment) {
                const std::optional<bool> segment = SegmentValue(value);
                if (!segment) {
                    *pError = Cat(row.aWhere[k], ": \"", value, "\" is not ", U8(u8"是"), "/",
                                  U8(u8"否"), ", 1/0 or true/false");
                    return false;
                }
                row.bSegment = *segment;
            } else if (!Utf8ToGbk(value, &row.aText[k])) {
                *pError = Cat(row.aWhere[k], ": ", WhyNotGbk(value));
                return false;
            }
        }
        // Without a team column the loop above leaves this place empty, so the row's line stands
        // in for it.
        if (!column[kPlanTeam]) row.aWhere[kPlanTeam] = Cat("line ", std::to_string(r.line));
        const std::string& team = row.aText[kPlanTeam];
        // Lists a team once, at its first use: rows of teams B, A, B give B, A. Rows without a
        // team add nothing.
        if (!team.empty() && teams.insert(team).second) input.aTeams.push_back(team);
        input.aRows.push_back(std::move(row));
    }
    *pInput = std::move(input);
    return true;
}

bool ReadJsonPlan(const std::string& bytes, CPlanInput* pInput, std::string* pError) {
    CChartTracerDoc doc;
    // The reader needs a place for the plan's scale; it is not passed on.
    double scale = 0;
    // rfind from position 0 can match only at the very start, so this tests for a leading byte
    // order mark and skips its 3 bytes.
    const size_t bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    if (!ReadPlanJson(bytes.substr(bom), &doc, &scale, pError)) return false;
    // The editor column of each field, in the same order as kFieldNames; a new field needs its
    // entry in both. The segment's entry is not used below, since that flag comes from m_aSegment.
    static constexpr int kColumnOf[kPlanFieldCount] = {
        kColTeam, kColName, kColQuantity, kColLithology, kColSlope, kColAdvance, kColDuration,
        kColSegment, kColParallel};
    CPlanInput input;
    for (const std::string& team : doc.m_aTeams)
        if (!team.empty()) input.aTeams.push_back(team);
    // A set for the lookup per row; input.aTeams keeps the plan's order and its repeated names.
    const std::unordered_set<std::string> teams(doc.m_aTeams.begin(), doc.m_aTeams.end());
    for (size_t r = 0; r < doc.m_aRows.size(); ++r) {
        CPlanInputRow row;
        for (int k = 0; k < kPlanFieldCount; ++k) {
            row.aWhere[k] = Cat("rows[", std::to_string(r), "].", kFieldNames[k].english);
            if (k != kPlanSegment)
                row.aText[k] = doc.GetRowText(static_cast<int>(r), kColumnOf[k]);
        }
        // A row beyond the end of m_aSegment counts as not in segments.
        row.bSegment = r < doc.m_aSegment.size() && doc.m_aSegment[r] != 0;
        const std::string& team = row.aText[kPlanTeam];
        if (!team.empty() && !teams.count(team)) {
            *pError = Cat(row.aWhere[kPlanTeam], ": ", Shown(team), " is not among the plan's teams");
            return false;
        }
        input.aRows.push_back(std::move(row));
    }
    *pInput = std::move(input);
    return true;
}

// The checks that JSON and CSV share, and the parallel works against the typed plan.
bool CheckRows(const CPlanInput& input, std::string* pError) {
    // The fields of all rows are checked before any parallel work, so typing.aBoxes is made from
    // rows that have a name and well-formed numbers.
    for (const CPlanInputRow& row : input.aRows) {
        if (row.aText[kPlanName].empty()) {
            *pError = Cat(row.aWhere[kPlanName], ": the work name is empty");
            return false;
        }
        const std::string& quantity = row.aText[kPlanQuantity];
        if (!quantity.empty() && !IsDecimalQuantity(quantity)) {
            *pError = Cat(row.aWhere[kPlanQuantity], ": ", Shown(quantity),
                          " is not a quantity (a decimal number of metres, or empty)");
            return false;
        }
        for (int k : {kPlanAdvance, kPlanDuration}) {
            const std::string& v = row.aText[k];
            if (v.empty() || IsWholeNumber(v)) continue;
            *pError = Cat(row.aWhere[k], ": ", Shown(v), " is not a whole number of ",
                          k == kPlanAdvance ? "metres a month" : "days", " (digits only, or empty)");
            return false;
        }
    }
    // Each row's parallel choices among the rows of its own team, which are the only ones
    // the choices look at, so that a long plan of many teams is not searched row by row.
    const CPlanTyping typing = TypePlanRows(input);
    // Indices into input.aRows by team, ascending because the rows are visited in order.
    std::unordered_map<std::string, std::vector<size_t>> teamRows;
    for (size_t i = 0; i < input.aRows.size(); ++i)
        teamRows[input.aRows[i].aText[kPlanTeam]].push_back(i);
    for (const auto& [team, rows] : teamRows) {
        // Runs parallel to `rows`: keys[k] describes input.aRows[rows[k]]. ParallelChoices is
        // therefore given k, not the plan's index; for a team with rows 2 and 5, k = 1 means row
        // 5.
        std::vector<CParallelRowKey> keys;
        keys.reserve(rows.size());
        for (size_t i : rows)
            keys.push_back({team, input.aRows[i].aText[kPlanName], typing.aBoxes[i].bTicked});
        for (size_t k = 0; k < rows.size(); ++k) {
            const CPlanInputRow& row = input.aRows[rows[k]];
            const std::string& parallel = row.aText[kPlanParallel];
            // An empty text and "无" both mean no parallel work. The JSON reader fills in "无" when
            // the member is left out, while a CSV row may simply have an empty field.
            if (parallel.empty() || parallel == "无") continue;
            const std::vector<std::string> choices = ParallelChoices(keys, k);
            if (std::find(choices.begin(), choices.end(), parallel) != choices.end()) continue;
            *pError = Cat(row.aWhere[kPlanParallel], ": ", Shown(parallel),
                          team.empty() ? " is not a parallel work: a row without a team runs alone"
                                       : Cat(" names no work of another row of team ", Shown(team),
                                             " that is not in segments"));
            return false;
        }
    }
    return true;
}

// The text after a byte order mark and blanks begins with "{".
bool IsJson(const std::string& bytes) {
    size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' ||
                                bytes[i] == '\n'))
        ++i;
    // Only an object counts as JSON. Text that begins with "[" goes to the CSV reader, as does
    // empty text.
    return i < bytes.size() && bytes[i] == '{';
}

}  // namespace

// The choice of format is final: a broken plan that begins with "{" gets the JSON reader's message
// and is not tried as CSV.
bool ReadPlanInput(const std::string& bytes, CPlanInput* pInput, std::string* pError) {
    CPlanInput input;
    const bool read = IsJson(bytes) ? ReadJsonPlan(bytes, &input, pError)
                                    : ReadCsvPlan(bytes, &input, pError);
    if (!read || !CheckRows(input, pError)) return false;
    *pInput = std::move(input);
    return true;
}

// Looks for a title that only a plan would have. The name, quantity, lithology and slope do not
// settle it: "name,slope" gives false, "name,team" gives true. A header with "team" alone is also
// true, though ReadCsvPlan then refuses it for want of a name.
bool LooksLikePlanCsv(const std::string& bytes) {
    std::vector<CsvRecord> records;
    size_t header = 0;
    std::string error;
    if (IsJson(bytes) || !ReadCsvTable(bytes, &records, &header, &error)) return false;
    for (const CsvField& f : records[header].fields) {
        const std::optional<int> k = FieldOfTitle(TrimCsvValue(f.text));
        if (k && *k != kPlanName && *k != kPlanQuantity && *k != kPlanLithology &&
            *k != kPlanSlope)
            return true;
    }
    return false;
}

bool LooksLikePlanJson(const std::string& bytes) {
    // The depth is checked before the parse, which would otherwise build values as deeply nested
    // as the text asks.
    if (!IsJson(bytes) || !JsonDepthWithin(bytes)) return false;
    const size_t bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // With exceptions turned off, invalid JSON gives a discarded value. That is no object, so the
    // answer is false.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin() + static_cast<long>(bom),
                                                   bytes.end(), nullptr, false);
    return j.is_object() && j.contains("teams");
}
