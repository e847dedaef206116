// jxtp-host chart: draws a plan given in JSON with the module's chart builder into a fresh
// stand-in map, then writes the map dump and/or an SVG picture of the map.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string_view>

#include "PlanJson.h"
#include "Subcommands.h"
#include "chart/ChartBuilder.h"
#include "gis/quokka.h"

namespace {

// The arguments are checked before the plan is read, and the plan must be read without error
// before anything is drawn, so a mistake in either leaves the output files untouched. The document
// read from the plan goes to the chart builder, which fills one map, and both the dump and the
// picture are taken from that map. Exit status 2 means the arguments or the plan were refused, 1
// that drawing or writing failed.
const char* const kName = "jxtp-host chart";

// Joins the pieces of a message.
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (std::string_view p : pieces) s.append(p);
    return s;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "%s: %s\nusage: jxtp-host chart PLAN.json [--svg OUT] [--json OUT] "
                 "[--scale 1:N]\n",
                 kName, problem.c_str());
    return 2;
}

// "1:N" with N a positive number; the map scale 1/N.
bool ParseScale(const std::string& text, double* pScale) {
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    if (text.rfind("1:", 0) != 0 || text.size() == 2) return false;
    const char* start = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    const double n = std::strtod(start, &end);
    // strtod reports overflow only through errno, hence the reset before the call. *end refuses
    // trailing text such as "1:500m", and !(n > 0.0) refuses NaN as well as zero and negatives.
    // "1:500" passes and gives 0.002.
    if (errno != 0 || *end != '\0' || !(n > 0.0) || !std::isfinite(n)) return false;
    *pScale = 1.0 / n;
    // A tiny N can be finite while 1/N is not, so the result is tested too. *pScale is already
    // overwritten when this fails.
    return std::isfinite(*pScale) && *pScale > 0.0;
}

// Writes text to a file, or to standard output for "-".
bool WriteOut(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test after it covers a failed open, write or flush alike.
    // An existing file has been emptied by then.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", kName, path.c_str());
    return false;
}

}  // namespace

int RunChart(const std::vector<std::string>& args, const CommandModule& /*module*/) {
    std::string plan, svgPath, jsonPath;
    double scale = 0.0;
    bool scaleGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--svg" || a == "--json" || a == "--scale") {
            if (i + 1 >= args.size()) return Usage(Cat({a, " needs a value"}));
            // The value is taken whatever it looks like, which lets "--svg -" mean standard
            // output.
            const std::string& value = args[++i];
            if (a == "--svg")
                svgPath = value;
            else if (a == "--json")
                jsonPath = value;
            else if (!ParseScale(value, &scale))
                return Usage(
                    Cat({"--scale takes 1:N with N a positive number, not '", value, "'"}));
            else
                scaleGiven = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short to count as an option and falls through to be the plan's
            // name.
            return Usage(Cat({"unknown option '", a, "'"}));
        } else if (plan.empty()) {
            plan = a;
        } else {
            return Usage(Cat({"unexpected argument '", a, "'"}));
        }
    }
    if (plan.empty()) return Usage("no plan file given");
    if (svgPath.empty() && jsonPath.empty()) jsonPath.push_back('-');  // dump to stdout

    CChartTracerDoc doc;
    double planScale = 0.0;
    std::string error;
    if (!ReadPlanJsonFile(plan, &doc, &planScale, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, plan.c_str(), error.c_str());
        return 2;
    }

    CQuokkaMapControl map;
    // The command line wins over the plan's scale; with neither, the map keeps the scale it was
    // constructed with.
    if (scaleGiven)
        map.SetMapScale(scale);
    else if (planScale > 0.0)
        map.SetMapScale(planScale);
    std::vector<int32_t> created;
    if (!BuildChart(&doc, &map, &created)) {
        std::fprintf(stderr, "%s: the chart could not be drawn\n", kName);
        return 1;
    }
    bool ok = true;
    // WriteOut stands left of && so that the picture is still attempted after the dump has failed.
    if (!jsonPath.empty()) ok = WriteOut(jsonPath, map.DumpJson()) && ok;
    if (!svgPath.empty()) ok = WriteOut(svgPath, map.RenderSvg()) && ok;
    return ok ? 0 : 1;
}
