// The plan editor's plan path belongs to the plan the grid holds: after an open, a new plan,
// a save or a save-as that fails, is cancelled or is refused, the next "保存", "关闭" (Yes)
// or "新建计划" (Yes) writes only to the file of that plan, or asks for a new name; the
// failed reads and the refused names are shown; nothing is written that no open accepts.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "dialogs/dlginfoplan_fixture.h"
#include "plan/PlanFile.h"

namespace {

namespace fs = std::filesystem;
using PlanPaths = PlanEditorTest;

const std::string kQuestion = Gbk(u8"是否保存当前计划？");
const std::string kCannotOpen = Gbk(u8"无法打开计划文件：");
const std::string kCannotReadRoadways = Gbk(u8"无法读取巷道文件：");
const std::string kCannotSave = Gbk(u8"无法保存计划文件：");
const std::string kCannotSaveRoadways = Gbk(u8"无法保存巷道文件：");
const std::string kSameName = Gbk(u8"计划文件名不能与巷道文件同名：");

int32_t RowsIn(const std::string& path) {
    CPlanFileContent content;
    return ReadPlanFile(path, &content) == PlanFileStatus::ok
               ? static_cast<int32_t>(content.aRows.size())
               : -1;
}

int DataRows(const CDlgInfoPlan& dlg) {
    return dlg.m_grid.GetRowCount() - dlg.m_grid.GetFixedRowCount();
}

// The box with this text was shown once, as an error: OK, the exclamation icon, the
// application's title.
void ExpectErrorBox(const std::string& text) {
    int seen = 0;
    for (const CMessageBoxInfo& box : StandInMessageBoxes()) {
        if (box.text != text) continue;
        ++seen;
        EXPECT_EQ(box.buttons, MB_OK);
        EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
        EXPECT_EQ(box.caption, Gbk(u8"接续图表计划编制"));
    }
    EXPECT_EQ(seen, 1) << GbkToUtf8Lossy(text);
}

// The first action, on a plan of one row saved as "earlier.lup" and not changed since.
enum class First {
    kOpenUnreadable,
    kOpenWithoutCompanion,
    kOpenCancelled,
    kNew,
    kSaveAsCompanionName,
    kSaveAsNoFolder,
    kSaveAsCompanionUnwritable,
    kSaveAsCancelled,
    kSaveReadOnly,
};
enum class Next { kSave, kCloseYes, kNewYes };

// Every first action, then every next action. The next action writes to "earlier.lup" only
// while the grid still holds that plan; otherwise it asks for a new name ("next.lup"), or,
// in a grid without columns, where nothing can be changed, leaves without a question.
TEST_F(PlanPaths, TheNextActionWritesOnlyToTheFileOfThePlanTheGridHolds) {
    // Another plan of two rows whose companion is gone, and a file that is no plan.
    const std::string other = Path("other.lup"), bad = Path("bad.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        AddWork(d, dlg, kTeam2, kB);
        d.Click(IDC_PLAN_SAVE_AS);
    }).SaveFile(other);
    RunEditor();
    fs::remove(Path("other.lub"));
    std::ofstream(bad, std::ios::binary) << "not a plan";
    const std::string otherBytes = ReadFile(other), badBytes = ReadFile(bad);

