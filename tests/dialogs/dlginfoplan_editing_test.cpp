// The plan editor's editing: opening with and without a team file, the grid's set-up and
// its out-of-memory report, the work-name rule with the segment boxes, durations from the
// advance, team totals, parallel choices, row moves and insertion, the team and roadway
// buttons, and what "准备绘图" puts into the document.
#include <filesystem>
#include <fstream>

#include "dialogs/DlgGroup.h"
#include "dialogs/DlgInfoPlanTeamDialog.h"
#include "dialogs/dlginfoplan_fixture.h"

namespace {

using PlanEditor = PlanEditorTest;

// Checks the state right after opening, before any button is used: the teams are already loaded,
// the grid holds just its header row, and every team's total is 0. Leaving from this state returns
// IDCANCEL and must bring up no message box at all.
TEST_F(PlanEditor, OpensWithTheTeamsTheHeadersAndTheButtonsAtTheirStart) {
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, kTeam2}));
            EXPECT_EQ(dlg.m_nTeamCount, 2);
            const CGridCtrl& grid = dlg.m_grid;
            ASSERT_EQ(grid.GetRowCount(), 1);
            ASSERT_EQ(grid.GetColumnCount(), 10);
            EXPECT_EQ(grid.GetFixedRowCount(), 1);
            EXPECT_EQ(grid.GetFixedColumnCount(), 0);
            const char8_t* headers[] = {u8"序号",   u8"分段",    u8"组别", u8"工 程 名 称",
                                        u8"工程量", u8"岩性",    u8"坡度", u8"进度",
                                        u8"工期",   u8"平行工程"};
            for (int c = 0; c < 10; ++c) EXPECT_EQ(grid.GetItemText(0, c), Gbk(headers[c])) << c;
            // The column index members are listed in the grid's order, so each must be one more
            // than its place in this array: column 0 is the sequence number and has no entry here.
            // The other tests address columns through the kCol constants and rely on this layout.
            const int indexes[] = {dlg.m_nColSegment,  dlg.m_nColTeam,      dlg.m_nColName,
                                   dlg.m_nColQuantity, dlg.m_nColLithology, dlg.m_nColSlope,
                                   dlg.m_nColAdvance,  dlg.m_nColDuration,  dlg.m_nColParallel};
            for (int i = 0; i < 9; ++i) EXPECT_EQ(indexes[i], i + 1);
            EXPECT_EQ(grid.GetDefCellHeight(), 26);
            EXPECT_EQ(grid.GetRowHeight(0), 26);
            EXPECT_EQ(grid.GetDefaultCell(FALSE, FALSE)->GetBackClr(), RGB(255, 255, 224));
            EXPECT_TRUE(grid.GetListMode());
            EXPECT_TRUE(grid.GetHeaderSort());
            EXPECT_TRUE(grid.GetSingleRowSelection());
            EXPECT_FALSE(grid.GetHiddenColUnhide());
            // Saving and loading roadways are off at the start, while appending roadways is
            // already allowed.
            EXPECT_FALSE(Enabled(d, IDC_PLAN_SAVE));
            EXPECT_FALSE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
            EXPECT_TRUE(Enabled(d, IDC_PLAN_APPEND_ROADWAYS));
            EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=0", kTeam2 + "=0"}));
            // The item data of a totals line is not its list index: the second line, index 1,
            // carries 2.
            EXPECT_EQ(dlg.m_listTotals.GetItemData(1), 2u);
            // The team list window already exists at this point but is hidden, so code may use the
            // pointer without the list being on screen.
            EXPECT_FALSE(dlg.m_pTeamList->IsWindowVisible());
            EXPECT_EQ(dlg.m_pTeamList->GetDlgCtrlID(), 2);
        },
        false);
    EXPECT_EQ(RunEditor(), IDCANCEL);
    EXPECT_TRUE(StandInMessageBoxes().empty());
}

TEST_F(PlanEditor, WithoutATeamFileItSaysSoAndRunsWithoutTeams) {
    std::filesystem::remove(TeamFilePath());
    // The answer is queued before the run because the box comes up while the editor opens, ahead
    // of the scripted steps. The editor must go on afterwards with empty teams and totals instead
    // of closing.
    user.MessageBox(Gbk(u8"未找到队组配置数据\n请先设置队组"), IDOK);
    Editor(
        [&](CDialogDriver&, CDlgInfoPlan& dlg) {
            EXPECT_TRUE(dlg.m_aTeamNames.empty());
            EXPECT_TRUE(Totals(dlg).empty());
        },
        false);
    EXPECT_EQ(RunEditor(), IDCANCEL);
    ASSERT_EQ(StandInMessageBoxes().size(), 1u);
    EXPECT_EQ(StandInMessageBoxes()[0].caption, Gbk(u8"队组错误"));
    EXPECT_EQ(StandInMessageBoxes()[0].buttons, MB_OK);
}

TEST_F(PlanEditor, OutOfMemoryInTheSetUpIsReportedAndStopsIt) {
    user.MessageBox(Gbk(u8"内存不足。"), IDOK);
    Editor(
        [&](CDialogDriver&, CDlgInfoPlan& dlg) {
            EXPECT_EQ(dlg.m_grid.GetColumnCount(), 0);  // no headers written
        },
        false);
    // The failure is switched on only after the script is set and just before the run, so that it
    // hits the grid's set-up. It is a static setting of the grid class, so it goes back to 0
    // afterwards and cannot carry over into other tests.
    CGridCtrl::StandInFailAllocations(1);
    EXPECT_EQ(RunEditor(), IDCANCEL);
    CGridCtrl::StandInFailAllocations(0);
}

