// The plan editor's plan files: the bytes written for an empty plan and for one row, a
// round trip through "保存为..." and "打开计划" with the companion roadway file, header texts
// taken from the file, the cells' user values, the save question in both forms, "新建计划",
// "保存" without a plan file, a missing companion, "保存" after "追加巷道信息", a file that
// fails to read, and a save that fails or is cancelled after the question, which keeps the
// plan.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "dialogs/dlginfoplan_fixture.h"
#include "plan/PlanFile.h"

namespace {

using PlanFiles = PlanEditorTest;

// The filter is pairs of a label and a pattern split by "|", with "||" ending the list. The open
// and the save dialogs are both checked against this one text.
const char* const kFilter = "Project Files (*.lup)|*.lup|All Files (*.*)|*.*||";
const std::string kQuestion = Gbk(u8"是否保存当前计划？");

// The header texts in column order. Tests change single entries by index, so the order matters:
// entry 1 is the segment column and entry 3 the work name.
std::vector<std::string> Headers() {
    std::vector<std::string> h;
    for (const char8_t* s : {u8"序号", u8"分段", u8"组别", u8"工 程 名 称", u8"工程量", u8"岩性",
                             u8"坡度", u8"进度", u8"工期", u8"平行工程"})
        h.push_back(Gbk(s));
    return h;
}

// The start of every plan file of the editor: team count, choices, counts, header items.
PlanBytes Head(int teams, const std::vector<std::string>& choices,
               const std::vector<std::string>& headers = Headers()) {
    PlanBytes b;
    b.Int(teams).Int(static_cast<int32_t>(choices.size()));
    for (const std::string& c : choices) b.Str(c);
    // The 10 must agree with the number of header items written by the loop below.
    b.Int(0).Int(1).Int(10);
    // Each header item carries its own column index k before its text. The loop reads ten entries,
    // so a caller's list must hold at least ten.
    for (int k = 0; k < 10; ++k) b.Int(1).Int(0).Int(k).Str(headers[static_cast<size_t>(k)]);
    return b;
}

// Counts the data rows of a plan file with the program's own reader; the header row is not among
// them. A file that cannot be read gives -1, which keeps it apart from a readable plan with 0
// rows.
int32_t RowsIn(const std::string& path) {
    CPlanFileContent content;
    return ReadPlanFile(path, &content) == PlanFileStatus::ok
               ? static_cast<int32_t>(content.aRows.size())
               : -1;
}

// Mode 0444 leaves the file readable, so RowsIn still works on it, but makes opening it for
// writing fail. The mode does not hold back a process with root rights, so the tests that expect a
// failed save need an ordinary user.
void MakeReadOnly(const std::string& path) { chmod(path.c_str(), 0444); }

TEST_F(PlanFiles, TheBytesOfAnEmptyPlanAndOfOneRow) {
    const std::string empty = Path("empty.lup"), one = Path("one.lup");
    // The steps do not run here. Editor puts them in the script, the chained calls queue the
    // answers to the file dialogs and message boxes in the order they will come up, and RunEditor
    // then plays it all. Locals captured by reference must therefore live until RunEditor returns.
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        d.Click(IDC_PLAN_SAVE_AS);
        AddWork(d, dlg, kTeam1, kA, "100");
        d.Click(IDC_PLAN_SAVE_AS);
    })
        .SaveFile(empty)
        .SaveFile(one);
    RunEditor();
    // With no row, all four roadway names are still free and stand in the choices. The numbers
    // after the header items are -1 and 1; with one row they are 1 and 2, the second being the
    // grid's row count with the header row.
    EXPECT_EQ(Hex(ReadFile(empty)), Hex(Head(2, {kA, kB, kC, kD}).Int(-1).Int(1).Bytes()));
    // kA is taken by the row and its segment box is unticked, so the name has left the choices.
    PlanBytes b = Head(2, {kB, kC, kD});
    b.Int(1).Int(2);
    b.Str("1").Int(0).Int(0).Int(1).Int(0);  // "序号", then the box: unticked, active
    // Quantity, rock and slope are those of kA in the roadway file, and 100 is the advance typed
    // by AddWork. The duration fits quantity / advance * 30: 250 / 100 * 30 = 75. Each text is
    // followed by the cell's user value, here 0.
    for (const std::string& text : {kTeam1, kA, std::string("250"), Gbk(u8"煤"), std::string("3"),
                                    std::string("100"), std::string("75"), kNone})
        b.Str(text).Int(0);
    EXPECT_EQ(Hex(ReadFile(one)), Hex(b.Bytes()));
    // The companion holds the roadway list as it was read.
    EXPECT_EQ(Hex(ReadFile(Path("one.lub"))), Hex(ReadFile(roadwayPath)));
    // Three dialogs: the roadway file that Editor opens at the start, then the two saves. Index 1
    // is thus the save of the empty plan.
    ASSERT_EQ(user.m_aFileDialogs.size(), 3u);
    const CFileDialogInfo& save = user.m_aFileDialogs[1];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.defExt, "lup");
    EXPECT_EQ(save.fileName, Gbk(u8"新方案"));
    EXPECT_EQ(save.filter, kFilter);
    EXPECT_EQ(save.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

TEST_F(PlanFiles, TheCellsUserValuesAreWrittenAndReadBack) {
    const std::string plan = Path("values.lup");
    // The values cover -1 and both ends of the 32-bit range. The smallest is written as a
    // subtraction because 2147483648 does not fit an int, so its negation would not be an int
    // constant.
    const int32_t values[10] = {7, -1, 2, 0x7fffffff, 4, 5, 6, 7, 8, -2147483647 - 1};
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA, "100");
        for (int c = 0; c < 10; ++c) dlg.m_grid.SetItemData(1, c, values[c]);
        d.Click(IDC_PLAN_SAVE_AS);
        // The save has cleared the modified flag, so "新建计划" asks nothing. It empties the grid, so
        // the values checked below must come from the file and not from cells left over.
        d.Click(IDC_PLAN_NEW);
        d.Click(IDC_PLAN_OPEN);
        // A failed ASSERT returns from this lambda alone. Editor's handler goes on to close the
        // dialog, so the run still ends.
        ASSERT_EQ(dlg.m_grid.GetRowCount(), 2);
        for (int c = 0; c < 10; ++c) EXPECT_EQ(dlg.m_grid.GetItemData(1, c), values[c]) << c;
    })
        .SaveFile(plan)
        .OpenFile(plan);
    RunEditor();
    PlanBytes b = Head(2, {kB, kC, kD});
    b.Int(1).Int(2);
    // The box cell has no text: its tick and its active flag stand where other cells have theirs,
    // and its user value follows them.
    b.Str("1").Int(values[0]).Int(0).Int(1).Int(values[1]);
    // The first two columns are already written, so the eight texts take values[2] to values[9].
    int c = 2;
    for (const std::string& text : {kTeam1, kA, std::string("250"), Gbk(u8"煤"), std::string("3"),
                                    std::string("100"), std::string("75"), kNone})
        b.Str(text).Int(values[c++]);
    EXPECT_EQ(Hex(ReadFile(plan)), Hex(b.Bytes()));
}

