// Every writer of the host against a table of targets that are not plain files: a pipe, a
// device, a folder, links (to a file, round in a loop, to nothing), a file nobody may read,
// a read-only file and a file of another owner that only it may read. Each run ends (none
// waits on a pipe), with the writer's message and exit status when it refuses, and leaves
// every entry as it was, but for the file that a save replaced: that keeps its kind, mode
// and owner, and no temporary file stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// A run that does not end within this many seconds is taken as one that hangs.
constexpr int kTimeout = 10;

// What is at a path: the kind, the mode bits, the owner and, for a file, its bytes (after
// " | "); for a link, what it names; for a folder, what it holds.
std::string Kind(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    char head[64];
    std::snprintf(head, sizeof head, " %04o %u:%u", static_cast<unsigned>(st.st_mode & 07777),
                  static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_gid));
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISDIR(st.st_mode)) {
        std::string names;
        for (const std::string& n : FolderNames(path)) names += " " + n;
        return std::string("folder") + head + names;
    }
    if (S_ISFIFO(st.st_mode)) return std::string("fifo") + head;
    if (S_ISCHR(st.st_mode)) return std::string("device") + head;
    return std::string("file") + head + " | " + Hex(ReadBytes(path));
}

// Every entry of the folders, by folder and name.
using Snapshot = std::map<std::string, std::string>;
Snapshot Take(const std::vector<std::string>& folders) {
    Snapshot s;
    for (const std::string& folder : folders)
        for (const std::string& name : FolderNames(folder))
            s[folder + "/" + name] = Kind(folder + "/" + name);
    return s;
}

struct Outcome {
    int status;
    std::string output;  // standard output and error
};

// A writer of the host: the command that writes `target` (home/file) and the line it prints
// when the target cannot be written.
struct Writer {
    const char* name;
    const char* file;
    int failStatus;
    std::function<std::string(const std::string& home, const std::string& target, bool fails)>
        command;
    std::function<std::string(const std::string& target, const std::string& why)> message;
    // Loads the file before it saves: the file in the table's cases is one of its own.
    bool reads = false;
    // Moves what it cannot read as a file (a pipe, a device, a folder, a link that loops)
    // aside to FILE.damaged, then writes a new file.
    bool movesAside = false;
    // Needs a team file in its home.
    bool needsTeams = false;
    // Writes this file beside the target as well (not looked at here).
    const char* alsoWrites = "";
    // An output of the host (WriteOut): a device is written into and stays a device, and a
    // FIFO that no process reads is refused at once.
    bool streams = false;
};

class OddTargets : public ::testing::Test {
protected:
    Outcome Host(const std::string& args) const {
        Outcome r;
        r.output = RunCommand(
            "timeout " + std::to_string(kTimeout) + " " + JXTP_HOST_PATH + " " + args + " 2>&1",
            &r.status);
        return r;
    }

    // A scenario file in the scratch folder, of these lines.
    std::string Scenario(const std::string& name, const std::string& lines) const {
        const std::string path = scratch.path() + "/" + name;
        WriteBytes(path, lines);
        return path;
    }

