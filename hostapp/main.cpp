// jxtp-host: plays the host application. It loads the command module as the host would and
// runs it against a stand-in map.
//
// Its texts are compiled as GBK like every literal here; what it prints for people goes
// through Print, which turns them into UTF-8 for the terminal.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ModuleLoader.h"
#include "Subcommands.h"
#include "text/gbk.h"
#include "toolkit/files.h"

namespace {

// The module's file name, as the module loader looks for it beside this program.
#ifdef _WIN32
#define JXTP_MODULE_FILE "jxtp.dll"
#else
// A macro and not a constant, because kUsage joins it to the string literals around it at compile
// time.
#define JXTP_MODULE_FILE "libjxtp.so"
#endif

// Runs one subcommand per process. main reads the global options up to the first argument that is
// not one, takes that argument as the subcommand's name and looks it up in the table that
// Subcommands() returns. The entry's ModuleUse decides whether a module is loaded first or the
// linked code is used, and the entry's function then gets the remaining arguments and gives the
// exit status. The help texts are built from the same table, so dispatch and help stay in step.
const char* const kUsage =
    "usage: jxtp-host [--module PATH] [--home DIR] SUBCOMMAND [ARGS...]\n"
    "\n"
    "Loads the command module (default: " JXTP_MODULE_FILE " beside this program) and runs it\n"
    "against a stand-in map.\n"
    "\n"
    "options:\n"
    "  --module PATH   load another build of the module (for the subcommands that\n"
    "                  load it)\n"
    "  --home DIR      the folder of the host's executable, as the module sees it\n"
    "                  (where it keeps its team and settings files)\n"
    "  --help          this text; 'jxtp-host SUBCOMMAND --help' for a subcommand\n"
    "\n"
    "subcommands:\n";

// What each kind of subcommand does with the module, for the help.
const char* const kExportsHeading =
    " loading the module and running the command through its exports:\n";
// PrintUsage puts this heading above the group of core subcommands; kCoreNote tells the same to a
// reader of one subcommand's help. A change to the rule in main that refuses --module must be made
// in both texts.
const char* const kCoreHeading =
    " on the module's code built into this program (they load no module and refuse\n"
    " a --module that names another build):\n";
// Appended directly to a subcommand's help text. That text ends its own last line, so the newline
// at the start here leaves a blank line between the two.
const char* const kExportsNote =
    "\nLoads the module (see --module) and runs the command through its exports only.\n";
// The counterpart for subcommands on the linked code. It also begins with a newline, for the same
// blank line.
const char* const kCoreNote =
    "\nRuns on the module's code built into this program: loads no module and refuses\n"
    "a --module that names another build.\n";

// Prints a text of this program (GBK at run time) as UTF-8.
void Print(const std::string& gbk, FILE* out) { std::fputs(GbkToUtf8Lossy(gbk).c_str(), out); }

// Goes through the table once per ModuleUse, so the subcommands appear in two groups and keep the
// table's order within each. The caller picks the stream: standard output when help was asked for,
// standard error when the arguments were wrong.
void PrintUsage(FILE* out) {
    Print(kUsage, out);
    // A value added to ModuleUse must be added to this list and given a heading, or its
    // subcommands are missing from the help.
    for (const ModuleUse use : {ModuleUse::exports, ModuleUse::core}) {
        Print(use == ModuleUse::exports ? kExportsHeading : kCoreHeading, out);
        for (const Subcommand& s : Subcommands()) {
            if (s.use != use) continue;
            char name[32];
            // Pads the name to 14 characters so that the summaries line up: two blanks, the name,
            // one blank, 17 characters in all. "make-roadways" has 13 and fits. A name over 14
            // would push its summary to the right, and one over 28 would be cut by the 32-byte
            // buffer.
            std::snprintf(name, sizeof name, "  %-14s ", s.name);
            Print(std::string(name) + s.summary + "\n", out);
        }
    }
}

// The subcommands that load the module, as "a, b and c".
std::string ExportsSubcommands() {
    // The names are collected before they are joined, because the word before a name depends on
    // how many there are.
    std::vector<std::string> names;
    for (const Subcommand& s : Subcommands())
        if (s.use == ModuleUse::exports) names.push_back(s.name);
    std::string text;
    // The first name gets no separator, the last gets " and ", those between get a comma. The
    // table's info, run and serve give "info, run and serve": at i = 1, i + 1 is 2 and not 3, so a
    // comma; at i = 2 it is 3, so " and ". Two names give "a and b", and one name stands alone.
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// A --module that names the module built beside this program names the code linked into
// it: a subcommand on that code accepts it. Any other module it refuses.
bool NamesTheBuiltModule(const std::string& path) {
    // Compares which file the paths lead to, not their spelling, so a relative path or a link to
    // the built module is accepted too. An error, such as a path that does not exist, counts as
    // another module; the error_code keeps the call from throwing.
    std::error_code ec;
    return std::filesystem::equivalent(path, ModuleLoader::DefaultPath(), ec) && !ec;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries. PrintUsage, ExportsSubcommands and main all read it; a new subcommand
// needs an entry here and its Run function, and no change to those three.
const std::vector<Subcommand>& Subcommands() {
    // The fields stand in the order of struct Subcommand: name, summary, help, function, use. The
    // last must fit the function: one marked core is called with nothing loaded, and one marked
    // exports is called only after a load has succeeded. Names must be unique, since main runs the
    // first match.
    static const std::vector<Subcommand> list = {
        {"info", "print the command's names, type and bitmap",
         "usage: jxtp-host info\n"
         "\n"
         "Prints the command's name, short name, group and toolbar name (as UTF-8),\n"
         "its command type and its bitmap value, as the module reports them.\n",
         &RunInfo, ModuleUse::exports},
        {"chart",
         "draw a plan (JSON, or a saved .lup) into a fresh map; write its dump, SVG or DXF",
         "usage: jxtp-host chart PLAN.json [--svg OUT] [--json OUT] [--scale 1:N] [--dxf OUT]\n"
         "                [--schedule OUT]...\n"
         "       jxtp-host [--home DIR] chart PLAN.lup [--svg OUT] [--json OUT] [--scale 1:N]\n"
         "                [--dxf OUT] [--schedule OUT]...\n"
         "\n"
         "Reads the plan (UTF-8 JSON: teams, rows, drawing settings, per-team start\n"
         "dates), draws its continuation chart with the module's chart builder into a\n"
         "fresh stand-in map and writes what the map then holds. A plan file saved by\n"
         "the plan editor (ending in .lup) is drawn with the teams of the team file, the\n"
         "drawing settings of the settings file (the dialog's defaults when there is\n"
         "none) beside the host's executable (see --home) and the roadways of its\n"
         "companion file; every team starts on the settings' start day.\n"
         "\n"
         "  --svg OUT     an SVG picture of the map\n"
         "  --json OUT    the map dump (JSON); the default, to standard output, when\n"
         "                no other output is given\n"
         "  --dxf OUT     a DXF drawing of the map for CAD programs (AutoCAD 2000, texts\n"
         "                in code page ANSI_936); a DXF that cannot be written gives\n"
         "                exit status 2 and leaves no file\n"
         "  --schedule OUT  the schedule: one row per bar with its work, duration and\n"
         "                start and end dates, and the plan rows that draw no bar with\n"
         "                the reason; as CSV, JSON or XLSX by OUT's ending (.csv, .json,\n"
         "                .xlsx; '-' is CSV); may be given more than once\n"
         "  --scale 1:N   the map scale (default: the plan's \"scale\", else 1:2000)\n"
         "OUT may be '-' for standard output. A file is replaced only once the whole\n"
         "output is in it, and a link is written through to the file it names; a device\n"
         "or a pipe (/dev/stdout, a FIFO that a process reads) is written into; a FIFO\n"
         "that no process reads, a folder and a link that loops or names nothing are\n"
         "refused and left as they are. A plan that cannot be read or breaks the\n"
         "plan file's rules gives one message naming the field, exit status 2, and\n"
         "nothing is drawn.\n",
         &RunChart, ModuleUse::core},
        {"run", "play a scenario: launch, dialogs, answers, pointer, keys, exports",
         "usage: jxtp-host run [--pictures DIR] [--confine] SCENARIO\n"
         "\n"
         "Plays the scenario file (UTF-8, one action or expectation per line; grammar in\n"
         "docs/scenarios.md) against the module and a fresh stand-in map: it launches the\n"
         "command, meets each dialog by its title, acts on its controls (buttons, edits,\n"
         "lists and their cell editors, grids, caption bars, scroll bars), answers message\n"
         "boxes and file dialogs after checking what they show, moves and clicks the pointer\n"
         "in the map, presses keys, gives command text and checks the reply, sets the map's\n"
         "command status, gate and captured point, checks files and exports the map. The\n"
         "first line that does not match what appears stops the run with a message naming\n"
         "the line and what appeared, and exit status 1; a line written wrong says what the\n"
         "statement takes. A failure also names an SVG picture of what appeared.\n"
         "An export that cannot be written stops the run too (exit status 1, 2 for a DXF)\n"
         "and leaves the file it would have replaced as it was.\n"
         "When the module showed that it could not save the drawing settings\n"
         "(\"无法保存绘图设置：\"), a line on standard error names the file and the exit\n"
         "status is 1, also when every line matched.\n"
         "\n"
         "--pictures DIR  writes an SVG picture of each dialog, message box and file dialog\n"
         "                as it appears and of the dialog after each action into DIR (made\n"
         "                when missing), named NNN-lineL-WHAT.svg.\n"
         "--confine       refuses every path the scenario names (files it writes, checks\n"
         "                or answers a file dialog with) that is outside the home folder\n"
         "                once links are followed: the line stops the run with exit\n"
         "                status 1. For playing a scenario one did not write.\n",
         &RunScenario, ModuleUse::exports},
        {"settings", "the drawing settings dialog on a plan, then its chart",
         "usage: jxtp-host [--home DIR] settings PLAN.json SCENARIO [--svg OUT] [--json OUT]\n"
         "                 [--scale 1:N] [--dxf OUT]\n"
         "\n"
         "Runs the drawing settings dialog \"绘图设置\" on the plan (JSON, as for 'chart'),\n"
         "answered by the scenario's lines (a 'dialog \"绘图设置\"' line and the actions\n"
         "on it; the start-time dialog and message boxes it shows come next, as in 'run').\n"
         "The settings file lives beside the host's executable (see --home). When the\n"
         "settings are confirmed, the chart is drawn with them and written as 'chart'\n"
         "writes it; when they are cancelled, nothing is drawn. A line that does not match\n"
         "what appears, or a line left over, gives exit status 1. Settings that cannot be\n"
         "saved (\"无法保存绘图设置：\"; a settings file that cannot be read is kept as\n"
         "TracerSet.cfg.damaged first) are named on standard error: the chart is still\n"
         "drawn and written, and the exit status is 1.\n",
         &RunSettings, ModuleUse::core},
        {"inspect", "show data files (settings, team, roadway, plan) as JSON or CSV",
         "usage: jxtp-host inspect FILE... [--csv]\n"
         "\n"
         "Reads each file with the module's own readers and prints one JSON object per\n"
         "file, one per line: its kind (\"settings\", \"list\" for team and roadway files,\n"
         "\"plan\"), found by the magic at its start, its magic, its checksum (stored,\n"
         "computed, ok) and its content, texts as UTF-8 (bytes that are not GBK become\n"
         "U+FFFD). A damaged file is shown as far as it can be read, with \"ok\": false and\n"
         "an \"error\" saying what is wrong; the exit status is then 1. A file that is\n"
         "missing or of no known kind gives a message on standard error and exit status 2.\n"
         "The worst status over all files is the exit status.\n"
         "\n"
         "  --csv   print a list file's rows as CSV instead (RFC 4180, a header line of\n"
         "          the column titles, UTF-8); other kinds of file give exit status 2\n"
         "File formats: docs/file-formats.md.\n",
         &RunInspect, ModuleUse::core},
        {"make-roadways", "make a roadway file from a spreadsheet's CSV",
         "usage: jxtp-host make-roadways IN.csv OUT.lui\n"
         "\n"
         "Reads the CSV (UTF-8, or GBK as a spreadsheet on a Chinese system saves it, told\n"
         "apart by content; RFC 4180: quoted fields may hold commas, quotes doubled and\n"
         "line breaks; a byte-order mark, CRLF or LF line ends) and writes the roadway file\n"
         "that the plan editor loads. The header line names the columns in any order:\n"
         "名称 or name, 工程量 or quantity, 岩性 or lithology, 坡度 or slope; other columns\n"
         "are ignored and only the name column is required. Blank lines are skipped.\n"
         "A name must not be empty or repeat another; a quantity is empty or a decimal\n"
         "number of metres (350, 420.5); every value must be text that GBK can hold.\n"
         "\n"
         "The file's columns: 序号 (the rows numbered 1, 2, ...), 名称, 工程量, 岩性, 坡度;\n"
         "'inspect --csv' prints it as CSV that reads back into the same file.\n"
         "The first fault gives one message naming its line and column, exit status 2,\n"
         "and no file is written (an existing OUT stays as it was).\n",
         &RunMakeRoadways, ModuleUse::core},
        {"make-plan", "make a plan file from a plan in JSON or a spreadsheet's CSV of its rows",
         "usage: jxtp-host [--home DIR] make-plan [--add-teams] IN OUT.lup\n"
         "\n"
         "Writes the plan file OUT.lup and its companion roadway file OUT.lub exactly as\n"
         "the plan editor saves them when its rows are typed in order into a new plan,\n"
         "after loading a roadway file holding each work name once (quantity, lithology\n"
         "and slope from the first row naming it). IN is a plan in JSON (as 'chart'\n"
         "reads) or a CSV of the rows (UTF-8 or GBK, RFC 4180, as make-roadways reads it)\n"
         "whose header names the columns in any order: 组别/team, 工程名称/name,\n"
         "工程量/quantity, 岩性/lithology, 坡度/slope, 进度/advance, 工期/duration,\n"
         "分段/segment (empty, 0, 否, false or 1, 是, true), 平行工程/parallel. A work named\n"
         "in several rows is in segments; an empty duration comes from the advance; an\n"
         "empty parallel work is \"无\".\n"
         "\n"
         "  --add-teams   append the teams of the rows that the team file TracerGroup.dat\n"
         "                (see --home) lacks to it; without it such teams are refused\n"
         "The first fault (a name missing, an advance or duration that is not a whole\n"
         "number, a parallel work that is no unsegmented work of the row's team, a text\n"
         "GBK cannot hold, a JSON row's team not among its teams) gives one message naming\n"
         "its line and column or its field, exit status 2, and no file is written.\n",
         &RunMakePlan, ModuleUse::core},
        {"teams", "the team management dialog on the team file, played by a scenario",
         "usage: jxtp-host [--home DIR] teams SCENARIO\n"
         "\n"
         "Runs the team management dialog \"队别管理\" on its own, answered by the\n"
         "scenario's lines (a 'dialog \"队别管理\"' line and the actions on it; the message\n"
         "boxes it shows come next, as in 'run'). The team file TracerGroup.dat lives\n"
         "beside the host's executable (see --home). After the dialog has closed, only\n"
         "'expect file' lines may follow, to check what was saved.\n"
         "\n"
         "Prints 'teams: saved PATH' when the file was written (by \"保存\", or by Yes to\n"
         "the question of \"取消\"), 'teams: cancelled' when the dialog ended without\n"
         "writing it, and where a team file that could not be loaded was kept (the first\n"
         "free name of TracerGroup.dat.damaged, .damaged.1, ...; an earlier copy stays).\n"
         "A save that could not write the file shows \"无法保存队组文件：\" in the dialog,\n"
         "which stays open; when the file was never written, the run ends with 'PATH could\n"
         "not be written' and exit status 1. Exit status 0 when the scenario was played to\n"
         "its end, 1 when a line does not match what appears or is left over, 2 for bad\n"
         "usage or a scenario that cannot be read.\n",
         &RunTeams, ModuleUse::core},
        {"editor", "the plan editor on its own, played by a scenario",
         "usage: jxtp-host [--home DIR] editor SCENARIO [--plan-json OUT]\n"
         "\n"
         "Runs the plan editor \"计划编排\" on its own, answered by the scenario's lines\n"
         "(a 'dialog \"计划编排\"' line and the actions on it; the message boxes, file\n"
         "dialogs and team dialog it shows come next, as in 'run'). The team file\n"
         "TracerGroup.dat lives beside the host's executable (see --home). After the\n"
         "editor has closed, only 'expect file' lines may follow, to check saved plans.\n"
         "\n"
         "Prints 'editor: ready to draw, N rows, M teams' when it ended with \"准备绘图\",\n"
         "and then writes the plan document as plan JSON to OUT (\"-\": standard output)\n"
         "when --plan-json is given; 'chart' draws that file. Prints 'editor: closed' when\n"
         "it ended with \"关闭\". Exit status 0 when the scenario was played to its end, 1\n"
         "when a line does not match what appears or is left over, or OUT cannot be\n"
         "written, 2 for bad usage or a scenario that cannot be read.\n",
         &RunEditor, ModuleUse::core},
        {"serve", "the command in a browser: a local server and its page",
         "usage: jxtp-host [--home DIR] serve [--port N]\n"
         "\n"
         "Serves the command on this machine: open the address it prints (127.0.0.1 only,\n"
         "with a random token; a request without it is refused) in a browser. The page shows\n"
         "the map; its toolbar launches the command and gives Esc and end; the dialogs,\n"
         "message boxes and file dialogs of the command appear over the map and take the\n"
         "mouse and keys. The file dialogs list the home folder (see --home) and the folders\n"
         "below it, and nothing else; the page uploads files there (a roadway CSV becomes a\n"
         "roadway file, as make-roadways makes it) and downloads them, and the map as dump,\n"
         "SVG or PNG.\n"
         "\n"
         "  --port N   the port to listen on (default: any free one)\n"
         "Ctrl-C ends the session; files already saved are left as they are.\n",
         &RunServe, ModuleUse::exports},
    };
    // Returned by reference, so the entries are not copied and the `const Subcommand&` in main's
    // loop stays valid while the subcommand runs.
    return list;
}

// Options come first, then the subcommand's name, then its own arguments. The exit status is 2 for
// a wrong command line, 1 for a module that cannot be loaded, 0 for help, and otherwise what the
// subcommand returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Used when no --module is given, and then only by subcommands that load the module.
    std::string modulePath = ModuleLoader::DefaultPath();
    // Kept apart from modulePath because the default path is no request by the user: a subcommand
    // on the linked code checks the path only when one was given.
    bool moduleGiven = false;
    // Declared outside the loop because it marks the subcommand's place once the loop has ended.
    size_t i = 0;
    for (; i < args.size(); ++i) {
        // Acts as soon as it is met, so anything after it is not looked at. As the value of an
        // option it is no request for help: "--module --help" takes "--help" as the path.
        if (args[i] == "--help" || args[i] == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (args[i] == "--module") {
            // True when the option is the last argument: for the single argument --module, i is 0
            // and i + 1 equals the size 1. Without this test the read below would go past the end.
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "jxtp-host: --module needs a path\n");
                return 2;
            }
            // Steps onto the value; the loop's own ++i then moves past it. When the option is
            // repeated, the last path counts.
            modulePath = args[++i];
            moduleGiven = true;
            continue;
        }
        if (args[i] == "--home") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "jxtp-host: --home needs a folder\n");
                return 2;
            }
            // Takes effect at once, so the folder is set before a module is loaded and before a
            // subcommand runs.
            StandInSetHomeFolder(args[++i]);
            continue;
        }
        // The first argument that is no global option ends them, so "chart --home D" hands --home
        // to chart. A misspelt option also stops here and is then reported as an unknown
        // subcommand.
        break;
    }
    // Reached with no arguments or with options alone. The same text as for --help goes to
    // standard error here, with status 2, because nothing was asked for.
    if (i >= args.size()) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string name = args[i];
    // The + 1 leaves out the subcommand's own name. For "--home D chart p.json", i is 2 and rest
    // holds just "p.json". The cast gives the iterator a signed offset.
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    // At most one entry runs, because each path after the name test returns. When no name matches,
    // the loop ends and the message at the bottom is printed.
    for (const Subcommand& s : Subcommands()) {
        if (name != s.name) continue;
        // Looks through the whole rest before anything is loaded or run, so help works even when
        // the module is missing. It wins wherever it stands, also where the subcommand would have
        // read it as an option's value.
        for (const std::string& a : rest) {
            if (a == "--help" || a == "-h") {
                Print(
                    std::string(s.help) + (s.use == ModuleUse::exports ? kExportsNote : kCoreNote),
                    stdout);
                return 0;
            }
        }
        // Lives until s.run has returned, so the loader outlasts the subcommand's use of the
        // exports it is handed.
        ModuleLoader loader;
        std::string error;
        // Load is not called anywhere in this branch.
        if (s.use == ModuleUse::core) {
            // Loading another module here would put a second copy of the module's code and
            // state (its application object, its resources) into the process.
            if (moduleGiven && !NamesTheBuiltModule(modulePath)) {
                // Lists the subcommands that do accept the option, taken from the table, so the
                // message stays right when an entry's use changes.
                std::fprintf(stderr,
                             "jxtp-host: %s runs on the module's code built into this program "
                             "and loads no module, so --module %s cannot apply; --module is "
                             "for %s\n",
                             s.name, modulePath.c_str(), ExportsSubcommands().c_str());
                return 2;
            }
            // Nothing was loaded, so the exports handed over are empty and a core subcommand must
            // not call through them.
            return s.run(rest, loader.Exports());
        }
        // A module that cannot be loaded is a failure and not bad usage, hence status 1, where the
        // refusals above give 2. The subcommand has not started at this point.
        if (!loader.Load(modulePath, &error)) {
            std::fprintf(stderr, "jxtp-host: %s\n", error.c_str());
            return 1;
        }
        // The subcommand's result becomes the process exit status unchanged, so its Run function
        // must keep to 0, 1 and 2.
        return s.run(rest, loader.Exports());
    }
    // Names the argument first and leaves a blank line, so the fault is not lost above the long
    // usage text.
    std::fprintf(stderr, "jxtp-host: unknown subcommand '%s'\n\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