TEST_F(PlanFiles, APlanSavedAndOpenedAgainComesBackWithItsRoadways) {
    const std::string plan = Path("plan.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int first = AddWork(d, dlg, kTeam1, kA, "100");
        // Ticking the segment box keeps kA among the choices, which lets the next row take the
        // same roadway again.
        g.Tick(first, kColSegment, true);
        AddWork(d, dlg, kTeam2, kA);
        AddWork(d, dlg, kTeam2, kC, "40");
        d.Click(IDC_PLAN_SAVE_AS);
        EXPECT_TRUE(Enabled(d, IDC_PLAN_SAVE));
        EXPECT_EQ(dlg.m_strPlanPath, plan);
        EXPECT_EQ(dlg.m_strCompanionPath, Path("plan.lub"));
        EXPECT_FALSE(dlg.m_grid.GetModified());
        // The focus is taken off the grid before both renderings, so that a focus mark cannot make
        // the two texts differ.
        dlg.m_grid.SetFocusCell(-1, -1);
        std::string before;
        dlg.m_grid.StandInRender(before, "");
        const auto choices = dlg.m_aWorkChoices;

        d.Click(IDC_PLAN_NEW);  // nothing unsaved: no question
        EXPECT_EQ(dlg.m_grid.GetRowCount(), 1);
        EXPECT_TRUE(dlg.m_roadways.GetNames().empty());
        d.Click(IDC_PLAN_OPEN);
        dlg.m_grid.SetFocusCell(-1, -1);
        std::string after;
        dlg.m_grid.StandInRender(after, "");
        EXPECT_EQ(after, before);
        // Opening sizes the columns to what they now hold.
        std::vector<int> widths;
        for (int c = 0; c < 10; ++c) widths.push_back(dlg.m_grid.GetColumnWidth(c));
        // Sizing once more must change nothing. If opening had left other widths, this call would
        // move them and the comparison would fail.
        dlg.m_grid.AutoSize();
        for (int c = 0; c < 10; ++c) EXPECT_EQ(widths[c], dlg.m_grid.GetColumnWidth(c)) << c;
        EXPECT_EQ(dlg.m_aWorkChoices, choices);
        EXPECT_EQ(Choices(dlg, 3, kColName), choices);
        EXPECT_EQ(Choices(dlg, 3, kColTeam), (std::vector<std::string>{kTeam1, kTeam2}));
        EXPECT_EQ(dlg.m_roadways.GetNames(), (std::vector<std::string>{kA, kB, kC, kD}));
        // Row 2 took kA after row 1 had it as a segment, so its box is ticked without a click and
        // is inactive, while row 1 keeps an active box. Both states have to survive the file.
        EXPECT_TRUE(Ticked(dlg, 2));
        EXPECT_FALSE(Active(dlg, 2));
        EXPECT_TRUE(Active(dlg, 1));
        // Team 1 has 250 / 100 * 30 = 75. Team 2 has 120 / 40 * 30 = 90 from kC alone, because its
        // kA row has no advance and adds nothing.
        EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=75", kTeam2 + "=90"}));
        EXPECT_EQ(dlg.m_strPlanPath, plan);
        EXPECT_TRUE(Enabled(d, IDC_PLAN_SAVE));
        EXPECT_FALSE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
        EXPECT_FALSE(dlg.m_grid.GetModified());
        // A name taken now brings the companion's values.
        g.PickChoice(3, kColName, kD);
        EXPECT_EQ(dlg.m_grid.GetItemText(3, kColQuantity), "60");
    })
        .SaveFile(plan)
        .OpenFile(plan);
    RunEditor();
    const CFileDialogInfo& open = user.m_aFileDialogs.back();
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.defExt, ".lup");
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.filter, kFilter);
    EXPECT_EQ(open.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

TEST_F(PlanFiles, HeaderTextsAndTeamsComeFromTheFileWhileColumnsKeepTheirMeaning) {
    std::vector<std::string> headers = Headers();
    headers[1] = "S";
    headers[3] = "Name";
    const std::string gone = Gbk(u8"已撤销队");
    // The file claims 7 teams and offers just kB, both unlike what the editor would write here.
    // The checks below show which of the two is taken over.
    PlanBytes b = Head(7, {kB}, headers);
    b.Int(1).Int(2);
    b.Str("7").Int(0).Int(1).Int(1).Int(0);  // ticked and active
    for (const std::string& text : {gone, kA, std::string("250"), std::string("m"),
                                    std::string("3"), std::string("100"), std::string("75"), kNone})
        b.Str(text).Int(0);
    const std::string plan = Path("other.lup");
    std::ofstream(plan, std::ios::binary) << b.Bytes();
    // The companion is found by its name beside the plan, so it has to be called other.lub.
    WriteRoadwayFile(Path("other.lub"), {{"1", kA, "250", "m", "3"}, {"2", kB, "205", "r", "1"}});
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            d.Click(IDC_PLAN_OPEN);
            EXPECT_EQ(dlg.m_grid.GetItemText(0, 1), "S");
            EXPECT_EQ(dlg.m_grid.GetItemText(0, 3), "Name");
            EXPECT_EQ(dlg.m_grid.GetItemText(1, kColSeq), "1");  // the rows are numbered
            EXPECT_TRUE(Ticked(dlg, 1));
            // A team that is no longer in the team file stays as the cell's text but is not added
            // to the team names. Those, and the count of 2, come from the team file and override
            // the 7 in the plan file. The work choices do come from the plan.
            EXPECT_EQ(dlg.m_grid.GetItemText(1, kColTeam), gone);
            EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, kTeam2}));
            EXPECT_EQ(dlg.m_nTeamCount, 2);
            EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB}));
            // What a column does depends on its position and not on its header text: column 3 is
            // still a combo cell although it is now headed "Name".
            EXPECT_TRUE(dlg.m_grid.GetCell(1, kColName)->IsKindOf(RUNTIME_CLASS(CGridCellCombo)));
            EXPECT_TRUE(ReadOnly(dlg, 1, kColSlope));
        },
        false)
        .OpenFile(plan);
    RunEditor();
}

