// Options, drawing and outputs shared by the subcommands that draw a chart.
#include "OutputFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "chart/ChartBuilder.h"
#include "common/SafeFile.h"
#include "gis/quokka.h"

bool ParseScale(const std::string& text, double* pScale) {
    // rfind from position 0 tests the prefix only. "1:2000" passes and ends as 0.0005; "1:" alone
    // is refused.
    if (text.rfind("1:", 0) != 0 || text.size() == 2) return false;
    const char* start = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    const double n = std::strtod(start, &end);
    // A range error, trailing text as in "1:500x", zero, a negative number, NaN and infinity all
    // fail here; !(n > 0.0) is written so that NaN fails too.
    if (errno != 0 || *end != '\0' || !(n > 0.0) || !std::isfinite(n)) return false;
    *pScale = 1.0 / n;
    return std::isfinite(*pScale) && *pScale > 0.0;
}

bool WriteOut(const char* program, const std::string& path, const std::string& text) {
    // The whole text goes through as a single piece, so "-", devices and files are handled in one
    // place.
    return WriteOutPieces(program, path, [&text](const TextSink& sink) { return sink(text); });
}

bool WriteOutPieces(const char* program, const std::string& path, const TextPieces& pieces) {
    if (path == "-") {
        const bool made = pieces([](std::string_view piece) {
            std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(std::cout);
        });
        std::cout.flush();
        return made && static_cast<bool>(std::cout);
    }
    // A file is replaced only when the whole text is in it; anything but a file (a folder, a
    // device, a pipe) is refused and left alone: "-" is the way to the standard output.
    const bool ok = WriteFileSafely(path, [&](CFile& f) {
        return pieces([&f](std::string_view piece) { return f.Write(piece.data(), piece.size()); });
    });
    if (ok) return true;
    std::fprintf(stderr, "%s: cannot write %s", program, path.c_str());
    if (!SafeFileProblem().empty()) std::fprintf(stderr, ": %s", SafeFileProblem().c_str());
    std::fputc('\n', stderr);
    return false;
}

bool ParseChartArgs(const std::vector<std::string>& args, std::vector<std::string>* pFiles,
                    ChartOutputs* pOut, std::string* pProblem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--svg" && a != "--json" && a != "--dxf" && a != "--scale") {
            // A lone "-" is no option and is kept among the files.
            if (a.size() > 1 && a[0] == '-') {
                *pProblem = "unknown option '" + a + "'";
                return false;
            }
            pFiles->push_back(a);
            continue;
        }
        // The next argument is taken as the value whatever it looks like: "--svg --json" names an
        // SVG file "--json". A repeated option keeps its last value.
        if (i + 1 >= args.size()) {
            *pProblem = a + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (a == "--svg") {
            pOut->svgPath = value;
        } else if (a == "--json") {
            pOut->jsonPath = value;
        } else if (a == "--dxf") {
            // Only --scale can reach this branch, since the test at the top of the loop let just
            // four options through.
            pOut->dxfPath = value;
        } else if (!ParseScale(value, &pOut->scale)) {
            *pProblem = "--scale takes 1:N with N a positive number, not '" + value + "'";
            return false;
        }
    }
    return true;
}

int WriteChartOutputs(const char* program, const CQuokkaMapControl& map, const ChartOutputs& out) {
    const bool none = out.svgPath.empty() && out.jsonPath.empty() && out.dxfPath.empty();
    const std::string json = none ? "-" : out.jsonPath;
    // Each write stands to the left of "&& ok", so a failed dump does not keep the SVG from being
    // tried, and a later success does not hide the failure.
    bool ok = true;
    // The dump and the SVG are written as they are made, never held whole.
    if (!json.empty())
        ok = WriteOutPieces(program, json,
                            [&map](const TextSink& sink) { return map.DumpJsonTo(sink); }) &&
             ok;
    if (!out.svgPath.empty())
        ok = WriteOutPieces(program, out.svgPath,
                            [&map](const TextSink& sink) { return map.RenderSvgTo(sink); }) &&
             ok;
    // A DXF failure gives 2 even when an earlier output has already failed.
    if (!out.dxfPath.empty() && !WriteOut(program, out.dxfPath, map.RenderDxf())) return 2;
    return ok ? 0 : 1;
}

int DrawChart(const char* program, const CChartTracerDoc& doc, double planScale,
              const ChartOutputs& out) {
    CQuokkaMapControl map;
    // A scale of 0 means none was given; with neither scale the map keeps the one it was
    // constructed with.
    if (out.scale > 0.0)
        map.SetMapScale(out.scale);
    else if (planScale > 0.0)
        map.SetMapScale(planScale);
    std::vector<int32_t> created;
    // The chart is built before any output is opened, so a failure here leaves existing files
    // untouched.
    if (!BuildChart(&doc, &map, &created)) {
        std::fprintf(stderr, "%s: the chart could not be drawn\n", program);
        return 1;
    }
    return WriteChartOutputs(program, map, out);
}