// A name held by an unsplit row may not be picked again, so it leaves m_aWorkChoices, and every
// name cell must offer that same list. Picking a name also copies the roadway's quantity,
// lithology and slope into the row; the duration stays empty because no advance has been given.
TEST_F(PlanEditor, ATakenNameLeavesTheChoicesAndBringsItsRoadwayValues) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        const int row = AddWork(d, dlg, kTeam1, kA);
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC, kD}));
        EXPECT_EQ(Choices(dlg, row, kColName), dlg.m_aWorkChoices);
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColQuantity), "250");
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColLithology), Gbk(u8"煤"));
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColSlope), "3");
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColDuration), "");
        EXPECT_FALSE(Ticked(dlg, row));
        EXPECT_TRUE(Active(dlg, row));
        // Another name for the row gives the old one back, in the roadway file's order.
        CGridDriver(d, IDC_PLAN_GRID).PickChoice(row, kColName, kC);
        // kA returns to its place ahead of kB and kC leaves, which turns kB, kC, kD into kA, kB,
        // kD. The quantity changes along with the name, from kA's 250 to kC's 120.
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kA, kB, kD}));
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColQuantity), "120");
        // Every row's name cell follows the choices, not only the edited one.
        const int empty = AppendRow(d, dlg);
        const int other = AddWork(d, dlg, kTeam2, kB);
        // With kC and kB taken, kA and kD are left. The row without a name and both named rows
        // must show the same two.
        for (const int r : {row, empty, other})
            EXPECT_EQ(Choices(dlg, r, kColName), (std::vector<std::string>{kA, kD})) << r;
    });
    RunEditor();
}

// A ticked segment box means that the work is split over several rows, so its name stays on offer.
// Only one row of such a work keeps a writable box; rows that take the name later are ticked and
// locked. Clearing the writable box makes the work whole again, which removes the other rows.
TEST_F(PlanEditor, SegmentBoxesLetANameIntoSeveralRowsAndClearingOneDeletesTheOthers) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int first = AddWork(d, dlg, kTeam1, kA);
        AddWork(d, dlg, kTeam1, kB);
        g.Tick(first, kColSegment, true);  // the name comes back, before kB's old place
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kA, kC, kD}));
        // Each of these rows picks kA while the first row's box is ticked, so the editor ticks
        // their boxes by itself and kA remains among the choices after both picks.
        const int second = AddWork(d, dlg, kTeam2, kA);
        const int third = AddWork(d, dlg, kTeam2, kA);
        for (int r : {first, second, third}) EXPECT_TRUE(Ticked(dlg, r)) << r;
        EXPECT_TRUE(Active(dlg, first));
        EXPECT_FALSE(ReadOnly(dlg, first, kColSegment));
        for (int r : {second, third}) {
            EXPECT_FALSE(Active(dlg, r)) << r;
            EXPECT_TRUE(ReadOnly(dlg, r, kColSegment)) << r;
        }
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kA, kC, kD}));
        // A locked box does not toggle.
        g.ClickCell(second, kColSegment);
        g.ClickCell(second, kColSegment);
        EXPECT_TRUE(Ticked(dlg, second));

        // The two locked rows, 3 and 4, are deleted, the rest are numbered afresh, and kA is
        // withdrawn because a single whole row now holds it: kA, kC, kD becomes kC, kD.
        g.Tick(first, kColSegment, false);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB}));
        EXPECT_EQ(Column(dlg, kColSeq), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kC, kD}));
    });
    RunEditor();
}

// The place of a returned name is found by going back through the roadway order to the nearest
// earlier name still on offer, since the direct neighbour may be taken. With kA, kB and kD used,
// only kC is on offer. kB finds no earlier name, as kA is taken, and goes to the front; kD finds
// kC and goes behind it.
TEST_F(PlanEditor, ANameGivenBackGoesAfterTheNearestEarlierChoiceOrToTheFront) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, kTeam1, kA);
        const int b = AddWork(d, dlg, kTeam1, kB);
        const int dRow = AddWork(d, dlg, kTeam1, kD);
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kC}));
        g.Tick(b, kColSegment, true);  // no earlier roadway on offer: the front
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC}));
        g.Tick(dRow, kColSegment, true);  // after kC, the nearest earlier one on offer
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC, kD}));
    });
    RunEditor();
}

// The duration is quantity / advance * 30 days, rounded up: 250 / 100 * 30 = 75, and 205 / 100 *
// 30 = 61.5 gives 62. For 1345.5 at 1345 the result is just over 30 and gives 31; cutting the
// quantity to a whole 1345 first would give exactly 30, so the fraction must survive the
// calculation. An advance of 0 cannot be divided by, and the duration then stays empty.
TEST_F(PlanEditor, TheAdvanceFillsAnEmptyDuration) {
    struct Case {
        const char* what;
        std::string name;
        const char* duration;  // before
        const char* advance;
        const char* expected;
        const char* quantity = "";  // typed over the roadway's, unless empty
    } cases[] = {
        {"250 at 100 a month", kA, "", "100", "75"},
        {"205 at 100, rounded up", kB, "", "100", "62"},
        {"a duration already given stays", kA, "40", "100", "40"},
        {"an advance of 0 leaves it empty", kA, "", "0", ""},
        {"an advance that is no number leaves it empty", kA, "", "-", ""},
        {"a decimal quantity: 1345.5 at 1345 is just over a month", kA, "", "1345", "31", "1345.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            CGridDriver g(d, IDC_PLAN_GRID);
            const int row = AddWork(d, dlg, kTeam1, c.name);
            // The quantity and any given duration are typed before the advance, because ending the
            // edit of the advance is what works out the duration. Typed later, they would not take
            // part in it.
            if (*c.quantity) g.EditCell(row, kColQuantity, c.quantity);
            if (*c.duration) g.EditCell(row, kColDuration, c.duration);
            g.EditCell(row, kColAdvance, c.advance);
            EXPECT_EQ(dlg.m_grid.GetItemText(row, kColDuration), c.expected);
        });
        RunEditor();
    }
}

