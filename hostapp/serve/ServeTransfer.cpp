// Files between the person's machine and the home folder: uploads (a roadway CSV becomes a
// roadway file on the way in, with make-roadways' own reader; a plan CSV or plan JSON a plan
// file and its companion, as make-plan makes them) and downloads of files, of the map as
// dump, SVG, PNG and DXF, and of the schedule of the chart drawn last.
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "makeplan/MakePlan.h"
#include "makeplan/MakePlanFiles.h"
#include "ServePaths.h"
#include "ServePng.h"
#include "ServeSession.h"
#include "archive/file.h"
#include "common/SafeFile.h"
#include "csv/MakeRoadways.h"
#include "dialogs/RoadwayImport.h"
#include "plan/ListContentFile.h"
#include "schedule/ScheduleOutput.h"
#include "schedule/ScheduleXlsx.h"

namespace {

// The largest file of home that the page downloads: more than any data file holds.
constexpr uint64_t kDownloadLimit = 256ull << 20;

bool EndsWith(const std::string& name, const std::string& lowerExtension) {
    if (name.size() < lowerExtension.size()) return false;
    std::string ext = name.substr(name.size() - lowerExtension.size());
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == lowerExtension;
}

bool EndsWithCsv(const std::string& name) { return EndsWith(name, ".csv"); }

CServeReply Refused(int status, const std::string& why) {
    return {status, "text/plain; charset=utf-8", why, ""};
}

// A text of this file's as the page's UTF-8 (the sources are compiled to GBK).
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Named(const std::string& name) { return nlohmann::json({{"name", name}}).dump(); }

}  // namespace

// in.x: 1 when the upload may replace a file that is there; without it such an upload is
// refused with 409 and {"exists": NAME}, so that the page asks the person first.
// A plan CSV or plan JSON becomes the plan file of its name (".lup") and its companion
// (".lub"), with the home folder's team file; the question comes when either is there.
void CServeSession::Upload(const CServeInput& in) {
    CServeReply reply;
    std::string name = in.text;
    const bool csv = EndsWithCsv(name);
    const bool json = EndsWith(name, ".json");
    const bool plan = (csv && LooksLikePlanCsv(in.body)) || (json && LooksLikePlanJson(in.body));
    if (plan) name = name.substr(0, name.size() - (csv ? 4 : 5)) + ".lup";
    else if (csv) name = name.substr(0, name.size() - 4) + ".lui";
    std::string path, why;
    struct stat st;
    const bool ok = ServeFile(m_home, in.what, name, &path, &why);
    std::string there;
    if (ok && lstat(path.c_str(), &st) == 0)
        there = name;
    else if (ok && plan && lstat(CompanionPath(path).c_str(), &st) == 0)
        there = CompanionPath(name);
    if (!ok) {
        reply = Refused(403, why);
    } else if (in.x != 1 && !there.empty()) {
        reply = {409, "application/json",
                 nlohmann::json({{"exists", there}, {"message", there + U8(u8" 已存在")}}).dump(),
                 ""};
    } else if (plan) {
        const CMakePlanOutcome made =
            MakePlanFiles(in.body, m_home + "/TracerGroup.dat", path, false);
        // The page names files by their place in home, as its file dialogs do.
        std::string error = made.strError;
        for (size_t at; (at = error.find(m_home + "/")) != std::string::npos;)
            error.erase(at, m_home.size() + 1);
        if (made.nStatus == 2)
            reply = Refused(422, U8(u8"计划表有误: ") + error);
        else if (made.nStatus != 0)
            reply = Refused(500, U8(u8"无法写入 ") + name);
        else
            reply = {200, "application/json", Named(name), ""};
    } else if (csv) {
        CListContent content;
        if (!RoadwaysFromCsv(in.body, &content, &why))
            reply = Refused(422, U8(u8"巷道表 (CSV) 有误: ") + why);
        else if (!WriteListContentFile(path, content))
            reply = Refused(500, U8(u8"无法写入 ") + name);
        else
            reply = {200, "application/json", Named(name), ""};
    } else {
        const std::string& bytes = in.body;
        if (!WriteFileSafely(path, [&](CFile& f) {
                return bytes.empty() || f.Write(bytes.data(), bytes.size()) ? TRUE : FALSE;
            }))
            reply = Refused(500, U8(u8"无法写入 ") + name);
        else
            reply = {200, "application/json", Named(name), ""};
    }
    // What it came to stays in the status line until the person's next action; a question
    // the page asks first leaves the line as it is.
    if (reply.status == 200)
        m_note = U8(u8"已上传 ") + name;
    else if (reply.status != 409)
        m_note = reply.body;
    if (in.reply) in.reply->set_value(reply);
}