    std::vector<Writer> Writers() const {
        const std::string plan = std::string(JXTP_SAMPLES) + "/plan-sample.json";
        const auto chart = [&](const char* option) {
            return [plan, option](const std::string&, const std::string& target, bool) {
                return "chart " + plan + " " + option + " " + target;
            };
        };
        const auto chartMessage = [](const std::string& target, const std::string& why) {
            return "jxtp-host chart: cannot write " + target + ": " + why + "\n";
        };
        const auto exportTo = [this](const char* kind) {
            return [this, kind](const std::string&, const std::string& target, bool) {
                return "run " + Scenario("export.txt",
                                         std::string("export ") + kind + " \"" + target + "\"\n");
            };
        };
        const auto exportMessage = [](const std::string& target, const std::string&) {
            return "cannot write " + target;
        };
        const std::string csv = Scenario("in.csv", Utf8(u8"名称,工程量\n1301运输巷,1280\n"));
        const std::string addTeam = Utf8(u8"dialog \"队别管理\"\n  bar #16000 press 1\n");
        Writer roadways{"make-roadways OUT", "roads.lui", 1,
                        [csv](const std::string&, const std::string& target, bool) {
                            return "make-roadways " + csv + " " + target;
                        },
                        [](const std::string& target, const std::string& why) {
                            return "jxtp-host make-roadways: " + target +
                                   ": cannot write the file (" + why + ")\n";
                        }};
        Writer teams{
            "teams", "TracerGroup.dat", 1,
            [this](const std::string& home, const std::string&, bool fails) {
                std::string lines =
                    Utf8(u8"dialog \"队别管理\"\n  bar #16000 press 1\n  click \"保存\"\n");
                if (fails)
                    lines += Utf8(u8"message \"无法保存队组文件：") + home +
                             Utf8(u8"//TracerGroup.dat\" ok\n  click \"取消\"\n");
                return "--home " + home + " teams " + Scenario("teams.txt", lines);
            },
            [](const std::string& target, const std::string& why) {
                return "jxtp-host teams: " + target + " could not be written (" + why + ")\n";
            }};
        teams.reads = true;
        Writer settings{
            "settings", "TracerSet.cfg", 1,
            [this, plan](const std::string& home, const std::string&, bool fails) {
                std::string lines = Utf8(u8"dialog \"绘图设置\"\n  click \"开始绘制\"\n");
                if (fails)
                    lines +=
                        Utf8(u8"message \"无法保存绘图设置：") + home + "//TracerSet.cfg\" ok\n";
                return "--home " + home + " settings " + plan + " " +
                       Scenario("settings.txt", lines) + " --json " + scratch.path() + "/map.json";
            },
            [](const std::string& target, const std::string&) {
                return "jxtp-host settings: the drawing settings could not be saved to " + target +
                       "\n";
            }};
        settings.reads = settings.movesAside = true;
        // A failed save shows its message in the editor, which is then closed: the run itself
        // succeeds. Its save writes the plan file, then the companion file of its roadways.
        const auto editor = [this](const char* name, const char* file, const char8_t* text,
                                   const char* also) {
            Writer w{name, file, 0,
                     [this, file, text](const std::string& home, const std::string&, bool fails) {
                         std::string lines = Utf8(
                             u8"dialog \"计划编排\"\n  bar #16001 press 1\n"
                             u8"  click \"保存为...\"\nsave \"@home/plan.lup\"\n");
                         if (fails)
                             lines += "message \"" + Utf8(text) + home + "/" + file + "\" ok\n" +
                                      Utf8(u8"  click \"关闭\"\n") +
                                      Utf8(u8"message \"是否保存当前计划？\" no\n");
                         else
                             lines += Utf8(u8"  click \"关闭\"\n");
                         return "--home " + home + " editor " + Scenario("editor.txt", lines);
                     },
                     [](const std::string&, const std::string&) { return "editor: closed\n"; }};
            w.needsTeams = true;
            w.alsoWrites = also;
            return w;
        };
        Writer exportJson{"export json", "map.json", 1, exportTo("json"), exportMessage};
        Writer exportSvg{"export svg", "map.svg", 1, exportTo("svg"), exportMessage};
        Writer exportDxf{"export dxf", "map.dxf", 2, exportTo("dxf"), exportMessage};
        Writer chartSvg{"chart --svg", "chart.svg", 1, chart("--svg"), chartMessage};
        Writer chartJson{"chart --json", "chart.json", 1, chart("--json"), chartMessage};
        Writer chartDxf{"chart --dxf", "chart.dxf", 2, chart("--dxf"), chartMessage};
        for (Writer* w : {&exportJson, &exportSvg, &exportDxf, &chartSvg, &chartJson, &chartDxf})
            w->streams = true;
        return {roadways,
                chartSvg,
                chartJson,
                chartDxf,
                teams,
                settings,
                exportJson,
                exportSvg,
                exportDxf,
                editor("plan saved in the editor", "plan.lup", u8"无法保存计划文件：", "plan.lub"),
                editor("its companion file", "plan.lub", u8"无法保存巷道文件：", "plan.lup")};
    }

    // A team file of two teams, as the sample scenario saves it.
    std::string TeamFile() {
        TempDir made;
        const Outcome r =
            Host("--home " + made.path() + " teams " + JXTP_SAMPLES + "/teams-sample.txt");
        EXPECT_EQ(r.status, 0) << r.output;
        return ReadBytes(made.path() + "/TracerGroup.dat");
    }

    TempDir home;     // where the writers write
    TempDir other;    // where links lead
    TempDir scratch;  // scenarios, inputs, outputs of no interest
};

// An odd target: made at `target`, given the bytes of a sound file of the writer; `why` is
// the writer's refusal ("" when the save goes through).
struct Odd {
    const char* name;
    std::function<void(const std::string& target, const std::string& sound,
                       const std::string& other)>
        make;
    const char* why;
    // Not a file that can be read (a writer that loads the file moves it aside).
    bool unreadable = false;
    bool needsRoot = false;
};

