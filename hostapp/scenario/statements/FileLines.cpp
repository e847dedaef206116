// Expectations of files the command wrote: there or not, byte for byte the same as another
// file, and values of what jxtp-host inspect makes of a data file.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "inspect/Inspect.h"
#include "planjson/InputBounds.h"
#include "scenario/ScenarioLoader.h"
#include "scenario/ScenarioStatements.h"

namespace {

// The whole file, refused before it is read when larger than the input bound; `written`
// names it in the message.
std::string ReadAll(const std::string& path, const std::string& written) {
    std::string bytes, error;
    if (ReadBoundedFile(path, &bytes, &error)) return bytes;
    if (error == "cannot read the file")
        throw CScenarioError("cannot read the file " + ScenarioQuote(written));
    throw CScenarioError("the file " + ScenarioQuote(written) + " is larger than " + kMaxInputText);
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

// A value as one line of JSON, cut short when long.
std::string Dump(const nlohmann::ordered_json& j) {
    std::string s = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (s.size() > 400) s = s.substr(0, 400) + " ...";
    return s;
}

// The value at the pointer, or null when there is none.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& j,
                                   const nlohmann::ordered_json::json_pointer& at) {
    try {
        if (j.contains(at)) return &j.at(at);
    } catch (const nlohmann::ordered_json::exception&) {
        // An array index that is not a number: nothing there.
    }
    return nullptr;
}

// A value of the file's inspect JSON at a JSON pointer. VALUE in quotes is a string; written
// without quotes it is JSON (a number, true, false, null).
void ExpectInspected(CScenarioReader& r, const std::string& path, const std::string& written) {
    const std::string pointer = r.Text("the JSON pointer");
    const bool quoted = r.PeekQuoted();
    const std::string value = quoted ? r.Text("VALUE") : r.Word("VALUE");
    r.End();
    nlohmann::ordered_json want = value;
    if (!quoted) {
        if (!JsonDepthWithin(value))
            r.Problem(value.substr(0, 40) + "... is nested deeper than " +
                      std::to_string(kMaxJsonDepth) + " levels");
        want = nlohmann::ordered_json::parse(value, nullptr, false);
        if (want.is_discarded())
            r.Problem(value + " is not a JSON value (put a text in double quotes)");
    }
    nlohmann::ordered_json::json_pointer at;
    try {
        at = nlohmann::ordered_json::json_pointer(pointer);
    } catch (const nlohmann::ordered_json::exception&) {
        r.Problem(ScenarioQuote(pointer) + " is not a JSON pointer (\"/rows/0/texts/1\")");
    }
    int status = 0;
    const nlohmann::ordered_json j = InspectDataFile(path, &status);
    if (status == 2)
        throw CScenarioError("the file " + ScenarioQuote(written) +
                             " cannot be inspected: " + j.value("error", std::string()));
    const nlohmann::ordered_json* found = Find(j, at);
    if (!found) {
        // What is there at the deepest part of the pointer that exists.
        nlohmann::ordered_json::json_pointer parent = at.parent_pointer();
        while (!parent.empty() && !Find(j, parent)) parent = parent.parent_pointer();
        throw CScenarioError(
            "the file's inspect JSON has no " + pointer,
            (parent.empty() ? "" : parent.to_string() + ": ") + Dump(*Find(j, parent)));
    }
    if (*found != want) throw CScenarioError("the value at " + pointer + " differs", Dump(*found));
}

}  // namespace

void PlayFileExpect(CScenarioReader& r, const std::string& baseDir) {
    r.SetUsage(
        "expect file \"PATH\" exists|missing\n"
        "expect file \"PATH\" same \"OTHER\"\n"
        "expect file \"PATH\" inspect \"/POINTER\" VALUE");
    const std::string written = r.Text("PATH");
    const std::string path = ScenarioPath(baseDir, written);
    const std::string what =
        r.OneOf({"exists", "missing", "same", "inspect"}, "an expectation of a file");
    if (what == "inspect") return ExpectInspected(r, path, written);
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
    const std::string bytes = ReadAll(path, written);
    const std::string other = ReadAll(ScenarioPath(baseDir, otherWritten), otherWritten);
    if (bytes == other) return;
    size_t at = 0;
    while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
    throw CScenarioError("the files differ",
                         std::to_string(bytes.size()) + " and " + std::to_string(other.size()) +
                             " bytes, first difference at byte " + std::to_string(at) + ": " +
                             Hex(bytes, at) + " / " + Hex(other, at));
}