TEST_F(PlanFiles, OpenWithUnsavedChangesAsksOnceAndWritesBeforeTheOpenDialog) {
    const std::string first = Path("first.lup"), second = Path("second.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        // The second "保存为..." makes second.lup the current plan. Answering Yes later must write
        // there, while first.lup keeps its single row.
        d.Click(IDC_PLAN_SAVE_AS);
        AddWork(d, dlg, kTeam1, kB);
        const std::string companion = ReadFile(Path("second.lub"));
        d.Click(IDC_PLAN_OPEN);
        // The added row went into second.lup without a save dialog: no further save answer is
        // queued, so one would fail the run. The companion written by the earlier save keeps its
        // bytes.
        EXPECT_EQ(RowsIn(second), 2);
        EXPECT_EQ(ReadFile(Path("second.lub")), companion);
        EXPECT_EQ(dlg.m_strPlanPath, first);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA}));
    })
        .SaveFile(first)
        .SaveFile(second)
        .MessageBox(kQuestion, IDYES)
        .OpenFile(first);
    RunEditor();
    const std::vector<std::string>& seen = user.Seen();
    ASSERT_GE(seen.size(), 2u);
    // The last two things the user saw are the question and then the open dialog. With the Yes
    // answer the save falls between them, before a file is picked.
    EXPECT_NE(seen[seen.size() - 2].find(kQuestion), std::string::npos);
    EXPECT_NE(seen.back().find("open file dialog"), std::string::npos);
    const CMessageBoxInfo& box = StandInMessageBoxes().back();
    EXPECT_EQ(box.caption, Gbk(u8"打开"));
    EXPECT_EQ(box.buttons, MB_YESNOCANCEL);
    EXPECT_EQ(box.icon, MB_ICONQUESTION);
}

