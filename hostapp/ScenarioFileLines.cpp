// Expectations of files the command wrote: there or not, and byte for byte the same as
// another file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ScenarioStatements.h"

namespace {

std::string Join(const std::string& baseDir, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return baseDir + "/" + path;
}

bool ReadAll(const std::string& path, std::string* pBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    pBytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string Hex(const std::string& bytes, size_t at) {
    std::string s;
    for (size_t i = at; i < bytes.size() && i < at + 8; ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(bytes[i]));
        if (!s.empty()) s += ' ';
        s += buf;
    }
    return s.empty() ? "(end)" : s;
}

}  // namespace

void PlayFileExpect(CScenarioReader& r, const std::string& baseDir) {
    r.SetUsage(
        "expect file \"PATH\" exists|missing\n"
        "expect file \"PATH\" same \"OTHER\"");
    const std::string written = r.Text("PATH");
    const std::string path = Join(baseDir, written);
    const std::string what = r.OneOf({"exists", "missing", "same"}, "an expectation of a file");
    std::error_code ec;
    if (what == "exists" || what == "missing") {
        r.End();
        const bool there = std::filesystem::exists(path, ec);
        if (there != (what == "exists"))
            throw CScenarioError("the file " + ScenarioQuote(written) + " is " +
                                 (there ? "there" : "missing"));
        if (there && !std::filesystem::is_regular_file(path, ec))
            throw CScenarioError(ScenarioQuote(written) + " is not a file");
        return;
    }
    const std::string otherWritten = r.Text("OTHER");
    r.End();
    std::string bytes, other;
    if (!ReadAll(path, &bytes))
        throw CScenarioError("cannot read the file " + ScenarioQuote(written));
    if (!ReadAll(Join(baseDir, otherWritten), &other))
        throw CScenarioError("cannot read the file " + ScenarioQuote(otherWritten));
    if (bytes == other) return;
    size_t at = 0;
    while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
    throw CScenarioError("the files differ",
                         std::to_string(bytes.size()) + " and " + std::to_string(other.size()) +
                             " bytes, first difference at byte " + std::to_string(at) + ": " +
                             Hex(bytes, at) + " / " + Hex(other, at));
}
