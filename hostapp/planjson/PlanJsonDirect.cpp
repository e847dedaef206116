// The direct plan reader: the parser's events go straight into the document, in one pass and
// without JSON values. It takes a plan only when everything in it is as the checking reader
// would take it, and gives up on the first thing that is not (a parse error, a value of the
// wrong kind or out of range, an unknown or repeated key, a text or list beyond the bounds),
// leaving the message to the checking reader.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "plan/EditorColumns.h"
#include "planjson/PlanJsonReaders.h"
#include "planjson/PlanJsonValues.h"

namespace {

using nlohmann::json;

// One scalar value of the plan, as the parser gives it.
struct CScalar {
    enum Kind { kFlag, kSigned, kUnsigned, kFloat, kText } kind;
    bool flag = false;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floatValue = 0.0;
    const std::string* text = nullptr;

    bool IsInteger() const { return kind == kSigned || kind == kUnsigned; }
    bool IsNumber() const { return IsInteger() || kind == kFloat; }
    // A number as a double, as the JSON value would give it.
    double Double() const {
        if (kind == kSigned) return static_cast<double>(signedValue);
        if (kind == kUnsigned) return static_cast<double>(unsignedValue);
        return floatValue;
    }
    // An integer within [low, high] into *pValue.
    bool Integer(int64_t low, int64_t high, int* pValue) const {
        const bool inside = kind == kUnsigned ? unsignedValue <= static_cast<uint64_t>(high) &&
                                                    static_cast<int64_t>(unsignedValue) >= low
                            : kind == kSigned ? signedValue >= low && signedValue <= high
                                              : false;
        if (inside)
            *pValue = static_cast<int>(kind == kUnsigned ? static_cast<int64_t>(unsignedValue)
                                                         : signedValue);
        return inside;
    }
    // A number within [low, high] into *pValue.
    bool Number(double low, double high, double* pValue) const {
        if (!IsNumber()) return false;
        const double d = Double();
        if (!(d >= low && d <= high)) return false;
        *pValue = d;
        return true;
    }
};

// The keys of the plan, of its settings and of a row; below, a key goes by its position. The
// settings and a row's texts are in the order the checking reader checks them.
constexpr std::string_view kPlanKeys[] = {"scale",       "settings", "teams",
                                          "team_starts", "roadways", "rows"};
enum { kScale, kSettings, kTeams, kTeamStarts, kRoadways, kRows };
constexpr std::string_view kSettingKeys[] = {
    "year",        "start_month", "month_count",   "start_day", "char_height", "name_char_height",
    "row_spacing", "day_length",  "remark_column", "remark_row"};
constexpr std::string_view kRowKeys[] = {"seq",   "team",    "name",     "quantity", "lithology",
                                         "slope", "advance", "duration", "parallel", "segment"};
constexpr EditorColumn kRowColumns[] = {kColSeq,      kColTeam,      kColName,
                                        kColQuantity, kColLithology, kColSlope,
                                        kColAdvance,  kColDuration,  kColParallel};
constexpr int kSegment = static_cast<int>(std::size(kRowColumns));

// The position of `key` among `keys`, or -1.
template <size_t N>
int KeyIndex(const std::string& key, const std::string_view (&keys)[N]) {
    for (size_t k = 0; k < N; ++k)
        if (keys[k] == key) return static_cast<int>(k);
    return -1;
}

// Where the parser stands: the object or array whose members or elements come next.
enum class Place {
    kBefore,
    kPlan,
    kSettings,
    kTeams,
    kStarts,
    kStart,
    kRoadways,
    kRows,
    kRow,
    kAfter
};

// The nesting level of a place, the plan being level 1.
int Level(Place place) {
    switch (place) {
        case Place::kPlan:
            return 1;
        case Place::kStart:
        case Place::kRow:
            return 3;
        case Place::kBefore:
        case Place::kAfter:
            return 0;
        default:
            return 2;
    }
}

// The handler of the parser's events (nlohmann's SAX interface). Every event returns false
// to give up, which stops the parser.
class CDirectPlanReader {
public:
    CDirectPlanReader(CChartTracerDoc* pDoc, const PlanJsonBounds& bounds)
        : m_pDoc(pDoc), m_bounds(bounds) {
        pDoc->ClearRows();
        pDoc->m_aTeams.clear();
        pDoc->m_aRoadways.clear();
        pDoc->m_aTeamStartMonth.clear();
        pDoc->m_aTeamStartDay.clear();
        // The drawing settings dialog's defaults.
        pDoc->m_nYear = 2006;
        pDoc->m_nStartMonth = 1;
        pDoc->m_nMonthCount = 12;
        pDoc->m_nStartDay = 1;
        pDoc->m_dCharHeight = 5.0;
        pDoc->m_dNameCharHeight = 5.0;
        pDoc->m_dRowSpacing = 6.0;
        pDoc->m_dDayLength = 1.0;
        pDoc->m_bRemarkColumn = 1;
        pDoc->m_bRemarkRow = 1;
        SetEditorColumns(*pDoc);
    }