TEST_F(PlanFiles, AfterTheQuestionNewForgetsBothPathsAndOpenThePlanPath) {
    const std::string plan = Path("paths.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        AddWork(d, dlg, kTeam1, kB);
        d.Click(IDC_PLAN_OPEN);  // No, then the open-file dialog cancelled
        // Cancelling the file dialog does not bring the plan path back, though the rows and the
        // companion path stay. The plan has to be saved again under a chosen name, which is why a
        // second save answer is queued.
        EXPECT_EQ(dlg.m_strPlanPath, "");
        EXPECT_EQ(dlg.m_strCompanionPath, Path("paths.lub"));
        EXPECT_EQ(dlg.m_grid.GetRowCount(), 3);
        d.Click(IDC_PLAN_SAVE_AS);
        AddWork(d, dlg, kTeam1, kC);
        d.Click(IDC_PLAN_NEW);  // No
        EXPECT_EQ(dlg.m_strPlanPath, "");
        EXPECT_EQ(dlg.m_strCompanionPath, "");
        EXPECT_TRUE(Enabled(d, IDC_PLAN_SAVE));  // nothing disables it again
    })
        .SaveFile(plan)
        .MessageBox(kQuestion, IDNO)
        .CancelFile(true)
        .SaveFile(plan)
        .MessageBox(kQuestion, IDNO);
    RunEditor();
    // The file has kA and kB from the second save. The kC row was dropped by the No.
    EXPECT_EQ(RowsIn(plan), 2);
}

