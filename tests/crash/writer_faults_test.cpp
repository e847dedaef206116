// Every writer of the module and the host under a failing file layer: each write of a store
// fails in turn, once alone and once as a disk that stays full from there on (ENOSPC). A
// store that fails reports it, leaves the previous file byte for byte and no temporary file;
// a store that reports success has written exactly what it writes when nothing fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "ModuleLoader.h"
#include "Subcommands.h"
#include "archive/file.h"
#include "controls/GridListCtrl.h"
#include "dialogs/RoadwayImport.h"
#include "dialogs/SettingsFile.h"
#include "files/files_fixture.h"
#include "outputs/OutputFiles.h"
#include "plan/PlanFile.h"
#include "support/testsupport.h"
#include "toolkit/toolkit.h"

namespace {

// Rows enough that a store fills the archive's buffer several times over.
constexpr int kRows = 1000;

// Rows of a list that differ with the version.
void FillList(CGridListCtrl& list, int version) {
    list.InsertColumn(0, Gbk(u8"序号").c_str(), LVCFMT_CENTER, 40);
    list.InsertColumn(1, Gbk(u8"名称").c_str(), LVCFMT_LEFT, 160);
    for (int i = 0; i < kRows + version; ++i) {
        list.InsertItem(i, std::to_string(i + 1).c_str());
        list.SetItemText(i, 1, (Gbk(u8"掘进队") + std::to_string(version)).c_str());
        list.SetItemData(i, static_cast<DWORD_PTR>(version));
    }
}

CPlanFileContent Plan(int version) {
    CPlanFileContent c;
    c.nTeamCount = 2 + version;
    c.aChoices = {Gbk(u8"回风巷"), Gbk(u8"切眼")};
    c.nColumnCount = 2;
    c.aHeader = {{1, 0, 0, Gbk(u8"队组")}, {1, 0, 1, Gbk(u8"工作")}};
    for (int i = 0; i < kRows + version; ++i)
        c.aRows.push_back({{{std::to_string(i), FALSE, FALSE, i}, {"w", FALSE, FALSE, version}}});
    return c;
}

// A writer: stores the version's content at the path; true when it reports success.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const std::string& path, int version)> store;
};

class WriterFaults : public ::testing::Test {
protected:
    WriterFaults() { parent.Create("#32770", "host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0); }
    ~WriterFaults() override {
        SetFileWriteFaultHook(nullptr);
        SetFileSyncHook(nullptr);
    }

    std::vector<Writer> Writers() {
        return {
            {"settings", "TracerSet.cfg",
             [](const std::string& path, int version) {
                 CSettingsValues v;
                 v.nYear = 2006 + version;
                 return WriteSettingsFile(path, v) != FALSE;
             }},
            {"team file", "TracerGroup.dat",
             [this](const std::string& path, int version) {
                 CGridListCtrl list;
                 list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 100), &parent, 100);
                 list.Init();
                 FillList(list, version);
                 return list.StoreObject(path, TRUE) != FALSE;
             }},
            {"companion file", "plan.lub",
             [this](const std::string& path, int version) {
                 CRoadwayInfo info(&parent);
                 if (!info.CreateList()) return false;
                 FillList(info.GetList(), version);
                 return info.WriteCompanionFile(path) != FALSE;
             }},
            {"plan file", "plan.lup",
             [](const std::string& path, int version) {
                 return WritePlanFile(path, Plan(version)) != FALSE;
             }},
            {"CSV import", "roads.lui",
             [this](const std::string& path, int version) {
                 const std::string csv = input.path() + "/roads.csv";
                 std::string text = "name,quantity\n";
                 for (int i = 0; i < kRows + version; ++i)
                     text += Utf8(u8"巷道") + std::to_string(i) + ",35" + std::to_string(i) + "\n";
                 WriteBytes(csv, text);
                 return RunMakeRoadways({csv, path}, CommandModule{}) == 0;
             }},
            {"SVG output", "chart.svg",
             [](const std::string& path, int version) {
                 return WriteOut("jxtp-host chart", path,
                                 "<svg width=\"" + std::to_string(100 + version) + "\"/>\n");
             }},
            {"JSON output", "chart.json",
             [](const std::string& path, int version) {
                 return WriteOut("jxtp-host chart", path,
                                 "{\"layers\": " + std::to_string(version) + "}\n");
             }},
        };
    }

    CWnd parent;
    TempDir dir;
    TempDir input;      // inputs of a writer, apart from the folder looked at
    TempDir elsewhere;  // stores without faults, to compare with
};

TEST_F(WriterFaults, EveryFailingWriteLeavesThePreviousFile) {
    // A single write fails, or the disk is full from that write on.
    const struct Mode {
        const char* name;
        bool stays;
    } modes[] = {{"one fault", false}, {"disk full", true}};
    int faults = 0;
    for (const Writer& w : Writers()) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(w.name) + ", " + m.name);
            const std::string path = dir.path() + "/" + w.file;
            // What the store writes when nothing fails.
            const std::string reference = elsewhere.path() + "/" + w.file;
            ASSERT_TRUE(w.store(reference, 1));
            const std::string expected = ReadBytes(reference);
            ASSERT_TRUE(w.store(path, 0));
            const std::string previous = ReadBytes(path);
            ASSERT_FALSE(previous.empty());
            const std::vector<std::string> names{w.file};
            int failing = 1;
            for (;; ++failing) {
                SCOPED_TRACE(failing);
                SetFileWriteFaultHook([&](int n) {
                    if (n < failing || (n > failing && !m.stays)) return true;
                    errno = ENOSPC;
                    return false;
                });
                const bool ok = w.store(path, 1);
                SetFileWriteFaultHook(nullptr);
                EXPECT_EQ(FolderNames(dir.path()), names);
                if (ok) break;
                ++faults;
                ASSERT_EQ(Hex(ReadBytes(path)), Hex(previous));
                ASSERT_LT(failing, 200);
            }
            EXPECT_NE(Hex(expected), Hex(previous));
            EXPECT_EQ(Hex(ReadBytes(path)), Hex(expected));
            ASSERT_TRUE(CFile::Remove(path));
        }
    }
    RecordProperty("faults_injected", faults);
    std::printf("faults injected: %d\n", faults);
}

TEST_F(WriterFaults, TheDataIsOnTheDiskBeforeTheRenameAndTheNameAfter) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const std::string path = dir.path() + "/" + w.file;
        ASSERT_TRUE(w.store(path, 0));
        const std::string previous = ReadBytes(path);
        // Each sync, with what the target holds at that moment.
        std::vector<std::string> syncs;
        SetFileSyncHook([&](FileSyncKind kind) {
            syncs.push_back(std::string(kind == FileSyncKind::file ? "file" : "folder") +
                            (ReadBytes(path) == previous ? ", old target" : ", new target"));
            return true;
        });
        ASSERT_TRUE(w.store(path, 1));
        EXPECT_EQ(syncs, (std::vector<std::string>{"file, old target", "folder, new target"}));

        // A sync that fails is a store that fails.
        const std::string kept = ReadBytes(path);
        SetFileSyncHook([](FileSyncKind kind) { return kind != FileSyncKind::file; });
        EXPECT_FALSE(w.store(path, 0));
        SetFileSyncHook(nullptr);
        EXPECT_EQ(Hex(ReadBytes(path)), Hex(kept));
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{w.file});
        ASSERT_TRUE(CFile::Remove(path));
    }
}

}  // namespace