// The schedule as CSV, JSON or XLSX ("csv", "json", "xlsx"), named "schedule".
CServeReply CServeSession::ScheduleDownload(const std::string& format) const {
    static const struct {
        const char* format;
        const char* type;
    } kTypes[] = {{"csv", "text/csv; charset=utf-8"},
                  {"json", "application/json"},
                  {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}};
    for (const auto& t : kTypes) {
        if (format != t.format) continue;
        Schedule schedule;
        std::string bytes, why;
        if (!m_drawnPlan.Has()) return Refused(404, U8(u8"还没有画出图表，没有进度表"));
        // The server links the workbook maker: it loads the libraries it needs anyway.
        if (!m_drawnPlan.MakeSchedule("schedule", &schedule, &why) ||
            !(format == "xlsx" ? ScheduleXlsx(schedule, &bytes, &why)
                               : ScheduleBytes(schedule, format, &bytes, &why)))
            return Refused(500, U8(u8"无法生成进度表: ") + why);
        return {200, t.type, std::move(bytes), "schedule." + format};
    }
    return Refused(400, U8(u8"未知的下载: schedule-") + format);
}

void CServeSession::Download(const CServeInput& in) {
    CServeReply reply;
    if (in.what == "dump") {
        reply = {200, "application/json", m_map.DumpJson(), "map.json"};
    } else if (in.what == "svg") {
        reply = {200, "image/svg+xml", m_map.RenderSvg(), "map.svg"};
    } else if (in.what == "dxf") {
        reply = {200, "application/dxf", m_map.RenderDxf(), "map.dxf"};
    } else if (in.what == "png") {
        std::string png;
        switch (ServePng(m_map.RenderSvg(), &png)) {
            case EServePng::ok:
                reply = {200, "image/png", std::move(png), "map.png"};
                break;
            case EServePng::noConverter:
                reply = Refused(500, U8(u8"无法生成 PNG: 服务器上找不到 rsvg-convert"));
                break;
            default:
                reply = Refused(500, U8(u8"无法生成 PNG: rsvg-convert 未能绘制地图"));
                break;
        }
    } else if (in.what.rfind("schedule-", 0) == 0) {
        reply = ScheduleDownload(in.what.substr(9));
    } else if (in.what == "file") {
        // in.text: the folder and the name, "sub/name" or "name".
        const size_t slash = in.text.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : in.text.substr(0, slash);
        const std::string name = slash == std::string::npos ? in.text : in.text.substr(slash + 1);
        std::string path, why;
        if (!in.text.empty() && in.text[0] == '/') {
            reply = Refused(403, U8(u8"不允许绝对路径"));
        } else if (!ServeFile(m_home, folder, name, &path, &why)) {
            reply = Refused(403, why);
        } else {
            // Opened as every file is read: without blocking, a regular file only, and no more
            // than a download may hold.
            std::string bytes;
            switch (CFile::ReadAll(path, kDownloadLimit, &bytes)) {
                case CFile::ReadAllStatus::ok:
                    reply = {200, "application/octet-stream", std::move(bytes), name};
                    break;
                case CFile::ReadAllStatus::tooLarge:
                    reply = Refused(413, U8(u8"文件太大，不能下载"));
                    break;
                default:
                    reply = Refused(404, U8(u8"没有这个文件: ") + in.text);
                    break;
            }
        }
    } else {
        reply = Refused(400, U8(u8"未知的下载: ") + in.what);
    }
    if (in.reply) in.reply->set_value(std::move(reply));
}

// The status line's note says what the last request came to until the person's next
// action: a click, a key, typed text, an answer, a file dialog's choice; pointer moves,
// wheels, the view's changes, transfers and marks leave it.
void CServeSession::EndNote(const CServeInput& in) {
    static const char* const kActions[] = {"launch", "escape", "end",    "click",
                                           "key",    "text",   "answer", "filedialog"};
    bool action = in.kind == "mouse" && (in.what == "down" || in.what == "dblclick");
    for (const char* k : kActions) action = action || in.kind == k;
    if (action) m_note.clear();
}
