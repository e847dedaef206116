// jxtp-host chart: draws a plan given in JSON, or saved by the plan editor (".lup"), with
// the module's chart builder into a fresh stand-in map, then writes the map dump and/or an
// SVG picture of the map and/or a DXF drawing of it.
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
                 "[--json OUT] [--scale 1:N] [--dxf OUT]\n",
                 kName, problem.c_str());
    return 2;
}

}  // namespace

int RunChart(const std::vector<std::string>& args, const CommandModule& /*module*/) {
    std::vector<std::string> files;
    ChartOutputs out;
    std::string problem;
    if (!ParseChartArgs(args, &files, &out, &problem)) return Usage(problem);
    if (files.size() > 1) return Usage(Cat({"unexpected argument '", files[1], "'"}));
    if (files.empty()) return Usage("no plan file given");
    const std::string& plan = files[0];

    const bool saved = plan.size() > 4 && plan.compare(plan.size() - 4, 4, ".lup") == 0;
    // No output may be written over a file the chart is drawn from.
    std::vector<std::string> inputs = {plan};
    if (saved)
        inputs.insert(inputs.end(), {HostFilePath("/TracerGroup.dat"),
                                     HostFilePath("/TracerSet.cfg"), CompanionPath(plan)});
    for (const std::string* output : {&out.svgPath, &out.jsonPath, &out.dxfPath})
        if (OutputIsInput(kName, inputs, *output)) return 2;

    CChartTracerDoc doc;
    double planScale = 0.0;
    std::string error;
    if (saved ? !ReadSavedPlan(plan, &doc, &error)
              : !ReadPlanJsonFile(plan, &doc, &planScale, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, plan.c_str(), error.c_str());
        return 2;
    }

    return DrawChart(kName, doc, planScale, out);
}