// The fill depends on an edit of the advance ending, not on its text having changed. Clearing the
// duration alone does not bring 75 back; entering the same 100 again does.
TEST_F(PlanEditor, AnAdvanceEditedWithoutAChangeStillFillsAnEmptyDuration) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int row = AddWork(d, dlg, kTeam1, kA, "100");
        g.EditCell(row, kColDuration, "");
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColDuration), "");
        g.EditCell(row, kColAdvance, "100");
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColDuration), "75");
    });
    RunEditor();
}

// A row counts towards its team only when its parallel cell says kNone. A work that runs beside
// another takes no extra days of the team, and an empty parallel cell does not count either.
TEST_F(PlanEditor, TeamTotalsCountOnlyRowsThatRunAlone) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int alone = AddWork(d, dlg, kTeam1, kA);
        EXPECT_EQ(dlg.m_grid.GetItemText(alone, kColParallel), kNone);
        g.EditCell(alone, kColDuration, "75");
        const int beside = AddWork(d, dlg, kTeam1, kB);
        g.EditCell(beside, kColDuration, "30");
        g.PickChoice(beside, kColParallel, kA);
        const int empty = AddWork(d, dlg, kTeam1, kC);
        // The text is set directly in the grid because a new row starts with kNone. The duration
        // edits that follow make the editor work out the totals again with the empty cell in
        // place.
        dlg.m_grid.SetItemText(empty, kColParallel, "");
        g.EditCell(empty, kColDuration, "20");
        const int other = AddWork(d, dlg, kTeam2, kD);
        g.EditCell(other, kColDuration, "9");
        // The first team has rows of 75, 30 and 20 days, but the 30 run beside kA and the 20 have
        // an empty parallel cell, so only 75 counts.
        EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=75", kTeam2 + "=9"}));
        EXPECT_EQ(dlg.m_aTeamTotals, (std::vector<int>{75, 9}));
        // Setting the parallel cell back to kNone brings the 30 days in: 75 + 30 = 105. Moving the
        // 9-day row to the first team then gives 114 and leaves the second team at 0. The 20 days
        // stay out throughout.
        g.PickChoice(beside, kColParallel, kNone);
        EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=105", kTeam2 + "=9"}));
        g.PickChoice(other, kColTeam, kTeam1);
        EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=114", kTeam2 + "=0"}));
    });
    RunEditor();
}

// The choices of a parallel cell are built when that cell is edited, from the rows as they are at
// that moment. They start with kNone and go on with the names of other rows that have the same
// team, a name and no segment tick.
TEST_F(PlanEditor, ParallelChoicesAreTheOtherWholeWorksOfTheSameTeam) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, kTeam1, kA);
        const int segmented = AddWork(d, dlg, kTeam1, kB);
        g.Tick(segmented, kColSegment, true);
        AddWork(d, dlg, kTeam2, kC);
        AddWork(d, dlg, kTeam1, "");  // no name
        const int row = AddWork(d, dlg, kTeam1, kD);
        const int noTeam = AddWork(d, dlg, "", "");
        // The pick changes nothing in the cell; it is made to open the editor, which fills the
        // choices. For this row kB is left out as a segment, kC belongs to the other team, the
        // fourth row has no name, and kD is the row itself, so kNone and kA remain.
        g.PickChoice(row, kColParallel, kNone);
        EXPECT_EQ(Choices(dlg, row, kColParallel), (std::vector<std::string>{kNone, kA}));
        g.PickChoice(noTeam, kColParallel, kNone);
        EXPECT_EQ(Choices(dlg, noTeam, kColParallel), (std::vector<std::string>{kNone}));
        // Only the edited cell takes them.
        EXPECT_EQ(Choices(dlg, 1, kColParallel), std::vector<std::string>{});
    });
    RunEditor();
}