TEST_F(PlanFiles, LeavingAnUnsavedPlanWithYesAndNoFileChosenKeepsTheEditorOpen) {
    // Three ways through the question on each button: Yes with the save dialog cancelled and
    // Cancel both keep the dialog open, and No ends it with the button's own result. The recorded
    // boxes are cleared per round so that index 0 is this round's first question.
    for (UINT button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        StandInClearMessageBoxes();
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            AddWork(d, dlg, kTeam1, kA);
            d.Click(button);
            EXPECT_FALSE(d.Dialog().StandInHasEnded());
            EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA}));
            d.Click(button);  // answered Cancel
            EXPECT_FALSE(d.Dialog().StandInHasEnded());
            d.Click(button);  // answered No
        })
            .MessageBox(kQuestion, IDYES)
            .CancelFile(false)
            .MessageBox(kQuestion, IDCANCEL)
            .MessageBox(kQuestion, IDNO);
        // The dialog has ended by itself here, so the Leave in Editor's handler finds nothing left
        // to do.
        EXPECT_EQ(RunEditor(), static_cast<intptr_t>(button));
        EXPECT_EQ(StandInMessageBoxes()[0].caption,
                  button == IDOK ? Gbk(u8"准备绘图") : Gbk(u8"关闭"));
    }
}

TEST_F(PlanFiles, LeavingWithYesSavesThePlanAndItsCompanion) {
    const std::string plan = Path("leave.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDOK);
    })
        .MessageBox(kQuestion, IDYES)
        .SaveFile(plan);
    EXPECT_EQ(RunEditor(), IDOK);
    EXPECT_EQ(RowsIn(plan), 1);
    EXPECT_TRUE(std::filesystem::exists(Path("leave.lub")));
    // Leaving with OK also hands the rows to the document that RunEditor gave the dialog.
    EXPECT_EQ(doc.m_aRows.size(), 1u);
}

// The plan already has a file, so Yes rewrites it without a save dialog; just one save answer is
// queued, for the first save. The plan is saved even though the editor is left with Cancel.
TEST_F(PlanFiles, LeavingWithYesRewritesTheCurrentPlanFile) {
    const std::string plan = Path("current.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        AddWork(d, dlg, kTeam1, kB);
        d.Click(IDCANCEL);
    })
        .SaveFile(plan)
        .MessageBox(kQuestion, IDYES);
    EXPECT_EQ(RunEditor(), IDCANCEL);
    EXPECT_EQ(RowsIn(plan), 2);
}

TEST_F(PlanFiles, NewPlanWithoutChangesAsksNothingAndWithChangesAsks) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        // Editor has loaded roadways by now, but loading does not count as an unsaved change.
        // "新建计划" drops them and enables the load button again.
        d.Click(IDC_PLAN_NEW);
        EXPECT_TRUE(StandInMessageBoxes().empty());
        EXPECT_TRUE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
        EXPECT_TRUE(dlg.m_aWorkChoices.empty());
        // The name is left empty because no roadways are loaded and there is none to pick. The
        // added row alone is enough to bring up the question later.
        AddWork(d, dlg, kTeam1, "");
        d.Click(IDC_PLAN_LOAD_ROADWAYS);  // nothing to load: cancelled
        // The load button is disabled although the file dialog was cancelled; the next "新建计划"
        // enables it.
        EXPECT_FALSE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
        d.Click(IDC_PLAN_NEW);  // answered No
        EXPECT_EQ(dlg.m_grid.GetRowCount(), 1);
        EXPECT_EQ(dlg.m_grid.GetItemText(0, kColName), Gbk(u8"工 程 名 称"));
        EXPECT_TRUE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
        EXPECT_FALSE(Enabled(d, IDC_PLAN_SAVE));
        EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, kTeam2}));
        EXPECT_TRUE(dlg.m_aWorkChoices.empty());
        EXPECT_TRUE(dlg.m_roadways.GetNames().empty());
        // The teams are still listed after "新建计划", each with a total of 0.
        EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=0", kTeam2 + "=0"}));
    })
        .CancelFile(true)
        .MessageBox(kQuestion, IDNO);
    RunEditor();
    EXPECT_EQ(StandInMessageBoxes().back().caption, Gbk(u8"新建"));
}

