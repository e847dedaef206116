// Options, drawing and outputs shared by the subcommands that draw a chart.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CChartTracerDoc;
struct CChartLayout;
class CQuokkaMapControl;

// The outputs of a drawn chart: --svg OUT, --json OUT, --dxf OUT, --scale 1:N.
struct ChartOutputs {
    std::string svgPath;
    std::string jsonPath;
    std::string dxfPath;
    double scale = 0.0;         // 0: not given
    bool bOtherOutput = false;  // the caller writes an output of its own: no dump by default
};

// Splits a chart subcommand's arguments into the output options and the other arguments
// (*pFiles, in order). False with a message in *pProblem for an unknown option or an option
// without its value.
bool ParseChartArgs(const std::vector<std::string>& args, std::vector<std::string>* pFiles,
                    ChartOutputs* pOut, std::string* pProblem);
// Writes the map dump, the SVG and/or the DXF as asked (the dump to standard output when
// none is asked, unless out.bOtherOutput). 0 when all are written; 2 when the DXF cannot be
// written, else 1 when another output cannot be.
int WriteChartOutputs(const char* program, const CQuokkaMapControl& map, const ChartOutputs& out);

// "1:N" with N a positive number gives the map scale 1/N; false for anything else.
bool ParseScale(const std::string& text, double* pScale);

// Why this build writes no DXF drawing (its GIS stand-in has no dxflib); null when it does.
const char* DxfUnavailable();

// Writes text to a file, or to standard output for "-". A file is replaced through the safe
// writer; a character device or a FIFO (/dev/stdout, /dev/null, a pipe) is written into, and
// a FIFO that no process reads is refused rather than waited on; anything else but a file is
// refused. False (with a message naming the program, the file and why, on standard error)
// when it cannot be written.
bool WriteOut(const char* program, const std::string& path, const std::string& text);

// A text made in pieces: `pieces` hands each one to the sink it is given, in order, and
// returns false when the sink refused one (or the text could not be made).
using TextSink = std::function<bool(std::string_view piece)>;
using TextPieces = std::function<bool(const TextSink& sink)>;
// WriteOut for a text made in pieces, each written as it comes: a file is still replaced
// only once the whole text is in it.
bool WriteOutPieces(const char* program, const std::string& path, const TextPieces& pieces);
// WriteOutPieces for a caller that reports a failure itself: no message.
bool WriteOutPiecesQuietly(const std::string& path, const TextPieces& pieces);
// Why the last WriteOut could not write, as far as it is known ("" otherwise).
const std::string& WriteOutProblem();

// Draws the document's chart into a fresh stand-in map (at the --scale given, else the
// plan's scale when it has one) and writes the outputs. The exit status: 0, or 1 when the
// chart cannot be drawn, or that of WriteChartOutputs. With pLayout, the chart's layout
// (its month columns and bars) in *pLayout.
int DrawChart(const char* program, const CChartTracerDoc& doc, double planScale,
              const ChartOutputs& out, CChartLayout* pLayout = nullptr);