// The sequence number belongs to the place in the grid and not to the work, so it reads 1, 2, 3
// from the top after every move or insertion. Moves at either end of the grid must leave
// everything as it is.
TEST_F(PlanEditor, MovesAndInsertionRenumberTheRows) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, kTeam1, kA);
        AddWork(d, dlg, kTeam1, kB);
        AddWork(d, dlg, kTeam1, kC);
        const std::vector<std::string> seq = {"1", "2", "3"};
        g.ClickCell(1, kColQuantity);
        Bar(d, dlg, 2);  // the first row up: nothing
        g.ClickCell(3, kColQuantity);
        Bar(d, dlg, 3);  // the last row down: nothing
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB, kC}));
        EXPECT_EQ(Column(dlg, kColSeq), seq);
        // The focus is still on the third row, kC, after the refused move down, so this move up
        // swaps kC with kB.
        Bar(d, dlg, 2);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kC, kB}));
        EXPECT_EQ(Column(dlg, kColSeq), seq);
        g.ClickCell(2, kColQuantity);
        Bar(d, dlg, 0);  // insertion above the focus row
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, "", kC, kB}));
        EXPECT_EQ(Column(dlg, kColSeq), (std::vector<std::string>{"1", "2", "3", "4"}));
        // An inserted row has to be as complete as an appended one: kNone as its parallel work,
        // the teams, and the names still free. kA, kB and kC are taken, which leaves kD.
        EXPECT_EQ(dlg.m_grid.GetItemText(2, kColParallel), kNone);
        EXPECT_EQ(Choices(dlg, 2, kColTeam), (std::vector<std::string>{kTeam1, kTeam2}));
        EXPECT_EQ(Choices(dlg, 2, kColName), (std::vector<std::string>{kD}));
        EXPECT_TRUE(ReadOnly(dlg, 2, kColSeq));
        EXPECT_TRUE(ReadOnly(dlg, 2, kColSlope));
        // Grey text marks the lithology as a value that comes from the roadway.
        EXPECT_EQ(dlg.m_grid.GetItemFgColour(2, kColLithology), RGB(128, 128, 128));
        // The drop-down list style lets a name be picked but not typed, so no name from outside
        // the choices can get into the cell.
        EXPECT_EQ(static_cast<const CGridCellCombo*>(dlg.m_grid.GetCell(2, kColName))->GetStyle(),
                  CBS_DROPDOWNLIST);
        EXPECT_TRUE(dlg.m_grid.GetCell(2, kColAdvance)->IsKindOf(RUNTIME_CLASS(CGridCellNumeric)));
        // A click outside the cells takes the focus and the selection away.
        g.ClickOutside();
        EXPECT_FALSE(dlg.m_grid.GetFocusCell().IsValid());
        EXPECT_FALSE(dlg.m_grid.GetSelectedCellRange().IsValid());
    });
    RunEditor();
}

// While its name cell is edited, a row must be offered its own name although that name is not in
// m_aWorkChoices. The offer has to be withdrawn once the selection moves on, even if the pick
// changed nothing; otherwise another row could take kA while an unsplit row still holds it.
TEST_F(PlanEditor, AnEditWithoutAChangeLeavesTheChoicesAsTheyWere) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int row = AddWork(d, dlg, kTeam1, kA);
        g.PickChoice(row, kColName, kA);  // the editor offers it again, nothing changes
        EXPECT_EQ(dlg.m_nEditing, 1);
        // The choices are checked after this click because the pick itself does not end the state:
        // m_nEditing is still 1 right after it.
        g.ClickCell(row, kColTeam);  // the selection moves on
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC, kD}));
    });
    RunEditor();
}

TEST_F(PlanEditor, ClearingASegmentBoxDeletesTheSameNameRowsAboveItToo) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int first = AddWork(d, dlg, kTeam1, kA);
        g.Tick(first, kColSegment, true);
        AddWork(d, dlg, kTeam1, kB);
        g.ClickCell(first, kColQuantity);
        // The insertion pushes the row with the writable box from 1 to 2, so the index in first no
        // longer points to it. The new row 1 then takes kA as a locked segment above its writable
        // one.
        Bar(d, dlg, 0);  // a row above the work's writable one takes its name
        g.PickChoice(1, kColName, kA);
        AddWork(d, dlg, kTeam2, kA);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kA, kB, kA}));
        // Rows 1 and 4 hold the same name and are deleted. Removing row 1 moves the cleared row
        // itself from 2 to 1, so a deletion that kept using the old index would go on from the
        // wrong row; kB in between must survive.
        g.Tick(2, kColSegment, false);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB}));
        EXPECT_EQ(Column(dlg, kColSeq), (std::vector<std::string>{"1", "2"}));
    });
    RunEditor();
}

TEST_F(PlanEditor, ANewNameUnlocksTheBoxAndAnUnsplitHolderOfTheNameIsTicked) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int first = AddWork(d, dlg, kTeam1, kA);
        g.Tick(first, kColSegment, true);
        const int locked = AddWork(d, dlg, kTeam2, kA);
        ASSERT_TRUE(ReadOnly(dlg, locked, kColSegment));
        // The lock came from sharing kA. As kC is held by this row alone, the box must become
        // writable again, or the work could not be split from here.
        g.PickChoice(locked, kColName, kC);  // a name of its own: the box is its own again
        EXPECT_TRUE(Active(dlg, locked));
        EXPECT_FALSE(ReadOnly(dlg, locked, kColSegment));

        // Choices, as a plan file may bring them, that offer the name of an unsplit row:
        // taking it there makes both rows segments.
        const int whole = AddWork(d, dlg, kTeam1, kB);
        ASSERT_FALSE(Ticked(dlg, whole));
        // Both steps are needed to offer the name: the list member is what the editor works with,
        // and FillColumnChoices puts it into the cells where the pick is made.
        dlg.m_aWorkChoices.insert(dlg.m_aWorkChoices.begin(), kB);
        dlg.FillColumnChoices(kColName, dlg.m_aWorkChoices);
        // The row that held kB whole is ticked as well, since two rows now share the work. The row
        // that came later gets the locked box.
        const int taker = AddWork(d, dlg, kTeam2, kB);
        EXPECT_TRUE(Ticked(dlg, whole));
        EXPECT_TRUE(Ticked(dlg, taker));
        EXPECT_TRUE(ReadOnly(dlg, taker, kColSegment));
    });
    RunEditor();
}