TEST_F(PlanFiles, SaveWithoutAPlanFileActsAsSaveAsAndThenWritesInPlace) {
    const std::string plan = Path("save.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Control(IDC_PLAN_SAVE)->EnableWindow(TRUE);  // disabled at start; as if enabled
        d.Click(IDC_PLAN_SAVE);
        EXPECT_EQ(RowsIn(plan), 1);
        EXPECT_EQ(dlg.m_strPlanPath, plan);
        // The companion's bytes are kept to show that saving in place leaves that file as the
        // first save wrote it.
        const std::string companion = ReadFile(Path("save.lub"));
        AddWork(d, dlg, kTeam1, kB);
        EXPECT_TRUE(dlg.m_grid.GetModified());
        d.Click(IDC_PLAN_SAVE);  // no dialog now
        EXPECT_EQ(RowsIn(plan), 2);
        EXPECT_FALSE(dlg.m_grid.GetModified());
        EXPECT_EQ(ReadFile(Path("save.lub")), companion);
    }).SaveFile(plan);
    RunEditor();
}

TEST_F(PlanFiles, APlanWhoseCompanionIsMissingOpensWithoutRoadwaysAndIsNotCurrent) {
    const std::string plan = Path("lonely.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
    }).SaveFile(plan);
    RunEditor();
    // The first editor run wrote both files. Removing the companion leaves a valid plan without
    // its roadway list.
    std::filesystem::remove(Path("lonely.lub"));
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            d.Click(IDC_PLAN_OPEN);
            EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA}));
            EXPECT_TRUE(dlg.m_roadways.GetNames().empty());
            EXPECT_EQ(dlg.m_roadways.GetRowCount(), 0);
            // The choices are stored in the plan file itself, so they are there without the
            // companion. The roadway list is empty.
            EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC, kD}));
            // The plan path stays empty and "保存" disabled, although the rows were read and count
            // as unchanged.
            EXPECT_EQ(dlg.m_strPlanPath, "");
            EXPECT_FALSE(Enabled(d, IDC_PLAN_SAVE));
            EXPECT_FALSE(dlg.m_grid.GetModified());
            EXPECT_EQ(dlg.m_nTeamCount, 2);
        },
        false)
        .OpenFile(plan)
        .MessageBox(Gbk(u8"无法读取巷道文件：") + Path("lonely.lub"), IDOK);
    RunEditor();
}

TEST_F(PlanFiles, SaveAfterAppendingRoadwaysKeepsTheOldCompanion) {
    const std::string plan = Path("kept.lup"), extended = Path("extended.lui");
    // The new list shares kA with the old one, with other values, and adds one name. It is shorter
    // than the old list, so the count of 2 below shows that the new list replaces the old one
    // instead of being joined to it.
    WriteRoadwayFile(extended, {{"1", kA, "1", "x", "y"}, {"2", Gbk(u8"溜煤眼"), "2", "x", "y"}});
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        const std::string companion = ReadFile(Path("kept.lub"));
        d.Click(IDC_PLAN_APPEND_ROADWAYS);
        EXPECT_EQ(dlg.m_roadways.GetNames().size(), 2u);
        AddWork(d, dlg, kTeam1, "");
        d.Click(IDC_PLAN_SAVE);
        EXPECT_EQ(ReadFile(Path("kept.lub")), companion);
        d.Click(IDC_PLAN_NEW);
        d.Click(IDC_PLAN_OPEN);
        // The companion still has the four old names, so opening the plan again brings those back
        // and the appended list is gone. The row without a name was saved with the plan.
        EXPECT_EQ(dlg.m_roadways.GetNames(), (std::vector<std::string>{kA, kB, kC, kD}));
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, ""}));
    })
        .SaveFile(plan)
        .MessageBox(
            Gbk(u8"追加信息有可能会造成崩溃！\r\n请保证更新的巷道文件是在原有数据的基础上追加形成"),
            IDYES)
        .OpenFile(extended)
        .OpenFile(plan);
    RunEditor();
}

