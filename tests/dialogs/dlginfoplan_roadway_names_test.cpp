// The plan editor's work-name choices from roadway files that name a roadway twice: each
// name is offered once, leaves the choices when an unsegmented row takes it (with its first
// row's fields), and reaches the document once; the companion file keeps every row.
#include "dialogs/dlginfoplan_fixture.h"

namespace {

using RepeatedRoadways = PlanEditorTest;

using Names = std::vector<std::string>;

TEST_F(RepeatedRoadways, ALoadedNameIsOfferedOnceAndLeavesWithTheRowThatTakesIt) {
    WriteRoadwayFile(roadwayPath, {{"1", kA, "250", Gbk(u8"煤"), "3"},
                                   {"2", kB, "205", Gbk(u8"岩"), "-2"},
                                   {"3", kA, "999", Gbk(u8"岩"), "9"},
                                   {"4", kC, "120", Gbk(u8"半煤岩"), "0"}});
    const std::string plan = Path("plan.lup");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kA, kB, kC}));
        const int row = AddWork(d, dlg, kTeam1, kA);
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kB, kC}));
        EXPECT_EQ(Choices(dlg, row, kColName), (Names{kB, kC}));
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColQuantity), "250");
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColSlope), "3");
        d.Click(IDC_PLAN_SAVE_AS);
        d.Click(Gbk(u8"准备绘图"));
    }).SaveFile(plan);
    EXPECT_EQ(RunEditor(), IDOK);
    EXPECT_EQ(doc.m_aRoadways, (Names{kA, kB, kC}));
    EXPECT_EQ(Hex(ReadFile(Path("plan.lub"))), Hex(ReadFile(roadwayPath)));
}

TEST_F(RepeatedRoadways, AnAppendedFileOffersEachNameOnceLessTheRowsNames) {
    const std::string appended = Path("more.lui");
    WriteRoadwayFile(appended, {{"1", kA, "250", Gbk(u8"煤"), "3"},
                                {"2", kB, "205", Gbk(u8"岩"), "-2"},
                                {"3", kA, "999", Gbk(u8"岩"), "9"},
                                {"4", kD, "60", Gbk(u8"岩"), "5"},
                                {"5", kD, "61", Gbk(u8"煤"), "6"}});
    const std::string warning =
        Gbk(u8"追加信息有可能会造成崩溃！\r\n请保证更新的巷道文件是在原有数据的基础上追加形成");
    Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
        AddWork(d, dlg, kTeam1, kA);
        d.Click(IDC_PLAN_APPEND_ROADWAYS);
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kB, kD}));
        const int row = AddWork(d, dlg, kTeam2, kD);
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kB}));
        EXPECT_EQ(dlg.m_grid.GetItemText(row, kColQuantity), "60");
        // A segmented row brings its name back once, and clearing the box takes it out.
        CGridDriver g(d, IDC_PLAN_GRID);
        g.Tick(row, kColSegment, true);
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kB, kD}));
        g.Tick(row, kColSegment, false);
        EXPECT_EQ(dlg.m_aWorkChoices, (Names{kB}));
    })
        .MessageBox(warning, IDYES)
        .OpenFile(appended);
    RunEditor();
}

}  // namespace
