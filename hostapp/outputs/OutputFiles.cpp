// Options, drawing and outputs shared by the subcommands that draw a chart.
#include "outputs/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "chart/ChartBuilder.h"
#include "common/SafeFile.h"
#include "gis/quokka.h"

namespace {

// Why the last output could not be written; empty when it was, or when nothing tells.
std::string s_problem;

constexpr int kNotAStream = -2;

#ifdef _WIN32
// Windows has no FIFOs by path for this program to write into: every output is a file that
// the safe writer replaces.
int OpenStream(const std::string&) { return kNotAStream; }
#else
// A character device or a FIFO at the path (after its links), opened for writing without
// blocking: a FIFO that no process reads is refused at once rather than waited on. Its
// descriptor, back in blocking mode; kNotAStream for anything else (the safe writer's
// business); -1, with s_problem set, when it cannot be opened.
int OpenStream(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return kNotAStream;
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        s_problem = errno == ENXIO ? "it is a FIFO that no process reads" : std::strerror(errno);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        s_problem = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}
#endif

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool ParseScale(const std::string& text, double* pScale) {
    if (text.rfind("1:", 0) != 0 || text.size() == 2) return false;
    const char* start = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    const double n = std::strtod(start, &end);
    if (errno != 0 || *end != '\0' || !(n > 0.0) || !std::isfinite(n)) return false;
    *pScale = 1.0 / n;
    return std::isfinite(*pScale) && *pScale > 0.0;
}

const char* DxfUnavailable() {
#ifdef JXTP_NO_DXF_WRITER
    return "this build has no DXF writer (dxflib is Linux-only)";
#else
    return nullptr;
#endif
}

bool WriteOut(const char* program, const std::string& path, const std::string& text) {
    return WriteOutPieces(program, path, [&text](const TextSink& sink) { return sink(text); });
}

bool WriteOutPieces(const char* program, const std::string& path, const TextPieces& pieces) {
    if (WriteOutPiecesQuietly(path, pieces)) return true;
    std::fprintf(stderr, "%s: cannot write %s", program, path.c_str());
    if (!s_problem.empty()) std::fprintf(stderr, ": %s", s_problem.c_str());
    std::fputc('\n', stderr);
    return false;
}

const std::string& WriteOutProblem() { return s_problem; }

bool WriteOutPiecesQuietly(const std::string& path, const TextPieces& pieces) {
    s_problem.clear();
    if (path == "-") {
        const bool made = pieces([](std::string_view piece) {
            std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(std::cout);
        });
        std::cout.flush();
        return made && static_cast<bool>(std::cout);
    }
    // A device or a pipe (/dev/stdout, /dev/null, a FIFO a process reads) is written into,
    // not replaced; anything else but a file (a folder, a socket) the safe writer refuses.
    const int fd = OpenStream(path);
    if (fd == kNotAStream) {
        // A file is replaced only when the whole text is in it.
        const bool ok = WriteFileSafely(path, [&](CFile& f) {
            return pieces(
                [&f](std::string_view piece) { return f.Write(piece.data(), piece.size()); });
        });
        if (!ok) s_problem = SafeFileProblem();
        return ok;
    }
    if (fd < 0) return false;
    const bool made = pieces([fd](std::string_view piece) { return WriteAll(fd, piece); });
    const bool closed = close(fd) == 0;
    if (!made || !closed) s_problem = std::strerror(errno);
    return made && closed;
}

bool ParseChartArgs(const std::vector<std::string>& args, std::vector<std::string>* pFiles,
                    ChartOutputs* pOut, std::string* pProblem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--svg" && a != "--json" && a != "--dxf" && a != "--scale") {
            if (a.size() > 1 && a[0] == '-') {
                *pProblem = "unknown option '" + a + "'";
                return false;
            }
            pFiles->push_back(a);
            continue;
        }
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
            pOut->dxfPath = value;
        } else if (!ParseScale(value, &pOut->scale)) {
            *pProblem = "--scale takes 1:N with N a positive number, not '" + value + "'";
            return false;
        }
    }
    return true;
}

int WriteChartOutputs(const char* program, const CQuokkaMapControl& map, const ChartOutputs& out) {
    const bool none =
        out.svgPath.empty() && out.jsonPath.empty() && out.dxfPath.empty() && !out.bOtherOutput;
    const std::string json = none ? "-" : out.jsonPath;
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
    if (!out.dxfPath.empty() && DxfUnavailable()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, out.dxfPath.c_str(),
                     DxfUnavailable());
        return 2;
    }
    if (!out.dxfPath.empty() && !WriteOut(program, out.dxfPath, map.RenderDxf())) return 2;
    return ok ? 0 : 1;
}

int DrawChart(const char* program, const CChartTracerDoc& doc, double planScale,
              const ChartOutputs& out, CChartLayout* pLayout) {
    CQuokkaMapControl map;
    if (out.scale > 0.0)
        map.SetMapScale(out.scale);
    else if (planScale > 0.0)
        map.SetMapScale(planScale);
    std::vector<int32_t> created;
    if (!BuildChart(&doc, &map, &created, pLayout)) {
        std::fprintf(stderr, "%s: the chart could not be drawn\n", program);
        return 1;
    }
    return WriteChartOutputs(program, map, out);
}
