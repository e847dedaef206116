// jxtp-host make-roadways IN.csv OUT.lui: reads the CSV, and only when all of it is sound
// writes the roadway file through the safe writer, so that an existing OUT stays as it was
// on any fault.
#include <cstdio>

#include "Subcommands.h"
#include "common/SafeFile.h"
#include "csv/MakeRoadways.h"
#include "planjson/InputBounds.h"

namespace {

const char* const kName = "jxtp-host make-roadways";
const char* const kUsage = "usage: jxtp-host make-roadways IN.csv OUT.lui\n";

}  // namespace

int RunMakeRoadways(const std::vector<std::string>& args, const CommandModule&) {
    std::vector<std::string> files;
    bool options = true;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\n%s", kName, a.c_str(), kUsage);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        std::fprintf(
            stderr, "%s: %s\n%s", kName,
            files.size() < 2 ? "needs the CSV file and the roadway file" : "takes two files",
            kUsage);
        return 2;
    }
    const std::string& in = files[0];
    const std::string& out = files[1];
    if (OutputIsInput(kName, {in}, out)) return 2;
    // Bounded by the bytes read, which also keeps line numbers within an int.
    std::string bytes;
    if (!ReadInputFile(kName, in, &bytes)) return 2;
    CListContent content;
    std::string error;
    if (!RoadwaysFromCsv(bytes, &content, &error)) {
        std::fprintf(stderr, "%s: %s, %s\n", kName, in.c_str(), error.c_str());
        return 2;
    }
    if (!WriteListContentFile(out, content)) {
        std::fprintf(stderr, "%s: %s: cannot write the file%s\n", kName, out.c_str(),
                     SafeFileProblem().empty() ? "" : (" (" + SafeFileProblem() + ")").c_str());
        return 1;
    }
    return 0;
}