// Both rows have an empty team text, and two empty texts compare as equal. A plain comparison
// would offer kA here, so an empty team has to be treated as belonging to no team.
TEST_F(PlanEditor, ARowWithoutATeamIsOfferedNoParallelWork) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, "", kA);  // another row without a team is not of the same team
        const int row = AddWork(d, dlg, "", kB);
        g.PickChoice(row, kColParallel, kNone);
        EXPECT_EQ(Choices(dlg, row, kColParallel), (std::vector<std::string>{kNone}));
    });
    RunEditor();
}

// Moving a row swaps the cells while the read-only flags stay in place: the segment boxes are
// locked again by their look, so that the unsplit row's box is writable and the locked
// segment's box stays locked (a click on it would clear it and delete the other segment).
TEST_F(PlanEditor, MovingASegmentRowTakesItsLockAlong) {
    // Both cases swap rows 2 and 3, once from above and once from below, and must therefore end in
    // the same state: the whole kB in row 2 and the locked segment of kA in row 3.
    struct Case {
        const char* what;
        int focus;
        int button;
    } cases[] = {{"the segment down", 2, 3}, {"the whole work up", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            CGridDriver g(d, IDC_PLAN_GRID);
            g.Tick(AddWork(d, dlg, kTeam1, kA), kColSegment, true);
            AddWork(d, dlg, kTeam2, kA);
            AddWork(d, dlg, kTeam1, kB);
            g.ClickCell(c.focus, kColQuantity);
            Bar(d, dlg, c.button);
            EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB, kA}));
            EXPECT_TRUE(Active(dlg, 2));
            EXPECT_FALSE(ReadOnly(dlg, 2, kColSegment));
            EXPECT_FALSE(Active(dlg, 3));
            EXPECT_TRUE(ReadOnly(dlg, 3, kColSegment));
            // If the lock had stayed behind at row 2, this click would clear the box. The names
            // are compared again to show that no row was deleted.
            g.ClickCell(3, kColSegment);
            EXPECT_TRUE(Ticked(dlg, 3));
            EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB, kA}));
            // Ticking the box of kB shows that it really accepts a change at its new place, beyond
            // what the read-only flag says.
            g.Tick(2, kColSegment, true);
            EXPECT_TRUE(Ticked(dlg, 2));
        });
        RunEditor();
    }
}

TEST_F(PlanEditor, DeletingARowRenumbersAndGivesItsNameBackUnlessARowStillHoldsIt) {
    const std::string sure = Gbk(u8"确定要删除吗？");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, kTeam1, kA);
        AddWork(d, dlg, kTeam1, kB);
        AddWork(d, dlg, kTeam2, kC);
        g.ClickCell(1, kColQuantity);
        Bar(d, dlg, 1);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kB, kC}));
        EXPECT_EQ(Column(dlg, kColSeq), (std::vector<std::string>{"1", "2"}));
        // kA comes back ahead of kD because it is the first roadway. kB and kC are still held by
        // rows and stay out.
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kA, kD}));
        EXPECT_EQ(Choices(dlg, 1, kColName), dlg.m_aWorkChoices);

        // A segment's name stays where it is while another segment holds it; with choices
        // that leave it out, it stays out.
        g.Tick(1, kColSegment, true);
        AddWork(d, dlg, kTeam2, kB);
        dlg.m_aWorkChoices = {kA, kD};
        dlg.FillColumnChoices(kColName, dlg.m_aWorkChoices);
        g.ClickCell(3, kColQuantity);
        Bar(d, dlg, 1);
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kB, kC}));
        // Row 1 still holds kB, so deleting the other segment must not touch the choices. Giving
        // the name back on every deletion would make them kA, kB, kD. Each of the two deletions
        // asks first, hence the two queued answers.
        EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kA, kD}));
    })
        .MessageBox(sure, IDYES)
        .MessageBox(sure, IDYES);
    RunEditor();
}

// The totals are compared after each kind of change in turn: edits, an appended row, a deleted row
// and a cleared segment box. A path that forgets to work them out again shows up at its own step.
TEST_F(PlanEditor, TeamTotalsFollowEveryChangeOfTheRows) {
    const std::string sure = Gbk(u8"确定要删除吗？");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const auto totals = [&](const char* one, const char* two) {
            return std::vector<std::string>{kTeam1 + "=" + one, kTeam2 + "=" + two};
        };
        AddWork(d, dlg, kTeam1, kA, "100");  // the advance fills in 75 days
        EXPECT_EQ(Totals(dlg), totals("75", "0"));
        AddWork(d, dlg, kTeam2, kB);
        g.EditCell(2, kColDuration, "30");
        EXPECT_EQ(Totals(dlg), totals("75", "30"));
        g.EditCell(1, kColDuration, "");
        EXPECT_EQ(Totals(dlg), totals("0", "30"));
        g.EditCell(1, kColAdvance, "100");  // unchanged, and still it fills the duration
        EXPECT_EQ(Totals(dlg), totals("75", "30"));
        AppendRow(d, dlg);
        EXPECT_EQ(Totals(dlg), totals("75", "30"));
        g.ClickCell(2, kColQuantity);
        Bar(d, dlg, 1);  // kB's row goes
        EXPECT_EQ(Totals(dlg), totals("75", "0"));
        g.Tick(1, kColSegment, true);
        // Row 2 is now the empty row appended earlier, which moved up when kB's row was deleted.
        // With the name kA it becomes the second segment, and its 20 days count for its own team.
        g.PickChoice(2, kColTeam, kTeam2);
        g.PickChoice(2, kColName, kA);
        g.EditCell(2, kColDuration, "20");
        EXPECT_EQ(Totals(dlg), totals("75", "20"));
        // Clearing the box deletes rows without the delete button, and the 20 days of the removed
        // segment must leave the second team's total all the same.
        g.Tick(1, kColSegment, false);  // the other segment goes
        EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA}));
        EXPECT_EQ(Totals(dlg), totals("75", "0"));
        EXPECT_EQ(dlg.m_aTeamTotals, (std::vector<int>{75, 0}));
    }).MessageBox(sure, IDYES);
    RunEditor();
}