    struct Case {
        const char* what;
        First first;
        bool current;  // the earlier plan's path is still the plan path
        bool columns;  // the grid has its columns
        int rows;      // the data rows it holds
    } cases[] = {
        {"open: the plan file unreadable", First::kOpenUnreadable, false, false, 0},
        {"open: the companion missing", First::kOpenWithoutCompanion, false, true, 2},
        {"open: the file dialog cancelled", First::kOpenCancelled, true, true, 1},
        {"new plan", First::kNew, false, true, 0},
        {"save as: a name ending in .lub", First::kSaveAsCompanionName, true, true, 1},
        {"save as: the folder missing", First::kSaveAsNoFolder, true, true, 1},
        {"save as: the companion unwritable", First::kSaveAsCompanionUnwritable, true, true, 1},
        {"save as: the file dialog cancelled", First::kSaveAsCancelled, true, true, 1},
        {"save: the plan file read-only", First::kSaveReadOnly, true, true, 1},
    };
    const struct {
        const char* what;
        Next next;
        UINT id;
    } nexts[] = {{"then 保存", Next::kSave, IDC_PLAN_SAVE},
                 {"then 关闭, Yes", Next::kCloseYes, IDCANCEL},
                 {"then 新建计划, Yes", Next::kNewYes, IDC_PLAN_NEW}};
    int index = 0;
    for (const Case& c : cases) {
        for (const auto& n : nexts) {
            SCOPED_TRACE(std::string(c.what) + ", " + n.what);
            StandInClearMessageBoxes();
            const std::string dir = Path("case" + std::to_string(index++));
            fs::create_directories(dir);
            const std::string earlier = dir + "/earlier.lup", earlierLub = dir + "/earlier.lub";
            const std::string next = dir + "/next.lup", lub = dir + "/named.lub";
            const std::string noFolder = dir + "/no/such/plan.lup";
            const std::string blocked = dir + "/blocked.lup";
            fs::create_directory(dir + "/blocked.lub");  // a folder: the companion cannot go there
            std::string earlierBytes, companionBytes;
            Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
                AddWork(d, dlg, kTeam1, kA);
                d.Click(IDC_PLAN_SAVE_AS);
                earlierBytes = ReadFile(earlier);
                companionBytes = ReadFile(earlierLub);
                switch (c.first) {
                    case First::kOpenUnreadable:
                    case First::kOpenWithoutCompanion:
                    case First::kOpenCancelled:
                        d.Click(IDC_PLAN_OPEN);
                        break;
                    case First::kNew:
                        d.Click(IDC_PLAN_NEW);
                        break;
                    case First::kSaveReadOnly:
                        chmod(earlier.c_str(), 0444);
                        d.Click(IDC_PLAN_SAVE);
                        chmod(earlier.c_str(), 0644);
                        break;
                    default:
                        d.Click(IDC_PLAN_SAVE_AS);
                        break;
                }
                EXPECT_EQ(dlg.m_strPlanPath, c.current ? earlier : "");
                EXPECT_EQ(dlg.m_strCompanionPath, c.current ? earlierLub : "");
                EXPECT_EQ(dlg.m_grid.GetColumnCount() > 0, c.columns);
                EXPECT_EQ(DataRows(dlg), c.rows);
                if (n.next != Next::kSave) AppendRow(d, dlg);  // a change, when it can be made
                d.Click(n.id);
            }).SaveFile(earlier);
            switch (c.first) {
                case First::kOpenUnreadable:
                    user.OpenFile(bad).MessageBox(kCannotOpen + bad, IDOK);
                    break;
                case First::kOpenWithoutCompanion:
                    user.OpenFile(other).MessageBox(kCannotReadRoadways + Path("other.lub"), IDOK);
                    break;
                case First::kOpenCancelled:
                    user.CancelFile(true);
                    break;
                case First::kNew:
                    break;
                case First::kSaveAsCompanionName:
                    user.SaveFile(lub).MessageBox(kSameName + lub, IDOK);
                    break;
                case First::kSaveAsNoFolder:
                    user.SaveFile(noFolder).MessageBox(kCannotSave + noFolder, IDOK);
                    break;
                case First::kSaveAsCompanionUnwritable:
                    user.SaveFile(blocked).MessageBox(kCannotSaveRoadways + dir + "/blocked.lub",
                                                      IDOK);
                    break;
                case First::kSaveAsCancelled:
                    user.CancelFile(false);
                    break;
                case First::kSaveReadOnly:
                    user.MessageBox(kCannotSave + earlier, IDOK);
                    break;
            }
            const bool asks = n.next != Next::kSave && c.columns;
            if (asks) user.MessageBox(kQuestion, IDYES);
            const bool savesAs = !c.current && (n.next == Next::kSave || asks);
            if (savesAs) user.SaveFile(next);
            RunEditor();