const Odd kOdd[] = {
    {"fifo",
     [](const std::string& t, const std::string&, const std::string&) {
         ASSERT_EQ(mkfifo(t.c_str(), 0644), 0);
     },
     "it is not a regular file", true},
    {"device",
     [](const std::string& t, const std::string&, const std::string&) {
         ASSERT_EQ(mknod(t.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
     },
     "it is not a regular file", true, true},
    {"folder",
     [](const std::string& t, const std::string&, const std::string&) {
         fs::create_directory(t);
         WriteBytes(t + "/inside", "x");
     },
     "it is a folder", true},
    {"link to a file",
     [](const std::string& t, const std::string& sound, const std::string& o) {
         WriteBytes(o + "/real", sound);
         fs::create_symlink(o + "/real", t);
     },
     ""},
    {"link loop",
     [](const std::string& t, const std::string&, const std::string& o) {
         fs::create_symlink(o + "/b", t);
         fs::create_symlink(t, o + "/b");
     },
     "its links go round in a loop", true},
    {"dangling link",
     [](const std::string& t, const std::string&, const std::string& o) {
         fs::create_symlink(o + "/missing", t);
     },
     "it is a link to a file that does not exist"},
    {"unreadable file",
     [](const std::string& t, const std::string& sound, const std::string&) {
         WriteBytes(t, sound);
         ASSERT_EQ(chmod(t.c_str(), 0200), 0);
     },
     ""},
    {"read-only file",
     [](const std::string& t, const std::string& sound, const std::string&) {
         WriteBytes(t, sound);
         ASSERT_EQ(chmod(t.c_str(), 0444), 0);
     },
     "it is read-only"},
    {"another owner's 0600 file",
     [](const std::string& t, const std::string& sound, const std::string&) {
         WriteBytes(t, sound);
         ASSERT_EQ(chown(t.c_str(), 65534, 65534), 0);
         ASSERT_EQ(chmod(t.c_str(), 0600), 0);
     },
     "", false, true},
};

TEST_F(OddTargets, EveryWriterRefusesWhatIsNotAFileAndKeepsWhatItReplaces) {
    const bool root = geteuid() == 0;
    const std::string teamFile = TeamFile();
    ASSERT_FALSE(teamFile.empty());
    for (const Writer& w : Writers()) {
        // What the writer writes over a file of its own, made by it in a home apart.
        std::string sound, written, fresh;
        {
            TempDir apart;
            if (w.needsTeams) WriteBytes(apart.path() + "/TracerGroup.dat", teamFile);
            const std::string target = apart.path() + "/" + w.file;
            const Outcome first = Host(w.command(apart.path(), target, false));
            ASSERT_EQ(first.status, 0) << w.name << ": " << first.output;
            sound = ReadBytes(target);
            const Outcome second = Host(w.command(apart.path(), target, false));
            ASSERT_EQ(second.status, 0) << w.name << ": " << second.output;
            written = ReadBytes(target);
            fresh = Kind(target);  // a new file's mode and owner
            ASSERT_FALSE(written.empty()) << w.name;
        }
        // A writer that does not load the file has something else in it replaced.
        const std::string previous = w.reads ? sound : "previous content\n";
        for (const Odd& c : kOdd) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            if (c.needsRoot && !root) {
                std::printf("skipped %s, %s: needs root\n", w.name, c.name);
                continue;
            }
            if (w.reads && std::string(c.name) == "unreadable file" && !root) {
                std::printf("skipped %s, %s: a file it cannot load\n", w.name, c.name);
                continue;
            }
            for (const TempDir* folder : {&home, &other}) {
                fs::remove_all(folder->path());
                fs::create_directory(folder->path());
            }
            if (w.needsTeams) WriteBytes(home.path() + "/TracerGroup.dat", teamFile);
            const std::string target = home.path() + "/" + w.file;
            c.make(target, previous, other.path());
            Snapshot expected = Take({home.path(), other.path()});
            const bool movedAside = w.movesAside && c.unreadable;
            // An output goes into a device, and waits on no FIFO.
            const bool intoDevice = w.streams && std::string(c.name) == "device";
            const std::string why = w.streams && std::string(c.name) == "fifo"
                                        ? "it is a FIFO that no process reads"
                                        : c.why;
            const bool refused = !why.empty() && !movedAside && !intoDevice;

            const Outcome r = Host(w.command(home.path(), target, refused));
            ASSERT_NE(r.status, 124) << "the run hangs";
            EXPECT_EQ(r.status, refused ? w.failStatus : 0) << r.output;
            if (refused) {
                EXPECT_NE(r.output.find(w.message(target, why)), std::string::npos) << r.output;
            }
            if (movedAside) {
                // Kept whole under a name of its own; a new file in its place.
                expected[target + ".damaged"] = expected[target];
                expected[target] = fresh;
            } else if (!refused && !intoDevice) {
                // The file at the end of the links has the new bytes, its mode and its owner.
                const std::string file =
                    c.name == std::string("link to a file") ? other.path() + "/real" : target;
                const std::string was = expected[file];
                expected[file] = was.substr(0, was.find(" | ")) + " | " + Hex(written);
            }
            Snapshot after = Take({home.path(), other.path()});
            after.erase(home.path() + "/" + w.alsoWrites);
            expected.erase(home.path() + "/" + w.alsoWrites);
            EXPECT_EQ(after, expected) << r.output;
        }
    }
}

}  // namespace
