// Helpers of the DXF tests.
#include "dxf_support.h"

#include <fstream>
#include <utility>

#include "gis/quokka.h"
#include "support/testsupport.h"

namespace {

// The drawing as (code, value) pairs.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& groups) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    // Each pair takes two lines, the code and then the value. A last pair without its closing line
    // break is dropped.
    while (at < groups.size()) {
        const size_t e1 = groups.find('\n', at);
        if (e1 == std::string::npos) break;
        const size_t e2 = groups.find('\n', e1 + 1);
        if (e2 == std::string::npos) break;
        std::string code = groups.substr(at, e1 - at);
        // Codes are stored without padding, so "  0" becomes "0" and can be compared directly.
        // Values keep their spaces.
        code.erase(0, code.find_first_not_of(' '));
        out.emplace_back(code, groups.substr(e1 + 1, e2 - e1 - 1));
        at = e2 + 1;
    }
    return out;
}

std::string Join(const std::vector<std::pair<std::string, std::string>>& pairs, size_t from,
                 size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        const std::string& code = pairs[i].first;
        // Puts back the padding that Pairs removed: "0" becomes "  0" and "370" stays as it is, so
        // the result can be compared with the expected bytes.
        s.append(code.size() < 3 ? 3 - code.size() : 0, ' ').append(code).append("\n");
        s.append(pairs[i].second).append("\n");
    }
    return s;
}

// The pairs from the one after (0, start) with (2, name) to the next (0, end).
std::string Between(const std::string& dxf, const char* start, const std::string& name,
                    const char* end) {
    const auto p = Pairs(dxf);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Both pairs must match, code and value together, so a text that merely reads SECTION is
        // not taken for a start.
        if (p[i] != std::make_pair(std::string("0"), std::string(start)) ||
            p[i + 1] != std::make_pair(std::string("2"), name))
            continue;
        // Without an end mark the piece runs to the end of the drawing.
        size_t j = i + 2;
        while (j < p.size() && p[j] != std::make_pair(std::string("0"), std::string(end))) ++j;
        return Join(p, i + 2, j);
    }
    return "";
}

}  // namespace

std::string Section(const std::string& dxf, const std::string& name) {
    return Between(dxf, "SECTION", name, "ENDSEC");
}

std::string Table(const std::string& dxf, const std::string& name) {
    const std::string t = Between(dxf, "TABLE", name, "ENDTAB");
    const size_t first = t.find("  0\n");
    // A table without records gives an empty string here, while TableHead then returns the whole
    // piece.
    return first == std::string::npos ? "" : t.substr(first);
}

std::string TableHead(const std::string& dxf, const std::string& name) {
    const std::string t = Between(dxf, "TABLE", name, "ENDTAB");
    return t.substr(0, t.find("  0\n"));
}

// A record's name comes after its handle and class marks, so the inner loop runs through the whole
// record before deciding. The first record with the name wins.
std::string Record(const std::string& dxf, const std::string& type, const std::string& name) {
    const auto p = Pairs(Table(dxf, type));
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].first != "0") continue;
        size_t j = i + 1;
        bool named = false;
        for (; j < p.size() && p[j].first != "0"; ++j)
            if (p[j].first == "2" && p[j].second == name) named = true;
        if (named) return Join(p, i, j);
        // Steps back by one because the outer loop adds one, which lands exactly on the next
        // record's opening pair.
        i = j - 1;
    }
    return "";
}

std::vector<std::string> Groups(const std::string& groups, int code) {
    std::vector<std::string> out;
    // Codes are compared as text, which works because Pairs has stripped their padding.
    for (const auto& [c, v] : Pairs(groups))
        if (c == std::to_string(code)) out.push_back(v);
    return out;
}

// The paths stand in single quotes, so spaces are fine but a quote within a path would break the
// command.
std::string CheckDxfFiles(const std::string& dxf, const std::string& dump, const std::string& png) {
    // The system's python, whose ezdxf and matplotlib are Debian's; no sanitizer runtime
    // is handed to it.
    std::string line =
        "env -u LD_PRELOAD /usr/bin/python3 " JXTP_DXF_CHECK " '" + dxf + "' '" + dump + "'";
    if (!png.empty()) line += " --png '" + png + "'";
    int status = 0;
    // Errors are merged into the output, so a Python traceback shows up in the failed comparison
    // instead of being lost.
    std::string out = RunCommand(line + " 2>&1", &status);
    // Appended to the result so that a script which prints "ok" and then fails cannot equal the
    // expected text.
    if (status != 0) out += "(exit status " + std::to_string(status) + ")\n";
    return out;
}

std::string CheckWithEzdxf(const CQuokkaMapControl& map, const std::string& dir) {
    const std::string dxf = dir + "/map.dxf", dump = dir + "/map.json";
    // Both temporary streams close at the end of their statements, so the files are complete
    // before Python opens them.
    std::ofstream(dxf, std::ios::binary) << map.RenderDxf();
    std::ofstream(dump, std::ios::binary) << map.DumpJson();
    return CheckDxfFiles(dxf, dump);
}
