// The plan part of a plan document written as plan JSON.
#include <nlohmann/json.hpp>

#include "planjson/PlanJson.h"
#include "text/gbk.h"

using nlohmann::ordered_json;

namespace {

ordered_json Texts(const std::vector<std::string>& gbk) {
    // Starts as an explicit array because a default-constructed value is null: an empty team list
    // would then be written as null, not [].
    ordered_json a = ordered_json::array();
    for (const std::string& s : gbk) a.push_back(GbkToUtf8Lossy(s));
    return a;
}

}  // namespace

// Keys come out in the order they are assigned here, since ordered_json keeps insertion order.
// Each text is turned from GBK into UTF-8 first, as dump() throws on a string that is not valid
// UTF-8.
std::string WritePlanJson(const CChartTracerDoc& doc) {
    ordered_json plan;
    plan["teams"] = Texts(doc.m_aTeams);
    plan["roadways"] = Texts(doc.m_aRoadways);
    ordered_json rows = ordered_json::array();
    for (size_t i = 0; i < doc.m_aRows.size(); ++i) {
        const int r = static_cast<int>(i);
        const auto text = [&](int column) { return GbkToUtf8Lossy(doc.GetRowText(r, column)); };
        ordered_json row;
        row["seq"] = text(0);
        // A row past the end of m_aSegment is written as false; the size test must come first to
        // keep the index in range.
        row["segment"] = i < doc.m_aSegment.size() && doc.m_aSegment[i] != 0;
        row["team"] = text(doc.m_nColTeam);
        row["name"] = text(doc.m_nColName);
        row["quantity"] = text(doc.m_nColQuantity);
        row["lithology"] = text(doc.m_nColLithology);
        row["slope"] = text(doc.m_nColSlope);
        row["advance"] = text(doc.m_nColAdvance);
        row["duration"] = text(doc.m_nColDuration);
        row["parallel"] = text(doc.m_nColParallel);
        rows.push_back(row);
    }
    plan["rows"] = rows;
    return plan.dump(2) + "\n";
}
