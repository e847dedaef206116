// The schedule as CSV and as JSON.
#include <nlohmann/json.hpp>

#include "csv/CsvLine.h"
#include "schedule/Schedule.h"

// The order here is the column order of both writers: ScheduleCsv lists its fields and
// ScheduleXlsx numbers its columns 0 to 7 to match, so a header added or moved needs the same
// change in both.
const std::vector<std::string>& ScheduleHeaders() {
    static const std::vector<std::string> headers = {
        "序号", "队别", "工程名称", "分段", "平行工程", "工期(天)", "开始日期", "结束日期"};
    return headers;
}

const std::vector<std::string>& LeftOutHeaders() {
    static const std::vector<std::string> headers = {"序号", "原因"};
    return headers;
}

std::string ScheduleCsv(const Schedule& schedule) {
    std::string csv = CsvLine(ScheduleHeaders());
    // A segment of 0, a work that is not split, becomes an empty field, so the later fields stay
    // under their headers.
    for (const ScheduleRow& r : schedule.rows)
        csv += CsvLine({std::to_string(r.row), r.team, r.work,
                        r.segment ? std::to_string(r.segment) : "", r.parallel,
                        std::to_string(r.days), FormatDate(r.start), FormatDate(r.end)});
    csv += "\r\n";
    csv += CsvLine({kLeftOutTitle});
    csv += CsvLine(LeftOutHeaders());
    for (const ScheduleLeftOut& l : schedule.leftOut)
        csv += CsvLine({std::to_string(l.row), l.reason});
    return csv;
}

// An ordered_json keeps the keys in the order written here; the library's default type would sort
// them by name.
std::string ScheduleJson(const Schedule& schedule) {
    using Json = nlohmann::ordered_json;
    // Made an array at once, so that a schedule without rows gives [] and not null.
    Json rows = Json::array();
    for (const ScheduleRow& r : schedule.rows)
        rows.push_back({{"row", r.row},
                        {"team", r.team},
                        {"work", r.work},
                        {"segment", r.segment ? Json(r.segment) : Json(nullptr)},
                        {"parallel", r.parallel},
                        {"days", r.days},
                        {"start", FormatDate(r.start)},
                        {"end", FormatDate(r.end)}});
    Json leftOut = Json::array();
    for (const ScheduleLeftOut& l : schedule.leftOut)
        leftOut.push_back({{"row", l.row}, {"reason", l.reason}});
    const Json doc = {{"name", schedule.name}, {"rows", rows}, {"left_out", leftOut}};
    // Indents by one space and leaves non-ASCII text as UTF-8; bytes that are not valid UTF-8 are
    // replaced, where the default handler would throw.
    return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}
