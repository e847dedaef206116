// The schedule written in the format a file's name asks. Its XLSX comes from the
// spreadsheet library libjxtp_xlsx.so beside the program, loaded the first time a workbook
// is asked for, so that no other run loads libxlsxwriter and the compression and
// cryptography libraries it needs; a program that links the workbook maker in hands it
// over instead.
#include "schedule/ScheduleOutput.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <cstdio>

#include "ModuleLoader.h"
#include "outputs/OutputFiles.h"

namespace {

ScheduleXlsxMaker s_maker = nullptr;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

#ifdef _WIN32
// libxlsxwriter has no Windows build here: no workbook maker to load.
ScheduleXlsxMaker LoadMaker(std::string* pError) {
    *pError = "this build has no spreadsheet library (libxlsxwriter is Linux-only)";
    return nullptr;
}
#else
// The maker of libjxtp_xlsx.so; null with a message when it cannot be loaded.
ScheduleXlsxMaker LoadMaker(std::string* pError) {
    const std::string path = ModuleLoader::BesideExecutable(kScheduleXlsxLibraryName);
    // Never unloaded, as the server's library: the cryptography library is not made to be.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        *pError = std::string("cannot load the spreadsheet library: ") + (why ? why : path.c_str());
        return nullptr;
    }
    const auto maker = reinterpret_cast<ScheduleXlsxMaker>(dlsym(handle, kScheduleXlsxEntryName));
    if (!maker)
        *pError = "the spreadsheet library " + path + " does not export " + kScheduleXlsxEntryName;
    return maker;
}
#endif

}  // namespace

void SetScheduleXlsxMaker(ScheduleXlsxMaker maker) { s_maker = maker; }

std::string ScheduleFormat(const std::string& path) {
    const std::string lower = Lower(path);
    for (const char* ext : {"csv", "json", "xlsx"}) {
        const std::string dotted = std::string(".") + ext;
        if (lower.size() > dotted.size() &&
            lower.compare(lower.size() - dotted.size(), dotted.size(), dotted) == 0)
            return ext;
    }
    return "";
}

bool ScheduleBytes(const Schedule& schedule, const std::string& format, std::string* pBytes,
                   std::string* pError) {
    if (format == "xlsx") {
        if (!s_maker) s_maker = LoadMaker(pError);
        return s_maker && s_maker(schedule, pBytes, pError);
    }
    *pBytes = format == "json" ? ScheduleJson(schedule) : ScheduleCsv(schedule);
    return true;
}

bool WriteScheduleFile(const char* program, const std::string& path, const Schedule& schedule) {
    std::string bytes, error;
    if (!ScheduleBytes(schedule, path == "-" ? "csv" : ScheduleFormat(path), &bytes, &error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.c_str(), error.c_str());
        return false;
    }
    return WriteOut(program, path, bytes);
}