            const int written = c.rows + (asks ? 1 : 0);
            if (c.current) {
                EXPECT_EQ(RowsIn(earlier), written);
            } else {
                EXPECT_EQ(Hex(ReadFile(earlier)), Hex(earlierBytes));
            }
            EXPECT_EQ(Hex(ReadFile(earlierLub)), Hex(companionBytes));
            EXPECT_EQ(fs::exists(next), savesAs);
            if (savesAs) {
                EXPECT_EQ(RowsIn(next), written);  // what is written opens again
            }
            EXPECT_FALSE(fs::exists(lub));
            EXPECT_TRUE(fs::is_directory(dir + "/blocked.lub"));
            for (const CMessageBoxInfo& box : StandInMessageBoxes())
                if (box.text != kQuestion) ExpectErrorBox(box.text);
        }
    }
    EXPECT_EQ(Hex(ReadFile(other)), Hex(otherBytes));
    EXPECT_EQ(Hex(ReadFile(bad)), Hex(badBytes));
    EXPECT_FALSE(fs::exists(Path("other.lub")));
}

// The save-as form of the question before leaving or starting anew refuses a plan name
// that is its own companion, and abandons the action; the next Yes with a proper name saves.
TEST_F(PlanPaths, TheQuestionsSaveAsRefusesACompanionNameAndTheNextYesSaves) {
    const struct {
        const char* what;
        UINT id;
        bool ends;
    } actions[] = {
        {"关闭", IDCANCEL, true}, {"准备绘图", IDOK, true}, {"新建计划", IDC_PLAN_NEW, false}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        StandInClearMessageBoxes();
        const std::string lub = Path(std::string("refused") + std::to_string(a.id) + ".lub");
        const std::string plan = Path(std::string("kept") + std::to_string(a.id) + ".lup");
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            AddWork(d, dlg, kTeam1, kA);
            d.Click(a.id);
            EXPECT_FALSE(d.Dialog().StandInHasEnded());
            EXPECT_EQ(DataRows(dlg), 1);
            EXPECT_TRUE(dlg.m_grid.GetModified());
            EXPECT_FALSE(fs::exists(lub));
            EXPECT_EQ(dlg.m_strPlanPath, "");
            d.Click(a.id);
            EXPECT_EQ(d.Dialog().StandInHasEnded() != FALSE, a.ends);
        })
            .MessageBox(kQuestion, IDYES)
            .SaveFile(lub)
            .MessageBox(kSameName + lub, IDOK)
            .MessageBox(kQuestion, IDYES)
            .SaveFile(plan);
        RunEditor();
        ExpectErrorBox(kSameName + lub);
        EXPECT_FALSE(fs::exists(lub));
        EXPECT_EQ(RowsIn(plan), 1);
        EXPECT_EQ(Hex(ReadFile(plan.substr(0, plan.size() - 3) + "lub")),
                  Hex(ReadFile(roadwayPath)));
    }
}

#ifndef _WIN32  // links are Linux's
// A companion path that is a link to the plan file is the plan file too.
TEST_F(PlanPaths, ACompanionLinkedToThePlanFileIsRefused) {
    const std::string plan = Path("linked.lup"), companion = Path("linked.lub");
    std::string before;
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        before = ReadFile(plan);
        fs::remove(companion);
        fs::create_symlink("linked.lup", companion);
        AddWork(d, dlg, kTeam1, kB);
        d.Click(IDC_PLAN_SAVE_AS);
        EXPECT_TRUE(dlg.m_grid.GetModified());
    })
        .SaveFile(plan)
        .SaveFile(plan)
        .MessageBox(kSameName + plan, IDOK);
    RunEditor();
    EXPECT_EQ(Hex(ReadFile(plan)), Hex(before));
    EXPECT_TRUE(fs::is_symlink(companion));
}
#endif

// Data rows without columns, as a grid set-up cut short between its counts could leave,
// are neither added by the caption bar nor written.
TEST_F(PlanPaths, RowsWithoutColumnsAreNeitherAddedNorWritten) {
    const std::string plan = Path("columnless.lup");
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            dlg.m_grid.DeleteAllItems();
            Bar(d, dlg, 0);
            EXPECT_EQ(dlg.m_grid.GetRowCount(), 0);
            dlg.m_grid.SetRowCount(1);
            d.Click(IDC_PLAN_SAVE_AS);
            EXPECT_EQ(dlg.m_strPlanPath, "");
        },
        false)
        .SaveFile(plan)
        .MessageBox(kCannotSave + plan, IDOK);
    RunEditor();
    EXPECT_FALSE(fs::exists(plan));
    EXPECT_FALSE(fs::exists(Path("columnless.lub")));
}

}  // namespace
