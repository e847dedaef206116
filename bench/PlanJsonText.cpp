// A synthetic plan of the generator as plan JSON text (PlanJsonText.h).
#include "PlanJsonText.h"

#include <nlohmann/json.hpp>

#include "text/gbk.h"

namespace bench {

// Builds the whole JSON tree in memory, then serializes it once; ordered_json keeps insertion
// order, so the text follows the assignments below. The start lists must be at least as long as
// m_aTeams, and m_aSegment as m_aRows, since the indexing is unchecked.
std::string PlanJsonText(const CChartTracerDoc& doc, double scale) {
    using nlohmann::ordered_json;
    ordered_json plan;
    plan["scale"] = scale;
    plan["settings"] = {{"year", doc.m_nYear},
                        {"start_month", doc.m_nStartMonth},
                        {"month_count", doc.m_nMonthCount},
                        {"start_day", doc.m_nStartDay},
                        {"char_height", doc.m_dCharHeight},
                        {"name_char_height", doc.m_dNameCharHeight},
                        {"row_spacing", doc.m_dRowSpacing},
                        {"day_length", doc.m_dDayLength},
                        {"remark_column", doc.m_bRemarkColumn != 0},
                        {"remark_row", doc.m_bRemarkRow != 0}};
    ordered_json teams = ordered_json::array(), starts = ordered_json::array();
    for (size_t t = 0; t < doc.m_aTeams.size(); ++t) {
        // Converted first because dump() throws on strings that are not valid UTF-8.
        teams.push_back(GbkToUtf8Lossy(doc.m_aTeams[t]));
        // Led by a number, the pair becomes an array, not an object: the generator's fifth team
        // gives [2,5].
        starts.push_back({doc.m_aTeamStartMonth[t], doc.m_aTeamStartDay[t]});
    }
    plan["teams"] = std::move(teams);
    plan["team_starts"] = std::move(starts);
    ordered_json rows = ordered_json::array();
    // Position is the row's column index, so reordering these would mislabel the values.
    static const char* const kKeys[] = {"seq",       "segment", "team",    "name",     "quantity",
                                        "lithology", "slope",   "advance", "duration", "parallel"};
    for (size_t i = 0; i < doc.m_aRows.size(); ++i) {
        ordered_json row;
        for (int c = 0; c < 10; ++c) {
            // The flag is held outside the row's texts and goes out as a boolean; quantities and
            // durations stay strings.
            if (c == 1)
                row[kKeys[c]] = doc.m_aSegment[i] != 0;
            else
                row[kKeys[c]] = GbkToUtf8Lossy(doc.GetRowText(static_cast<int>(i), c));
        }
        rows.push_back(std::move(row));
    }
    plan["rows"] = std::move(rows);
    return plan.dump() + "\n";
}

}  // namespace bench