// A duration beyond an int's range adds its bound, and a total stays within the range.
TEST_F(PlanEditor, ADurationBeyondAnIntAddsItsBound) {
    // Four hundred digits are too large even for a double, so the value cannot be read first and
    // cut to an int's range afterwards without care for the overflow.
    const std::string nines(400, '9');
    // The rows are added one after another and the sum is held within the range. 5 plus the bound
    // 2147483647 stays at 2147483647. The bound plus -2147483647 is 0, which shows that the huge
    // number counted as exactly the bound. -5 plus the lower bound stays at -2147483648.
    struct Case {
        const char* what;
        std::vector<std::string> durations;
        const char* total;
    } cases[] = {
        {"after a duration", {"5", nines}, "2147483647"},
        {"no more than the bound", {nines, "-2147483647"}, "0"},
        {"below the range", {"-5", "-" + nines}, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            CGridDriver g(d, IDC_PLAN_GRID);
            for (const std::string& days : c.durations) {
                // The rows get a team but no name: a row counts towards its team's total even
                // without one.
                const int row = AddWork(d, dlg, kTeam1, "");
                // The editor's number cells take no sign from typing; a plan file's numbers
                // may have one, so the cell is let take it here.
                if (days[0] == '-')
                    static_cast<CGridCellNumeric*>(dlg.m_grid.GetCell(row, kColDuration))
                        ->SetFlags(CGridCellNumeric::Negative);
                g.EditCell(row, kColDuration, days);
            }
            EXPECT_EQ(Totals(dlg),
                      (std::vector<std::string>{kTeam1 + "=" + c.total, kTeam2 + "=0"}));
        });
        RunEditor();
    }
}

// The grid is modified, because a row was added and deleted, but with only the header left there
// is nothing to save. The one box recorded is the question before the deletion.
TEST_F(PlanEditor, AGridWithOnlyItsHeaderRowAsksNothingOnLeaving) {
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        AddWork(d, dlg, kTeam1, kA);
        g.ClickCell(1, kColQuantity);
        Bar(d, dlg, 1);
        ASSERT_TRUE(dlg.m_grid.GetModified());
        ASSERT_EQ(dlg.m_grid.GetRowCount(), 1);
        d.Click(IDCANCEL);
    }).MessageBox(Gbk(u8"确定要删除吗？"), IDYES);
    EXPECT_EQ(RunEditor(), IDCANCEL);
    EXPECT_EQ(StandInMessageBoxes().size(), 1u);
}

// Team dialog stand-ins for "编辑队组".
std::string g_teamFile;
// Stands in for the team dialog: it reports g_teamFile as the file to read and returns IDOK. The
// path is a global because the runner is a plain function pointer and cannot carry any state of
// its own.
int TeamDialogOk(CWnd*, std::string* pPath) {
    *pPath = g_teamFile;
    return IDOK;
}

TEST_F(PlanEditor, EditTeamsReloadsTheTeamsOrSaysTheFileIsMissing) {
    // The former runner is kept and put back at the end, because the setting outlives the test and
    // the next one needs the real team dialog.
    const TeamDialogRunner old = SetTeamDialogRunner(&TeamDialogOk);
    const std::string kTeam3 = Gbk(u8"炮掘三队");
    g_teamFile = TeamFilePath();
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        const int row = AddWork(d, dlg, kTeam2, kA);
        // The file is rewritten while the editor is open, and the third team appears only through
        // the button. The team choices of rows already in the grid have to be filled again too,
        // not just those of rows added later.
        WriteTeamFile({kTeam1, kTeam2, kTeam3});
        d.Click(IDC_PLAN_EDIT_TEAMS);
        EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, kTeam2, kTeam3}));
        EXPECT_EQ(dlg.m_nTeamCount, 3);
        EXPECT_EQ(Choices(dlg, row, kColTeam), dlg.m_aTeamNames);
        EXPECT_EQ(Totals(dlg).size(), 3u);
        // A file that cannot be read brings up the error box and must leave the three teams in
        // place instead of emptying the list.
        g_teamFile = Path("missing.dat");
        d.Click(IDC_PLAN_EDIT_TEAMS);
        EXPECT_EQ(dlg.m_nTeamCount, 3);
    }).MessageBox(Gbk(u8"读取错误"), IDOK);
    RunEditor();
    SetTeamDialogRunner(old);
    ASSERT_EQ(StandInMessageBoxes().size(), 1u);
    EXPECT_EQ(StandInMessageBoxes()[0].caption, Gbk(u8"队组错误"));
}

