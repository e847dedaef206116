// The drawing run: the start event, command text and its reply, the plan editor and the
// drawing settings dialog on one plan document, the chart built and brought under the
// pointer, and the ends of a run (a dialog cancelled, Esc, a click, a second run).
#include <gtest/gtest.h>

#include <fstream>

#include "chart/ChartBuilder.h"
#include "command/Command.h"
#include "command/Exports.h"
#include "dialogs/DlgInfoPlan.h"
#include "gis/quokka.h"
#include "plan/ListContentFile.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace {

constexpr int32_t kOwnStatus = 42;

class DrawingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandState() = CCommandState{};
        StandInSetHomeFolder(home.path());
        StandInClearMessageBoxes();
        CListContent teams;
        teams.aColumns = {{0, 40, Gbk(u8"序号")}, {0, 100, Gbk(u8"队组名称")}};
        teams.aRows.push_back({{"1", Gbk(u8"综掘一队")}, 0});
        teams.aRows.push_back({{"2", Gbk(u8"开拓四队")}, 0});
        ASSERT_TRUE(WriteListContentFile(home.path() + "/TracerGroup.dat", teams));
        map.SetWindowRect({100, 50, 900, 650});
        map.SetView(0.0, 0.0, 1.0);
        AttachQoMap(&map);
        SetQoStatus(kOwnStatus);
    }
    void TearDown() override {
        CommandState() = CCommandState{};
        AttachQoMap(nullptr);
        StandInClearMessageBoxes();
    }

    // The plan editor and the settings dialog, each ended with the button given.
    CScriptedUser& Dialogs(UINT editorButton, UINT settingsButton) {
        Editor([editorButton](CDialogDriver& d) { d.Click(editorButton); });
        if (editorButton == IDOK)
            user.Dialog(Gbk(u8"绘图设置"),
                        [settingsButton](CDialogDriver& d) { d.Click(settingsButton); });
        return user;
    }
    CScriptedUser& Editor(CScriptedUser::Steps steps) {
        return user.Dialog(Gbk(u8"计划编排"), std::move(steps));
    }
    static CChartTracerDoc* EditorDoc(CDialogDriver& d) {
        return static_cast<CDlgInfoPlan&>(d.Dialog()).m_pDoc;
    }

    void Launch() {
        CUserScope scope(&user);
        ASSERT_TRUE(LaunchCommand());
        EXPECT_EQ(user.Failure(), "");
        EXPECT_TRUE(user.Done()) << GbkToUtf8Lossy(user.Pending());
    }

    // Every uncommitted object's first point, as (x, y).
    std::vector<std::pair<double, double>> FirstPoints(const CQuokkaMapControl& m) const {
        std::vector<std::pair<double, double>> out;
        for (const QoFeatureData* f : m.Objects()) {
            const QoPoint3D& p = f->points.empty() ? f->position : f->points[0];
            out.emplace_back(p.x, p.y);
        }
        return out;
    }

    TempDir home;
    CQuokkaMapControl map;
    CScriptedUser user;
};

TEST_F(DrawingRunTest, StartAtAnotherStepDoesNothing) {
    map.SetCommandStatus(kOwnStatus, 3);
    CUserScope scope(&user);  // no dialog may appear
    MouseStatus(cmdevent::kStart, 0, 0);
    EXPECT_EQ(user.Failure(), "");
    EXPECT_EQ(map.Prompt(), "");
    EXPECT_EQ(map.RefreshCount(), 0);
    EXPECT_FALSE(CommandState().pDoc);
    EXPECT_EQ(map.CommandStatus(), kOwnStatus);
}

TEST_F(DrawingRunTest, BothDialogsConfirmedLeaveTheChartUnderThePointer) {
    Dialogs(IDOK, IDOK);
    Launch();
    EXPECT_EQ(map.CommandStatus(), kOwnStatus);
    EXPECT_EQ(map.Prompt(), Gbk(u8"绘制接续图表"));
    EXPECT_EQ(map.Operations(), std::vector<std::string>{Gbk(u8"绘制接续图表")});
    ASSERT_TRUE(CommandState().pDoc);
    ASSERT_GT(map.ObjectCount(), 0u);
    EXPECT_EQ(CommandState().pCreated->size(), map.ObjectCount());

    // The same chart drawn at the origin in a map of its own, shifted to the pointer (where
    // the last click in a dialog left it).
    POINT pt;
    GetCursorPos(&pt);
    map.ScreenToClient(&pt);
    CQuokkaMapControl other;
    std::vector<int32_t> created;
    ASSERT_EQ(BuildChart(CommandState().pDoc.get(), &other, &created), 1);
    std::vector<std::pair<double, double>> expected = FirstPoints(other);
    for (auto& p : expected) p = {p.first + pt.x, p.second - pt.y};
    EXPECT_EQ(FirstPoints(map), expected);
    for (const QoFeatureData* f : map.Objects()) EXPECT_FALSE(f->committed);

    MouseStatus(cmdevent::kClick, 0, 0);
    for (const QoFeatureData* f : map.Objects()) EXPECT_TRUE(f->committed);
    EXPECT_EQ(map.ObjectCount(), expected.size());
    EXPECT_TRUE(map.Modified());
    EXPECT_EQ(map.CommandStatus(), 0);
    EXPECT_FALSE(CommandState().pDoc);
}

