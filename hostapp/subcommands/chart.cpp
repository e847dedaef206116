// jxtp-host chart: draws a plan given in JSON, or saved by the plan editor (".lup"), with
// the module's chart builder into a fresh stand-in map, then writes the map dump and/or an
// SVG picture of the map and/or a DXF drawing of it, and/or the schedule of its bars.
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "Subcommands.h"
#include "common/HostFiles.h"
#include "dialogs/RoadwayImport.h"
#include "outputs/OutputFiles.h"
#include "planjson/InputBounds.h"
#include "planjson/PlanJson.h"
#include "planjson/SavedPlan.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleOutput.h"

namespace {

const char* const kName = "jxtp-host chart";

// Joins the pieces of a message.
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (std::string_view p : pieces) s.append(p);
    return s;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "%s: %s\nusage: jxtp-host [--home DIR] chart PLAN.json|PLAN.lup [--svg OUT] "
                 "[--json OUT] [--scale 1:N] [--dxf OUT] [--schedule OUT.csv|.json|.xlsx]\n",
                 kName, problem.c_str());
    return 2;
}

// The plan's name: its file's name without folder and extension.
std::string PlanName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// Takes every --schedule OUT out of the arguments; false with a message for a missing value
// or an OUT that names no schedule format.
bool TakeSchedules(std::vector<std::string>* pArgs, std::vector<std::string>* pPaths,
                   std::string* pProblem) {
    std::vector<std::string>& args = *pArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--schedule") continue;
        if (i + 1 >= args.size()) {
            *pProblem = "--schedule needs a value";
            return false;
        }
        const std::string& path = args[i + 1];
        if (path != "-" && ScheduleFormat(path).empty()) {
            *pProblem =
                "--schedule writes a file ending in .csv, .json or .xlsx, not '" + path + "'";
            return false;
        }
        pPaths->push_back(path);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

}  // namespace

int RunChart(const std::vector<std::string>& given, const CommandModule& /*module*/) {
    std::vector<std::string> files;
    std::vector<std::string> args = given;
    ChartOutputs out;
    std::string problem;
    std::vector<std::string> schedules;
    if (!TakeSchedules(&args, &schedules, &problem)) return Usage(problem);
    if (!ParseChartArgs(args, &files, &out, &problem)) return Usage(problem);
    if (files.size() > 1) return Usage(Cat({"unexpected argument '", files[1], "'"}));
    if (files.empty()) return Usage("no plan file given");
    const std::string& plan = files[0];

    const bool saved = plan.size() > 4 && plan.compare(plan.size() - 4, 4, ".lup") == 0;
    // No output may be written over a file the chart is drawn from.
    std::vector<std::string> inputs = {plan};
    if (saved)
        inputs.insert(inputs.end(), {TeamFilePath(),
                                     SettingsFilePath(), CompanionPath(plan)});
    for (const std::string* output : {&out.svgPath, &out.jsonPath, &out.dxfPath})
        if (OutputIsInput(kName, inputs, *output)) return 2;
    for (const std::string& output : schedules)
        if (OutputIsInput(kName, inputs, output)) return 2;

    CChartTracerDoc doc;
    double planScale = 0.0;
    std::string error;
    if (saved ? !ReadSavedPlan(plan, &doc, &error)
              : !ReadPlanJsonFile(plan, &doc, &planScale, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, plan.c_str(), error.c_str());
        return 2;
    }

    if (schedules.empty()) return DrawChart(kName, doc, planScale, out);
    out.bOtherOutput = true;  // the schedule alone writes no map dump
    CChartLayout layout;
    int status = DrawChart(kName, doc, planScale, out, &layout);
    if (layout.monthEdges.empty()) return status;  // no chart, already said
    Schedule schedule;
    if (!ScheduleOfLayout(doc, layout, PlanName(plan), &schedule, &error)) {
        std::fprintf(stderr, "%s: %s: no schedule: %s\n", kName, plan.c_str(), error.c_str());
        return status == 0 ? 1 : status;
    }
    for (const std::string& path : schedules)
        if (!WriteScheduleFile(kName, path, schedule) && status == 0) status = 1;
    return status;
}