TEST_F(PlanEditor, EditTeamsRunsTheTeamDialogAndTakesWhatItSaved) {
    const std::string renamed = Gbk(u8"综掘五队");
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            d.Click(IDC_PLAN_EDIT_TEAMS);  // cancelled: nothing changes
            EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, kTeam2}));
            d.Click(IDC_PLAN_EDIT_TEAMS);
            EXPECT_EQ(dlg.m_aTeamNames, (std::vector<std::string>{kTeam1, renamed}));
            EXPECT_EQ(Totals(dlg), (std::vector<std::string>{kTeam1 + "=0", renamed + "=0"}));
        },
        false)
        .Dialog(Gbk(u8"队别管理"), [](CDialogDriver& d) { d.Click(Gbk(u8"取消")); })
        .Dialog(Gbk(u8"队别管理"), [&](CDialogDriver& d) {
            // The dialog's list is changed in its second row, where the name of kTeam2 stands, and
            // the save that follows writes it for the editor to read back. The two scripted
            // dialogs answer the two clicks in order.
            static_cast<CDlgGroup&>(d.Dialog()).m_list.SetItemText(1, 1, renamed.c_str());
            d.Click(Gbk(u8"保存"));
        });
    RunEditor();
}

TEST_F(PlanEditor, LoadRoadwaysIsUsedOnceUnlessTheFileCannotBeRead) {
    // The load button goes off after a file has been read and also after the file dialog was
    // cancelled. It stays on only when the chosen file could not be read, so that another one can
    // be tried.
    struct Case {
        const char* what;
        bool cancel;
        std::string path;
        bool enabledAfter;
        size_t choices;
    } cases[] = {
        {"read", false, roadwayPath, false, 4},
        {"cancelled", true, "", false, 0},
        {"no such file", false, Path("none.lui"), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor(
            [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
                // A new plan has to be started first, since the load button is off when the editor
                // opens.
                d.Click(IDC_PLAN_NEW);
                EXPECT_TRUE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
                d.Click(IDC_PLAN_LOAD_ROADWAYS);
                EXPECT_EQ(Enabled(d, IDC_PLAN_LOAD_ROADWAYS), c.enabledAfter);
                EXPECT_EQ(dlg.m_aWorkChoices.size(), c.choices);
            },
            false);
        if (c.cancel)
            user.CancelFile(true);
        else
            user.OpenFile(c.path);
        RunEditor();
        // The recorded dialogs are not cleared between the cases, so the last one is the one this
        // run opened.
        const CFileDialogInfo& info = user.m_aFileDialogs.back();
        EXPECT_EQ(info.defExt, ".lui");
        EXPECT_EQ(info.fileName, "");
        EXPECT_EQ(info.filter, "Project Files (*.lui)|*.lui|All Files (*.*)|*.*||");
        EXPECT_EQ(info.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    }
}

TEST_F(PlanEditor, AppendRoadwaysReplacesTheListWhateverTheNewFileHolds) {
    const std::string kE = Gbk(u8"溜煤眼");
    const std::string warning =
        Gbk(u8"追加信息有可能会造成崩溃！\r\n请保证更新的巷道文件是在原有数据的基础上追加形成");
    const std::string damaged = Path("damaged.lui");
    WriteRoadwayFile(damaged, {{"1", kA, "1", "x", "y"}});
    std::string bytes = ReadFile(damaged);
    // One bit of the last byte is flipped, so the file keeps its length and can be opened, but its
    // content no longer holds. The editor must end up with no choices, the same as for a file that
    // does not exist.
    bytes.back() ^= 1;
    // The stream is a temporary, so it is closed and its bytes are on file at the end of this
    // statement, before the editor reads them.
    std::ofstream(damaged, std::ios::binary) << bytes;
    struct Case {
        const char* what;
        std::vector<Roadway> rows;  // written to the new file unless its path is given
        std::string path;
        std::vector<std::string> choices;
        std::vector<std::string> newRowValues;  // quantity, lithology, slope of a new pick
    } cases[] = {
        {"extended: the used names stay out",
         {{"1", kA, "250", "m", "3"}, {"2", kB, "205", "r", "1"}, {"3", kE, "80", "s", "2"}},
         "",
         {kB, kE},
         {"80", "s", "2"}},
        {"a used name missing: not offered, the row keeps it",
         {{"1", kE, "80", "s", "2"}},
         "",
         {kE},
         {"80", "s", "2"}},
        {"short rows: empty values", {{"1", kE, "80"}}, "", {kE}, {"80", "", ""}},
        {"an empty file", {}, "", {}, {}},
        {"no such file", {}, Path("none.lui"), {}, {}},
        {"a damaged file", {}, damaged, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.path.empty() ? Path("new.lui") : c.path;
        if (c.path.empty()) WriteRoadwayFile(path, c.rows);
        // The boxes are counted in each case, so those of the case before have to go first.
        StandInClearMessageBoxes();
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            const int a = AddWork(d, dlg, kTeam1, kA);
            const int b = AddWork(d, dlg, kTeam1, kB);
            CGridDriver(d, IDC_PLAN_GRID).Tick(b, kColSegment, true);  // kB stays on offer
            d.Click(IDC_PLAN_APPEND_ROADWAYS);                         // answered No
            EXPECT_EQ(dlg.m_aWorkChoices, (std::vector<std::string>{kB, kC, kD}));
            d.Click(IDC_PLAN_APPEND_ROADWAYS);
            // In the first case the new file holds kA, kB and kE. kA is used by a whole row and
            // stays out, kB is ticked and stays on offer, and kE is new. In the other cases names
            // that the new file lacks are not offered, even the ticked kB.
            EXPECT_EQ(dlg.m_aWorkChoices, c.choices);
            EXPECT_EQ(Choices(dlg, a, kColName), c.choices);
            EXPECT_EQ(Column(dlg, kColName), (std::vector<std::string>{kA, kB}));
            // Replacing the roadway list does not rewrite rows already filled in: kB keeps its 205
            // even when the new file no longer has it.
            EXPECT_EQ(dlg.m_grid.GetItemText(b, kColQuantity), "205");
            EXPECT_FALSE(Enabled(d, IDC_PLAN_LOAD_ROADWAYS));
            // The empty, missing and damaged files offer no kE, so there is nothing to pick for a
            // new row.
            if (c.newRowValues.empty()) return;
            const int row = AddWork(d, dlg, kTeam2, kE);
            EXPECT_EQ((std::vector<std::string>{dlg.m_grid.GetItemText(row, kColQuantity),
                                                dlg.m_grid.GetItemText(row, kColLithology),
                                                dlg.m_grid.GetItemText(row, kColSlope)}),
                      c.newRowValues);
        })
            .MessageBox(warning, IDNO)
            .MessageBox(warning, IDYES)
            .OpenFile(path);
        RunEditor();
        // Both boxes are the warning, answered No and then Yes. A missing or damaged file
        // therefore adds no message of its own; it just leaves the choices empty.
        ASSERT_EQ(StandInMessageBoxes().size(), 2u);
        EXPECT_EQ(StandInMessageBoxes()[1].buttons, MB_YESNO);
        EXPECT_EQ(StandInMessageBoxes()[1].icon, MB_ICONEXCLAMATION);
    }
}

TEST_F(PlanEditor, PrepareDrawingFillsTheDocumentFromTheGrid) {
    doc.m_aRows.push_back(std::make_unique<CPlanRow>(10));  // an earlier run's row goes
    doc.m_aSegment.push_back(0);
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int first = AddWork(d, dlg, kTeam1, kA, "100");
        g.Tick(first, kColSegment, true);
        AddWork(d, dlg, kTeam2, kA);
        dlg.m_grid.SetModified(FALSE);
        d.Click(Gbk(u8"准备绘图"));
    });
    EXPECT_EQ(RunEditor(), IDOK);
    EXPECT_EQ(doc.m_nColSegment, 1);
    EXPECT_EQ(doc.m_nColTeam, 2);
    EXPECT_EQ(doc.m_nColName, 3);
    EXPECT_EQ(doc.m_nColQuantity, 4);
    EXPECT_EQ(doc.m_nColParallel, 9);
    EXPECT_EQ(doc.m_aTeams, (std::vector<std::string>{kTeam1, kTeam2}));
    EXPECT_EQ(doc.m_nTeamCount, 2);
    // The document gets the whole roadway list in file order, including names that rows already
    // use, and not the shorter list of names still on offer.
    EXPECT_EQ(doc.m_aRoadways, (std::vector<std::string>{kA, kB, kC, kD}));
    ASSERT_EQ(doc.m_aRows.size(), 2u);
    // The tick of a segment box goes into m_aSegment, one entry for each row and in the same order
    // as m_aRows. In the row itself the segment column stays an empty text, as the next check
    // shows.
    EXPECT_EQ(doc.m_aSegment, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(*doc.m_aRows[0],
              (CPlanRow{"1", "", kTeam1, kA, "250", Gbk(u8"煤"), "3", "100", "75", kNone}));
    EXPECT_EQ(doc.GetRowTeam(1), kTeam2);
}