    bool null() { return false; }
    bool boolean(bool value) { return Value({CScalar::kFlag, value}); }
    bool number_integer(int64_t value) {
        CScalar v{CScalar::kSigned};
        v.signedValue = value;
        return Value(v);
    }
    bool number_unsigned(uint64_t value) {
        CScalar v{CScalar::kUnsigned};
        v.unsignedValue = value;
        return Value(v);
    }
    bool number_float(double value, const std::string&) {
        CScalar v{CScalar::kFloat};
        v.floatValue = value;
        return Value(v);
    }
    bool string(std::string& value) {
        if (value.size() > m_bounds.textBytes) return false;
        CScalar v{CScalar::kText};
        v.text = &value;
        return Value(v);
    }
    bool binary(json::binary_t&) { return false; }
    bool parse_error(size_t, const std::string&, const json::exception&) { return false; }

    bool start_object(size_t) {
        Place inner;
        if (m_place == Place::kBefore)
            inner = Place::kPlan;
        else if (m_place == Place::kPlan && m_nKey == kSettings)
            inner = Place::kSettings;
        else if (m_place == Place::kRows)
            inner = Place::kRow;
        else
            return false;
        if (!Enter(inner)) return false;
        if (inner == Place::kRow) {
            // The plan editor's new row: numbered, run beside nothing.
            auto cells = std::make_unique<CPlanRow>(kEditorColumns);
            (*cells)[kColSeq] = std::to_string(m_pDoc->m_aRows.size() + 1);
            (*cells)[kColParallel] = "无";
            m_pDoc->m_aRows.push_back(std::move(cells));
            m_pDoc->m_aSegment.push_back(0);
        }
        return true;
    }

    bool key(std::string& key) {
        int k = -1;
        if (m_place == Place::kPlan)
            k = KeyIndex(key, kPlanKeys);
        else if (m_place == Place::kSettings)
            k = KeyIndex(key, kSettingKeys);
        else if (m_place == Place::kRow)
            k = KeyIndex(key, kRowKeys);
        // A repeated key is left to the checking reader, whose JSON values keep the last one.
        if (k < 0 || (m_seen[Level(m_place)] & (1u << k))) return false;
        m_seen[Level(m_place)] |= 1u << k;
        m_nKey = k;
        return true;
    }

    bool end_object() {
        if (m_place == Place::kPlan)
            m_place = Place::kAfter;
        else if (m_place == Place::kSettings)
            m_place = Place::kPlan;
        else if (m_place == Place::kRow)
            m_place = Place::kRows;
        else
            return false;
        return true;
    }

    bool start_array(size_t) {
        Place inner;
        if (m_place == Place::kPlan && m_nKey == kTeams)
            inner = Place::kTeams;
        else if (m_place == Place::kPlan && m_nKey == kTeamStarts)
            inner = Place::kStarts;
        else if (m_place == Place::kPlan && m_nKey == kRoadways)
            inner = Place::kRoadways;
        else if (m_place == Place::kPlan && m_nKey == kRows)
            inner = Place::kRows;
        else if (m_place == Place::kStarts)
            inner = Place::kStart;
        else
            return false;
        return Enter(inner);
    }

    bool end_array() {
        if (m_place == Place::kStart) {
            if (m_nEntries[3] != 2) return false;
            m_pDoc->m_aTeamStartMonth.push_back(static_cast<uint32_t>(m_nMonth));
            m_pDoc->m_aTeamStartDay.push_back(static_cast<uint32_t>(m_nDay));
            m_place = Place::kStarts;
            return true;
        }
        if (m_place == Place::kTeams || m_place == Place::kStarts || m_place == Place::kRoadways ||
            m_place == Place::kRows) {
            m_place = Place::kPlan;
            return true;
        }
        return false;
    }

