// Plan files in JSON, read into a plan document: the checking reader, and the two readers
// put together.
#include "planjson/PlanJson.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "plan/EditorColumns.h"
#include "planjson/PlanJsonReaders.h"
#include "planjson/PlanJsonValues.h"

using nlohmann::json;

namespace {

// A failed read: the message of the first problem found.
struct PlanError {
    std::string message;
};

// A field's name, made only when a message needs it: `where`, then "[index]" when an index
// is given, then "." and `key` when a key is given ("rows[3].team").
class CField {
public:
    CField(const std::string& where) : m_pWhere(&where) {}
    CField(const char* where) : m_pText(where) {}
    CField(const char* where, size_t index) : m_pText(where), m_nIndex(index) {}
    // This field's member `key`.
    CField Member(const char* key) const {
        CField member = *this;
        member.m_pKey = key;
        return member;
    }
    std::string Name() const {
        std::string name = m_pWhere ? *m_pWhere : std::string(m_pText);
        if (m_nIndex != kNoIndex) name += "[" + std::to_string(m_nIndex) + "]";
        if (m_pKey) name += std::string(".") + m_pKey;
        return name;
    }

private:
    static constexpr size_t kNoIndex = SIZE_MAX;
    const std::string* m_pWhere = nullptr;
    const char* m_pText = nullptr;
    size_t m_nIndex = kNoIndex;
    const char* m_pKey = nullptr;
};

[[noreturn]] void Fail(const CField& field, const std::string& problem) {
    throw PlanError{field.Name() + ": " + problem};
}

std::string Describe(const json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// The members of an object by the position of their key among `keys`: slots[k] is the
// member named keys[k], or null. A key not among them is an unknown field; the first such
// key in the object's order is the one named.
template <size_t N>
void MembersByKey(const json& object, const CField& where, const std::string_view (&keys)[N],
                  const json* (&slots)[N]) {
    for (const json*& slot : slots) slot = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        size_t k = 0;
        while (k < N && keys[k] != key) ++k;
        if (k == N) {
            const std::string name = where.Name();
            Fail(name.empty() ? key : name + "." + key, "unknown field");
        }
        slots[k] = &it.value();
    }
}

std::string Text(const json& v, const CField& field) {
    if (!v.is_string()) Fail(field, "must be a text, not " + Describe(v));
    std::string gbk;
    if (!PlanTextGbk(v.get_ref<const std::string&>(), &gbk))
        Fail(field, "the text cannot be written in GBK");
    return gbk;
}

// A text field of a row: a text, or a number written as the grid holds it.
std::string CellText(const json& v, const CField& field) {
    if (v.is_number_unsigned()) return PlanNumberText(v.get<uint64_t>());
    if (v.is_number_integer()) return PlanNumberText(v.get<int64_t>());
    if (v.is_number_float()) return PlanNumberText(v.get<double>());
    if (!v.is_string()) Fail(field, "must be a text or a number, not " + Describe(v));
    return Text(v, field);
}

int Integer(const json& v, const CField& field, int64_t low, int64_t high) {
    if (!v.is_number_integer()) Fail(field, "must be an integer, not " + Describe(v));
    // Non-negative integers may be held unsigned, beyond the range of int64_t.
    const bool inside = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= static_cast<uint64_t>(high) &&
                                  static_cast<int64_t>(v.get<uint64_t>()) >= low
                            : v.get<int64_t>() >= low && v.get<int64_t>() <= high;
    if (!inside)
        Fail(field,
             Describe(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(v.get<int64_t>());
}

std::string Bound(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

double Number(const json& v, const CField& field, double low = -HUGE_VAL, double high = HUGE_VAL) {
    if (!v.is_number()) Fail(field, "must be a number, not " + Describe(v));
    const double d = v.get<double>();
    if (!(d >= low && d <= high))
        Fail(field, Describe(v) + " is outside " + Bound(low) + " to " + Bound(high));
    return d;
}

int Flag(const json& v, const CField& field) {
    if (!v.is_boolean()) Fail(field, "must be true or false, not " + Describe(v));
    return v.get<bool>() ? 1 : 0;
}

const json& Array(const json& v, const CField& field) {
    if (!v.is_array()) Fail(field, "must be an array, not " + Describe(v));
    return v;
}

const json& Object(const json& v, const CField& field) {
    if (!v.is_object()) Fail(field, "must be an object, not " + Describe(v));
    return v;
}

std::string Item(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// Where a value lies in the plan: a member's key or an element's index under the value
// above it (none for the plan itself). Named only for a message, as the other messages do.
struct CPath {
    const CPath* up = nullptr;
    const std::string* key = nullptr;  // null for an element
    size_t index = 0;

    std::string Name() const {
        if (!up) return "";
        const std::string above = up->Name();
        if (!key) return Item(above, index);
        return above.empty() ? *key : above + "." + *key;
    }
};

// Every text and list of the plan within the bounds. A text is measured in UTF-8, which
// takes at least as many bytes as GBK.
void CheckSizes(const json& v, const CPath& where, const PlanJsonBounds& bounds) {
    const auto field = [&where] {
        const std::string name = where.Name();
        return name.empty() ? std::string("plan") : name;
    };
    if (v.is_string() && v.get_ref<const std::string&>().size() > bounds.textBytes)
        Fail(field(), "the text is longer than " + std::to_string(bounds.textBytes) + " bytes");
    if (v.is_array()) {
        if (v.size() > bounds.entries)
            Fail(field(), "has more than " + std::to_string(bounds.entries) + " entries");
        for (size_t i = 0; i < v.size(); ++i) CheckSizes(v[i], CPath{&where, nullptr, i}, bounds);
    }
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it)
            CheckSizes(it.value(), CPath{&where, &it.key(), 0}, bounds);
}

// The members of the plan, by key.
enum PlanKey { kScale, kSettings, kTeams, kTeamStarts, kRoadways, kRows, kPlanKeys };
constexpr std::string_view kPlanKeyNames[kPlanKeys] = {"scale",       "settings", "teams",
                                                       "team_starts", "roadways", "rows"};
using CPlanMembers = const json* [kPlanKeys];

void ReadSettings(const CPlanMembers& plan, CChartTracerDoc* doc) {
    doc->m_nYear = 2006;
    doc->m_nStartMonth = 1;
    doc->m_nMonthCount = 12;
    doc->m_nStartDay = 1;
    doc->m_dCharHeight = 5.0;
    doc->m_dNameCharHeight = 5.0;
    doc->m_dRowSpacing = 6.0;
    doc->m_dDayLength = 1.0;
    doc->m_bRemarkColumn = 1;
    doc->m_bRemarkRow = 1;
    if (!plan[kSettings]) return;
    const json& settings = Object(*plan[kSettings], "settings");
    static constexpr std::string_view kKeys[] = {"year",        "start_month", "month_count",
                                                 "start_day",   "char_height", "name_char_height",
                                                 "row_spacing", "day_length",  "remark_column",
                                                 "remark_row"};
    const json* s[std::size(kKeys)];
    MembersByKey(settings, "settings", kKeys, s);
    if (s[0]) doc->m_nYear = Integer(*s[0], "settings.year", 2006, 3006);
    if (s[1]) doc->m_nStartMonth = Integer(*s[1], "settings.start_month", 1, 12);
    if (s[2]) doc->m_nMonthCount = Integer(*s[2], "settings.month_count", 2, 13);
    if (s[3]) doc->m_nStartDay = Integer(*s[3], "settings.start_day", 1, 31);
    if (s[4]) doc->m_dCharHeight = Number(*s[4], "settings.char_height", 1.0, 20.0);
    if (s[5]) doc->m_dNameCharHeight = Number(*s[5], "settings.name_char_height");
    if (s[6]) doc->m_dRowSpacing = Number(*s[6], "settings.row_spacing", 1.0, 50.0);
    if (s[7]) doc->m_dDayLength = Number(*s[7], "settings.day_length", 0.1, 10.0);
    if (s[8]) doc->m_bRemarkColumn = Flag(*s[8], "settings.remark_column");
    if (s[9]) doc->m_bRemarkRow = Flag(*s[9], "settings.remark_row");
}

void ReadTeams(const CPlanMembers& plan, CChartTracerDoc* doc) {
    if (!plan[kTeams]) Fail("teams", "missing");
    const json& teams = Array(*plan[kTeams], "teams");
    // The team dialog keeps duplicates and empty names: each entry is a team pass of its own.
    for (size_t i = 0; i < teams.size(); ++i)
        doc->m_aTeams.push_back(Text(teams[i], CField("teams", i)));
    doc->m_nTeamCount = static_cast<int>(doc->m_aTeams.size());

    // Every team starts with the period unless the plan says otherwise. A start before the
    // period's is kept as the settings dialog leaves it: the chart then counts its day only.
    if (!plan[kTeamStarts]) {
        doc->m_aTeamStartMonth.assign(teams.size(), static_cast<uint32_t>(doc->m_nStartMonth));
        doc->m_aTeamStartDay.assign(teams.size(), static_cast<uint32_t>(doc->m_nStartDay));
        return;
    }
    const json& starts = Array(*plan[kTeamStarts], "team_starts");
    if (starts.size() != teams.size())
        Fail("team_starts", "has " + std::to_string(starts.size()) + " entries for " +
                                std::to_string(teams.size()) + " teams");
    for (size_t i = 0; i < starts.size(); ++i) {
        const std::string field = Item("team_starts", i);
        const json& pair = Array(starts[i], field);
        if (pair.size() != 2) Fail(field, "must be [month, day]");
        const int month = Integer(pair[0], field + "[0]", 1, 12);
        const int day = Integer(pair[1], field + "[1]", 1, 31);
        doc->m_aTeamStartMonth.push_back(static_cast<uint32_t>(month));
        doc->m_aTeamStartDay.push_back(static_cast<uint32_t>(day));
    }
}

void ReadRows(const CPlanMembers& plan, CChartTracerDoc* doc) {
    SetEditorColumns(*doc);

    if (plan[kRoadways]) {
        const json& roadways = Array(*plan[kRoadways], "roadways");
        for (size_t i = 0; i < roadways.size(); ++i)
            doc->m_aRoadways.push_back(Text(roadways[i], CField("roadways", i)));
    }

    if (!plan[kRows]) return;  // an empty plan
    const json& rows = Array(*plan[kRows], "rows");
    // A row's members, the text fields first in the order they are read, then "segment".
    static constexpr std::string_view kKeys[] = {"seq",       "team",   "name",    "quantity",
                                                 "lithology", "slope",  "advance", "duration",
                                                 "parallel",  "segment"};
    static constexpr EditorColumn kTextColumns[] = {kColSeq,      kColTeam,      kColName,
                                                    kColQuantity, kColLithology, kColSlope,
                                                    kColAdvance,  kColDuration,  kColParallel};
    constexpr size_t kSegmentKey = std::size(kTextColumns);
    for (size_t i = 0; i < rows.size(); ++i) {
        const CField where("rows", i);
        const json& row = Object(rows[i], where);
        const json* fields[std::size(kKeys)];
        MembersByKey(row, where, kKeys, fields);
        auto cells = std::make_unique<CPlanRow>(kEditorColumns);
        (*cells)[kColSeq] = std::to_string(i + 1);
        (*cells)[kColParallel] = "无";
        for (size_t k = 0; k < kSegmentKey; ++k)
            if (fields[k])
                (*cells)[kTextColumns[k]] = CellText(*fields[k], where.Member(kKeys[k].data()));
        const int segment =
            fields[kSegmentKey] ? Flag(*fields[kSegmentKey], where.Member("segment")) : 0;
        doc->m_aRows.push_back(std::move(cells));
        doc->m_aSegment.push_back(segment);
    }
}

}  // namespace

bool ReadPlanJsonChecked(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                         std::string* pError, const PlanJsonBounds& bounds) {
    // The parser and the values it makes recurse once per level: refuse deep nesting first.
    if (!JsonDepthWithin(utf8, bounds.depth)) {
        *pError =
            "arrays and objects are nested deeper than " + std::to_string(bounds.depth) + " levels";
        return false;
    }
    json root;
    try {
        root = json::parse(utf8);
    } catch (const json::exception& e) {
        *pError = std::string("not valid JSON: ") + e.what();
        return false;
    }
    try {
        pDoc->ClearRows();
        pDoc->m_aTeams.clear();
        pDoc->m_aRoadways.clear();
        pDoc->m_aTeamStartMonth.clear();
        pDoc->m_aTeamStartDay.clear();
        if (!root.is_object()) Fail("plan", "must be a JSON object, not " + Describe(root));
        CheckSizes(root, CPath{}, bounds);
        CPlanMembers plan;
        MembersByKey(root, "", kPlanKeyNames, plan);
        if (plan[kScale]) {
            const double scale = Number(*plan[kScale], "scale");
            if (!(scale > 0.0))
                Fail("scale", "must be a positive number, not " + Describe(*plan[kScale]));
            *pScale = scale;
        }
        ReadSettings(plan, pDoc);
        ReadTeams(plan, pDoc);
        ReadRows(plan, pDoc);
        return true;
    } catch (const PlanError& e) {
        *pError = e.message;
        return false;
    }
}

bool ReadPlanJson(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                  std::string* pError, const PlanJsonBounds& bounds) {
    if (utf8.size() > bounds.bytes) {
        *pError = std::string("the plan is larger than ") + bounds.bytesText;
        return false;
    }
    return ReadPlanJsonDirect(utf8, pDoc, pScale, bounds) ||
           ReadPlanJsonChecked(utf8, pDoc, pScale, pError, bounds);
}

bool ReadPlanJsonFile(const std::string& path, CChartTracerDoc* pDoc, double* pScale,
                      std::string* pError, const PlanJsonBounds& bounds) {
    std::string text;
    if (!ReadBoundedFile(path, &text, pError, bounds.bytes, bounds.bytesText)) return false;
    return ReadPlanJson(text, pDoc, pScale, pError, bounds);
}