TEST_F(PlanFiles, APlanFileThatFailsToReadLeavesTheEditorCleared) {
    const std::string plan = Path("broken.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
    }).SaveFile(plan);
    RunEditor();
    std::string bytes = ReadFile(plan);
    // Flipping one bit changes that byte by 32, up or down. The sum of the bytes stored near the
    // start of the file (see PlanBytes::Bytes) then no longer matches.
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(plan, std::ios::binary) << bytes;
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            d.Click(IDC_PLAN_OPEN);
            // Zero rows means that even the header row is gone, unlike after "新建计划", which leaves
            // one row. "新建计划" builds the ten columns again.
            EXPECT_EQ(dlg.m_grid.GetRowCount(), 0);
            EXPECT_EQ(dlg.m_grid.GetColumnCount(), 0);
            EXPECT_EQ(dlg.m_strPlanPath, "");
            EXPECT_FALSE(dlg.m_grid.GetModified());
            d.Click(IDC_PLAN_NEW);
            EXPECT_EQ(dlg.m_grid.GetColumnCount(), 10);
        },
        false)
        .OpenFile(plan)
        .MessageBox(Gbk(u8"无法打开计划文件：") + plan, IDOK);
    RunEditor();
}

TEST_F(PlanFiles, MemoryRunningOutWhileOpeningFailsTheOpenAndClearsTheEditor) {
    const std::string plan = Path("big.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
    }).SaveFile(plan);
    RunEditor();
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            // The failure is switched on just around the open and off before the checks, so that
            // it hits the grid work of opening and nothing later.
            CGridCtrl::StandInFailAllocations(1);
            d.Click(IDC_PLAN_OPEN);
            CGridCtrl::StandInFailAllocations(0);
            EXPECT_EQ(dlg.m_grid.GetRowCount(), 0);
            EXPECT_EQ(dlg.m_grid.GetColumnCount(), 0);
            EXPECT_TRUE(dlg.m_aWorkChoices.empty());
            EXPECT_EQ(dlg.m_strPlanPath, "");
        },
        false)
        .OpenFile(plan)
        .MessageBox(Gbk(u8"无法打开计划文件：") + plan, IDOK);
    RunEditor();
}

// A save that fails or is cancelled after "是否保存当前计划？" abandons the action and keeps
// the plan and its paths; a failed write names the file.
TEST_F(PlanFiles, AFailedOrCancelledSaveAfterTheQuestionKeepsThePlan) {
    // The order must match ids below, which is indexed by the action.
    enum Action { kNew, kOpen, kClose };
    struct Case {
        const char* what;
        Action action;
        bool current;     // the plan has a plan file, made read-only
        bool cancelSave;  // without a plan file: the save-file dialog cancelled
    } cases[] = {
        {"new, the plan file read-only", kNew, true, false},
        {"open, the plan file read-only", kOpen, true, false},
        {"close, the plan file read-only", kClose, true, false},
        {"new, no plan file, save cancelled", kNew, false, true},
        {"open, no plan file, save cancelled", kOpen, false, true},
        {"new, no plan file, save fails", kNew, false, false},
        {"close, no plan file, save fails", kClose, false, false},
    };
    const UINT ids[] = {IDC_PLAN_NEW, IDC_PLAN_OPEN, IDCANCEL};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInClearMessageBoxes();
        // The name is the first three letters of the case and the flag: "new1.lup", "ope1.lup",
        // "clo1.lup". Each case that writes a plan thus gets a file of its own and does not meet
        // one made read-only before.
        const std::string plan =
            Path(std::string(c.what).substr(0, 3) + std::to_string(c.current) + ".lup");
        // The folder does not exist, so writing there fails whatever the rights.
        const std::string unwritable = Path("no/such/folder/plan.lup");
        std::string failedPath;
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            AddWork(d, dlg, kTeam1, kA);
            if (c.current) {
                d.Click(IDC_PLAN_SAVE_AS);
                MakeReadOnly(plan);
                AddWork(d, dlg, kTeam1, kB);
            }
            d.Click(ids[c.action]);
            EXPECT_FALSE(d.Dialog().StandInHasEnded());
            // The header row counts too: with a plan file the rows are kA and kB, giving 3, and
            // without one just kA, giving 2.
            EXPECT_EQ(dlg.m_grid.GetRowCount(), c.current ? 3 : 2);
            EXPECT_TRUE(dlg.m_grid.GetModified());
            EXPECT_EQ(dlg.m_strPlanPath, c.current ? plan : "");
            // The companion path is the plan path with its last three letters exchanged:
            // "new1.lup" gives "new1.lub".
            EXPECT_EQ(dlg.m_strCompanionPath,
                      c.current ? plan.substr(0, plan.size() - 3) + "lub" : "");
            EXPECT_EQ(dlg.m_roadways.GetNames().size(), 4u);
        });
        // The answers differ by case, so they are queued after Editor and before RunEditor. The
        // order is the first save, the question, then the save dialog if there is no plan file,
        // then the error. No open dialog is queued for the open cases: one that appeared would
        // fail the run.
        if (c.current) user.SaveFile(plan);
        user.MessageBox(kQuestion, IDYES);
        if (c.current)
            failedPath = plan;
        else if (c.cancelSave)
            user.CancelFile(false);
        else {
            user.SaveFile(unwritable);
            failedPath = unwritable;
        }
        // A cancelled save dialog leaves failedPath empty and expects no message; a failed write
        // must name the file.
        if (!failedPath.empty()) user.MessageBox(Gbk(u8"无法保存计划文件：") + failedPath, IDOK);
        RunEditor();
        if (!failedPath.empty()) {
            const CMessageBoxInfo& box = StandInMessageBoxes().back();
            EXPECT_EQ(box.buttons, MB_OK);
            EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(box.caption, Gbk(u8"接续图表计划编制"));
        }
        if (c.current) chmod(plan.c_str(), 0644);
    }
}