    // After the whole text has been parsed: what needs the whole plan.
    bool Finish(double* pScale) {
        if (m_place != Place::kAfter || !(m_seen[1] & (1u << kTeams))) return false;
        CChartTracerDoc& doc = *m_pDoc;
        const size_t teams = doc.m_aTeams.size();
        doc.m_nTeamCount = static_cast<int>(teams);
        if (!(m_seen[1] & (1u << kTeamStarts))) {
            // Every team starts with the period.
            doc.m_aTeamStartMonth.assign(teams, static_cast<uint32_t>(doc.m_nStartMonth));
            doc.m_aTeamStartDay.assign(teams, static_cast<uint32_t>(doc.m_nStartDay));
        } else if (doc.m_aTeamStartMonth.size() != teams) {
            return false;
        }
        if (m_seen[1] & (1u << kScale)) *pScale = m_dScale;
        return true;
    }

private:
    // Into an object or array one level down from the current place; an element of an array
    // counts as one of its entries.
    bool Enter(Place inner) {
        if (!CountEntry()) return false;
        const int level = Level(inner);
        if (level > m_bounds.depth) return false;
        m_place = inner;
        m_seen[level] = 0;
        m_nEntries[level] = 0;
        return true;
    }

    // One more element in the current place when it is an array, within the bound.
    bool CountEntry() {
        switch (m_place) {
            case Place::kTeams:
            case Place::kStarts:
            case Place::kStart:
            case Place::kRoadways:
            case Place::kRows:
                return ++m_nEntries[Level(m_place)] <= m_bounds.entries;
            default:
                return true;
        }
    }

    bool Value(const CScalar& v) {
        if (!CountEntry()) return false;
        CChartTracerDoc& doc = *m_pDoc;
        switch (m_place) {
            case Place::kPlan:
                return m_nKey == kScale && v.Number(-HUGE_VAL, HUGE_VAL, &m_dScale) &&
                       m_dScale > 0.0;
            case Place::kSettings:
                return Setting(v);
            case Place::kTeams:
                return v.kind == CScalar::kText &&
                       PlanTextGbk(*v.text, &doc.m_aTeams.emplace_back());
            case Place::kRoadways:
                return v.kind == CScalar::kText &&
                       PlanTextGbk(*v.text, &doc.m_aRoadways.emplace_back());
            case Place::kStart:
                if (m_nEntries[3] == 1) return v.Integer(1, 12, &m_nMonth);
                return m_nEntries[3] == 2 && v.Integer(1, 31, &m_nDay);
            case Place::kRow:
                return RowField(v);
            default:
                return false;
        }
    }

    bool Setting(const CScalar& v) {
        CChartTracerDoc& doc = *m_pDoc;
        switch (m_nKey) {
            case 0:
                return v.Integer(2006, 3006, &doc.m_nYear);
            case 1:
                return v.Integer(1, 12, &doc.m_nStartMonth);
            case 2:
                return v.Integer(2, 13, &doc.m_nMonthCount);
            case 3:
                return v.Integer(1, 31, &doc.m_nStartDay);
            case 4:
                return v.Number(1.0, 20.0, &doc.m_dCharHeight);
            case 5:
                return v.Number(-HUGE_VAL, HUGE_VAL, &doc.m_dNameCharHeight);
            case 6:
                return v.Number(1.0, 50.0, &doc.m_dRowSpacing);
            case 7:
                return v.Number(0.1, 10.0, &doc.m_dDayLength);
            case 8:
                return Flag(v, &doc.m_bRemarkColumn);
            default:
                return Flag(v, &doc.m_bRemarkRow);
        }
    }

    bool RowField(const CScalar& v) {
        if (m_nKey == kSegment) return Flag(v, &m_pDoc->m_aSegment.back());
        std::string& cell = (*m_pDoc->m_aRows.back())[kRowColumns[m_nKey]];
        switch (v.kind) {
            case CScalar::kUnsigned:
                cell = PlanNumberText(v.unsignedValue);
                return true;
            case CScalar::kSigned:
                cell = PlanNumberText(v.signedValue);
                return true;
            case CScalar::kFloat:
                cell = PlanNumberText(v.floatValue);
                return true;
            case CScalar::kText:
                return PlanTextGbk(*v.text, &cell);
            default:
                return false;
        }
    }

    template <typename T>
    static bool Flag(const CScalar& v, T* pFlag) {
        if (v.kind != CScalar::kFlag) return false;
        *pFlag = v.flag ? 1 : 0;
        return true;
    }

    CChartTracerDoc* m_pDoc;
    const PlanJsonBounds& m_bounds;
    Place m_place = Place::kBefore;
    int m_nKey = -1;              // the key of the member whose value comes next
    uint32_t m_seen[4] = {};      // per level: the keys met in its object so far
    uint64_t m_nEntries[4] = {};  // per level: the elements met in its array so far
    double m_dScale = 0.0;
    int m_nMonth = 0, m_nDay = 0;  // the team start being read
};

}  // namespace

bool ReadPlanJsonDirect(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                        const PlanJsonBounds& bounds) {
    CDirectPlanReader reader(pDoc, bounds);
    return json::sax_parse(utf8, &reader) && reader.Finish(pScale);
}
