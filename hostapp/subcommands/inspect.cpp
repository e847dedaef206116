// jxtp-host inspect: any data file of the command shown as JSON, or a list file's rows as
// CSV (inspect/Inspect.h says what each holds).
#include "inspect/Inspect.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "Subcommands.h"

using json = nlohmann::ordered_json;

namespace {

const char* const kName = "jxtp-host inspect";

}  // namespace

int RunInspect(const std::vector<std::string>& args, const CommandModule&) {
    bool csv = false, options = true;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        // After "--" every argument is a file name, even "--csv"; a lone "-" is one at any point,
        // being too short for the option test.
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--csv") {
            // Holds for files named before it too, as none is read until all arguments are parsed.
            csv = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr,
                         "%s: unknown option '%s'\nusage: jxtp-host inspect FILE... [--csv]\n",
                         kName, a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "%s: no file given\nusage: jxtp-host inspect FILE... [--csv]\n",
                     kName);
        return 2;
    }
    // The highest status becomes the exit status, and a failing file does not stop the later ones:
    // 0, 2, 1 ends as 2.
    int worst = 0;
    for (const std::string& path : files) {
        int status = 0;
        std::string problem;
        if (csv) {
            const std::string text = InspectListCsv(path, &status, &problem);
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else {
            const json j = InspectDataFile(path, &status);
            problem = j.value("error", "");
            // Status 2 leaves only the message on standard error; another nonzero status prints
            // both the JSON and the message. Each file's JSON takes one line, with invalid UTF-8
            // replaced, since dump would otherwise throw on it.
            if (status != 2)
                std::printf("%s\n", j.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
        }
        if (status != 0) std::fprintf(stderr, "%s: %s: %s\n", kName, path.c_str(), problem.c_str());
        if (status > worst) worst = status;
    }
    std::fflush(stdout);
    return worst;
}