TEST_F(PlanFiles, AFailedSaveIsReportedAndKeepsTheChanges) {
    const std::string plan = Path("ro.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_SAVE_AS);
        MakeReadOnly(plan);
        AddWork(d, dlg, kTeam1, kB);
        d.Click(IDC_PLAN_SAVE);
        EXPECT_TRUE(dlg.m_grid.GetModified());
        // The failed save has left the old contents, the one row from before the file became
        // read-only. The modified flag stays set, so the added row still counts as unsaved.
        EXPECT_EQ(RowsIn(plan), 1);
    })
        .SaveFile(plan)
        .MessageBox(Gbk(u8"无法保存计划文件：") + plan, IDOK);
    RunEditor();
    chmod(plan.c_str(), 0644);
}

// Numbers that typing could not give (a sign, an exponent, two points) come from a plan file
// as they are, and "保存" writes them back byte for byte.
TEST_F(PlanFiles, APlanFilesNumbersAreKeptAsTheyAre) {
    const std::string plan = Path("odd.lup");
    PlanBytes b = Head(2, {kB, kC, kD});
    b.Int(1).Int(2);
    b.Str("1").Int(0).Int(0).Int(1).Int(0);
    // The eight texts from the team column to the last. "1e9" is the quantity, "-5" the advance
    // and "1.2.3" the duration, which must not be worked out anew on opening.
    const std::vector<std::string> texts = {kTeam1, kA,           std::string("1e9"),
                                            Gbk(u8"煤"), "3",     std::string("-5"),
                                            "1.2.3",    kNone};
    for (const std::string& text : texts) b.Str(text).Int(0);
    std::ofstream(plan, std::ios::binary) << b.Bytes();
    // The companion has the same bytes as a roadway file, so a copy will do. Without it the plan
    // would not become the current one, and "保存" would be disabled.
    std::ofstream(Path("odd.lub"), std::ios::binary) << ReadFile(roadwayPath);
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            d.Click(IDC_PLAN_OPEN);
            ASSERT_EQ(dlg.m_grid.GetRowCount(), 2);
            for (int c = kColTeam; c < kEditorColumns; ++c)
                EXPECT_EQ(dlg.m_grid.GetItemText(1, c), texts[static_cast<size_t>(c - kColTeam)])
                    << c;
            // With the file removed, the bytes compared at the end can come from nothing but this
            // save.
            std::filesystem::remove(plan);
            d.Click(IDC_PLAN_SAVE);
            Leave(d, dlg);
        },
        false)
        .OpenFile(plan);
    RunEditor();
    EXPECT_EQ(Hex(ReadFile(plan)), Hex(b.Bytes()));
}

}  // namespace