TEST_F(DrawingRunTest, CommandTextsAndTheirReplies) {
    struct Case {
        const char* what;
        const char* text;
        int32_t step;
        const char8_t* hostReply;
        const char8_t* reply;
    } cases[] = {
        {"another text, no reply from the host", "abc", 0, u8"", u8"不能识别的命令"},
        {"another text, the host's reply kept", "abc", 0, u8"好", u8"好"},
        {"the run's text at another step", "?", 1, u8"", u8"不能识别的命令"},
        {"the run's text at another step, reply kept", "?", 1, u8"好", u8"好"},
        {"the run's text with more after it", "? ", 0, u8"", u8"不能识别的命令"},
        {"an empty text", "", 0, u8"", u8"不能识别的命令"},
    };
    CUserScope scope(&user);  // no dialog may appear
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map.SetCommandStatus(kOwnStatus, c.step);
        CString reply(Gbk(c.hostReply).c_str());
        MouseStatus(cmdevent::kCommandText, reinterpret_cast<intptr_t>(c.text),
                    reinterpret_cast<intptr_t>(&reply));
        EXPECT_EQ(std::string(reply.GetString()), Gbk(c.reply));
        EXPECT_EQ(map.CommandStatus(), kOwnStatus);
    }
    // No text and no reply object: nothing to answer, nothing breaks.
    MouseStatus(cmdevent::kCommandText, 0, 0);
    // Another command current: the text is not ours and the reply stays empty.
    map.SetCommandStatus(5, 0);
    CString reply;
    MouseStatus(cmdevent::kCommandText, reinterpret_cast<intptr_t>("?"),
                reinterpret_cast<intptr_t>(&reply));
    EXPECT_TRUE(reply.IsEmpty());
    EXPECT_EQ(user.Failure(), "");
    EXPECT_EQ(map.Prompt(), "");
}

TEST_F(DrawingRunTest, ACancelledDialogEndsTheCommand) {
    struct Case {
        const char* what;
        UINT editor, settings;
    } cases[] = {{"plan editor closed", IDCANCEL, 0}, {"settings cancelled", IDOK, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuokkaMapControl m;
        m.SetWindowRect({100, 50, 900, 650});
        AttachQoMap(&m);
        CScriptedUser u;
        u.Dialog(Gbk(u8"计划编排"), [&](CDialogDriver& d) { d.Click(c.editor); });
        if (c.settings) u.Dialog(Gbk(u8"绘图设置"), [&](CDialogDriver& d) { d.Click(c.settings); });
        {
            CUserScope scope(&u);
            ASSERT_TRUE(LaunchCommand());
        }
        EXPECT_EQ(u.Failure(), "");  // a settings dialog after a closed editor fails here
        EXPECT_TRUE(u.Done());
        EXPECT_EQ(m.CommandStatus(), 0);
        EXPECT_EQ(m.ObjectCount(), 0u);
        EXPECT_TRUE(m.Operations().empty());
        EXPECT_FALSE(CommandState().pDoc);
        EXPECT_TRUE(CommandState().pCreated->empty());
    }
}

TEST_F(DrawingRunTest, AChartThatCannotBeBuiltEndsTheCommand) {
    map.SetMapScale(0.0);  // no chart can be laid out on this map
    Dialogs(IDOK, IDOK);
    Launch();
    EXPECT_EQ(map.CommandStatus(), 0);
    EXPECT_EQ(map.ObjectCount(), 0u);
    EXPECT_FALSE(CommandState().pDoc);
    EXPECT_TRUE(CommandState().pCreated->empty());
}

TEST_F(DrawingRunTest, ASecondRunReusesTheDocumentAndReplacesTheChart) {
    Dialogs(IDOK, IDOK);
    Launch();
    const size_t count = map.ObjectCount();
    ASSERT_GT(count, 0u);
    CommandState().pDoc->m_nYear = 1234;  // a mark that the editor does not touch

    // "?" again while the chart is being placed: the same document, and the new chart in
    // place of the old one, under the pointer.
    Editor([](CDialogDriver& d) {
        EXPECT_EQ(EditorDoc(d)->m_nYear, 1234);
        d.Click(IDOK);
    });
    user.Dialog(Gbk(u8"绘图设置"), [](CDialogDriver& d) { d.Click(IDOK); });
    StandInSetCursorPos(100 + 10, 50 + 20);
    {
        CUserScope scope(&user);
        CString reply;
        MouseStatus(cmdevent::kCommandText, reinterpret_cast<intptr_t>("?"),
                    reinterpret_cast<intptr_t>(&reply));
        EXPECT_EQ(std::string(reply.GetString()), Gbk(u8"绘制接续图表"));
    }
    EXPECT_TRUE(user.Done()) << GbkToUtf8Lossy(user.Failure() + user.Pending());
    EXPECT_EQ(map.ObjectCount(), count);
    EXPECT_EQ(CommandState().pCreated->size(), count);
    const std::vector<std::pair<double, double>> points = FirstPoints(map);
    MouseStatus(cmdevent::kMove, 0, 0);  // no movement since: nothing moves
    EXPECT_EQ(FirstPoints(map), points);

    // Esc ends the command and deletes the document; the next launch makes a fresh one.
    MouseStatus(cmdevent::kKey, cmdevent::kKeyEscape, 0);
    EXPECT_FALSE(CommandState().pDoc);
    EXPECT_EQ(map.ObjectCount(), 0u);
    Editor([](CDialogDriver& d) {
        EXPECT_NE(EditorDoc(d)->m_nYear, 1234);
        d.Click(IDCANCEL);
    });
    Launch();
    EXPECT_EQ(map.CommandStatus(), 0);
}

}  // namespace
