// jxtp-host make-roadways IN.csv OUT.lui: reads the CSV, and only when all of it is sound
// writes the roadway file through the safe writer, so that an existing OUT stays as it was
// on any fault.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "InputBounds.h"
#include "MakeRoadways.h"
#include "Subcommands.h"
#include "common/SafeFile.h"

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
    std::error_code ec;
    if (std::filesystem::is_directory(in, ec)) {
        std::fprintf(stderr, "%s: %s: cannot read the file (it is a folder)\n", kName, in.c_str());
        return 2;
    }
    // The size is checked before anything is read; it also keeps line numbers within an int.
    const uintmax_t size = std::filesystem::file_size(in, ec);
    if (!ec && size > kMaxInputBytes) {
        std::fprintf(stderr, "%s: %s: the file is larger than %s\n", kName, in.c_str(),
                     kMaxInputText);
        return 2;
    }
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: %s: cannot read the file (%s)\n", kName, in.c_str(),
                     std::strerror(errno));
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    if (file.bad()) {
        std::fprintf(stderr, "%s: %s: cannot read the file\n", kName, in.c_str());
        return 2;
    }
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