// Rows and segment flags go together, so both lists must be emptied even when the grid has no rows
// to put in their place. Old entries left behind would be drawn as if they belonged to this plan.
TEST_F(PlanEditor, PrepareDrawingWithNoRowsLeavesTheDocumentWithoutRows) {
    doc.m_aRows.push_back(std::make_unique<CPlanRow>(10));
    doc.m_aSegment.push_back(1);
    Editor([&](CDialogDriver& d, CDlgInfoPlan&) { d.Click(IDOK); }, false);
    EXPECT_EQ(RunEditor(), IDOK);
    EXPECT_TRUE(doc.m_aRows.empty());
    EXPECT_TRUE(doc.m_aSegment.empty());
}

// The editor's number cells take from typing a quantity with a fraction, and no sign or
// exponent: the keys that would make one are ignored.
TEST_F(PlanEditor, TheNumberColumnsTakeOnlyDigitsAndOnePoint) {
    // The refused keys are dropped one by one and the rest of the typing goes on: 1.2.3 loses its
    // second point and becomes 1.23, and 1e9 loses the e and becomes 19, not a thousand million.
    struct Case {
        int col;
        const char* typed;
        const char* text;
    } cases[] = {
        {kColQuantity, "1345.5", "1345.5"},
        {kColQuantity, "1.2.3", "1.23"},
        {kColAdvance, "-5", "5"},
        {kColAdvance, "1e9", "19"},
        {kColDuration, "-5160", "5160"},
        {kColDuration, "+12", "12"},
    };
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        CGridDriver g(d, IDC_PLAN_GRID);
        const int row = AddWork(d, dlg, kTeam1, kA);
        // The cases share one row, and each typed text replaces the one before. An advance may
        // fill the duration in passing, but the duration cases come last and type their own values
        // over it.
        for (const Case& c : cases) {
            g.EditCell(row, c.col, c.typed);
            EXPECT_EQ(dlg.m_grid.GetItemText(row, c.col), c.text) << c.typed;
        }
        Leave(d, dlg);
    });
    RunEditor();
}

}  // namespace
