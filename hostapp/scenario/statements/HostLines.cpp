// The host statements that play the command's protocol beyond the pointer and keys: the
// command status and step the map reports, its command gate, a captured point, repainting,
// command text with its reply, what the map has been asked to do, and the map's exports.
#include <cstdlib>

#include "command/CommandEvents.h"
#include "outputs/OutputFiles.h"
#include "scenario/ScenarioPlayer.h"
#include "scenario/ScenarioReader.h"
#include "schedule/ScheduleOutput.h"
#include "text/gbk.h"
#include "toolkit/cstring.h"

namespace {

double Decimal(CScenarioReader& r, const std::string& what) { return r.Decimal(what); }

std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace

// Each branch reads its arguments and calls r.End() before it touches the map, so a setter runs
// only after the whole line has been read. Any part other than "status" and "gate" is taken as a
// captured point, so a new part needs its own branch ahead of the last one.
void CScenarioPlayer::MapSetting(const std::string& part, CScenarioReader& r) {
    if (part == "status") {
        const long status = r.Number("ID"), step = r.Number("STEP");
        r.End();
        m_map.SetCommandStatus(static_cast<int32_t>(status), static_cast<int32_t>(step));
    } else if (part == "gate") {
        const std::string how = r.OneOf({"open", "refuse", "blocked"}, "a gate");
        r.End();
        // OneOf admits three words, so exactly one of these tests holds. "blocked" opens the gate
        // just as "open" does, and differs only in the kOwnStatus it puts in the list.
        if (how == "open") m_map.SetGate(true, {});
        if (how == "refuse") m_map.SetGate(false, {});
        if (how == "blocked") m_map.SetGate(true, {kOwnStatus});
    } else {
        // "off" stands where X would be, so it has to be tried before a number is read.
        if (r.Take("off")) {
            r.End();
            m_map.SetCapture(false, {});
            return;
        }
        const double x = Decimal(r, "X");
        const double y = Decimal(r, "Y");
        r.End();
        m_map.SetCapture(true, {x, y, 0.0});
    }
}

// The module gets the addresses of the text and of the reply as two integers, so both locals must
// live until MouseStatus returns. What the reply then holds is kept for "reply" in HostExpect.
void CScenarioPlayer::CommandText(CScenarioReader& r) {
    r.SetUsage("command \"TEXT\" [reply \"HOST'S REPLY\"]");
    const std::string text = r.GbkText("the command text");
    // Starts empty or with the host's text from the line; if the module leaves it alone, that same
    // text is what gets recorded below.
    CString reply;
    if (r.Take("reply")) reply = r.GbkText("the host's reply").c_str();
    r.End();
    m_module.MouseStatus(cmdevent::kCommandText, reinterpret_cast<intptr_t>(text.c_str()),
                         reinterpret_cast<intptr_t>(&reply));
    // Tested before the reply is stored, so a failure leaves the previous m_reply and m_bReplied
    // as they were.
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    m_reply = reply.GetString();
    // A flag of its own, because an empty m_reply may be a genuine reply.
    m_bReplied = true;
}

void CScenarioPlayer::Repaint(CScenarioReader& r) {
    r.SetUsage("repaint");
    r.End();
    m_module.MouseStatus(cmdevent::kRepaint, 0, 0);
}

// Each branch reads what is expected, ends the line and then compares. The last argument of Fail
// gives the actual state in the wording of the statement, such as "step 3", or is empty where
// there is none to show.
void CScenarioPlayer::HostExpect(const ScenarioLine& line, const std::string& part,
                                 CScenarioReader& r) {
    if (part == "reply") {
        const std::string reply = r.Text("the reply");
        r.End();
        // Without this test an expected empty reply would match before any command text was
        // played.
        if (!m_bReplied) Fail(&line, "no command text has been given", "");
        if (Utf8(m_reply) != reply)
            Fail(&line, "the reply differs", "reply " + ScenarioQuote(Utf8(m_reply)));
    } else if (part == "operation") {
        // The operation the map has begun last.
        const std::vector<std::string>& ops = m_map.Operations();
        // Only the last operation counts: after A and then B, expecting A fails and shows B.
        const std::string appeared =
            ops.empty() ? "operation none" : "operation " + ScenarioQuote(Utf8(ops.back()));
        if (r.Take("none")) {
            r.End();
            if (!ops.empty()) Fail(&line, "an operation has begun", appeared);
            return;
        }
        const std::string name = r.Text("the operation");
        r.End();
        if (ops.empty() || Utf8(ops.back()) != name) Fail(&line, "the operation differs", appeared);
    } else if (part == "step") {
        const long step = r.Number("the step");
        r.End();
        if (m_map.CommandStep() != step)
            Fail(&line, "the command step differs", "step " + std::to_string(m_map.CommandStep()));
    } else if (part == "modified" || part == "unmodified") {
        r.End();
        if (m_map.Modified() != (part == "modified"))
            Fail(&line, "the map is " + std::string(m_map.Modified() ? "" : "not ") + "modified",
                 m_map.Modified() ? "modified" : "unmodified");
    } else {
        const long n = r.Number("the number of objects drawn");
        r.End();
        const size_t drawn = m_map.DrawnObjects().size();
        if (static_cast<long>(drawn) != n)
            Fail(&line, "the number of objects drawn by repainting differs",
                 "drawn " + std::to_string(drawn));
    }
}

void CScenarioPlayer::Export(const ScenarioLine& line, CScenarioReader& r) {
    r.SetUsage(
        "export json|svg|dxf FILE | export schedule FILE.csv|.json|.xlsx    (FILE - is the "
        "standard output)");
    const std::string kind = r.OneOf({"json", "svg", "dxf", "schedule"}, "an export");
    const std::string file = r.PeekQuoted() ? r.Text("FILE") : r.Word("FILE");
    r.End();
    if (kind == "schedule") return ExportSchedule(line, file);
    // The host's one output writer, as chart's outputs: a file is replaced only once the
    // whole export is in it, and the dump and the picture are written as they are made.
    const std::string path = file == "-" ? file : Path(file);
    // Asked before the writer is started, so the target is not opened for a DXF that cannot be
    // made. The result is null when DXF is available and otherwise the reason.
    if (kind == "dxf" && DxfUnavailable()) {
        m_bOutputFailed = true;
        Fail(&line, "cannot write " + path + ": " + DxfUnavailable(), "");
        return;
    }
    // JSON and SVG go through the sink piece by piece, while the DXF is handed to it in one call.
    // The returned bool tells the writer whether the content is complete.
    const bool written = WriteOutPiecesQuietly(path, [this, &kind](const TextSink& sink) {
        if (kind == "json") return m_map.DumpJsonTo(sink);
        if (kind == "svg") return m_map.RenderSvgTo(sink);
        return sink(m_map.RenderDxf());
    });
    if (written) return;
    // A DXF that cannot be written ends the run with status 2, as chart's --dxf does.
    if (kind == "dxf") m_bOutputFailed = true;
    Fail(&line, "cannot write " + (file == "-" ? std::string("the standard output") : path), "");
}

// The schedule of the chart drawn last, named after the file it goes to.
void CScenarioPlayer::ExportSchedule(const ScenarioLine& line, const std::string& file) {
    // The standard output has no file ending to choose a format by, so it gets CSV.
    const std::string format = file == "-" ? "csv" : ScheduleFormat(file);
    if (format.empty()) {
        Fail(&line, "the schedule is written to a file ending in .csv, .json or .xlsx", "");
        return;
    }
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // The directory is cut off first, so a dot in a directory name does no harm:
    // "v1.2/plan.a.xlsx" becomes "plan.a.xlsx" and then "plan.a".
    if (name.find('.') != std::string::npos) name.resize(name.find_last_of('.'));
    Schedule schedule;
    std::string bytes, why;
    // The whole schedule is turned into bytes before any output is opened, so a failure here
    // leaves an existing file untouched. The || stops at the first failure, and why holds that
    // step's message.
    if (!m_drawnPlan.MakeSchedule(name, &schedule, &why) ||
        !ScheduleBytes(schedule, format, &bytes, &why)) {
        Fail(&line, "no schedule: " + why, "");
        return;
    }
    const std::string path = file == "-" ? file : Path(file);
    if (!WriteOutPiecesQuietly(path, [&bytes](const TextSink& sink) { return sink(bytes); }))
        Fail(&line, "cannot write " + (file == "-" ? std::string("the standard output") : path),
             "");
}
