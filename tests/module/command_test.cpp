// Launching the command and placing a chart: the map's command status, the prompt, moving
// the listed objects with the pointer, committing on a click, erasing on Esc, repainting,
// and survival of bad input.
#include "command/Command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "automation/automation.h"
#include "command/Exports.h"
#include "common/QoDraw.h"
#include "gis/quokka.h"
#include "support/testsupport.h"
#include "toolkit/app.h"

namespace {

constexpr int32_t kOwnStatus = 42;

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandState() = CCommandState{};
        map.SetWindowRect({100, 50, 900, 650});
        map.SetView(0.0, 0.0, 1.0);
        AttachQoMap(&map);
        SetQoStatus(kOwnStatus);
        SetQoAction(7);
        SetQoUserCmdID(3);
        StandInSetCursorPos(100, 50);
    }
    void TearDown() override {
        SetDispatchFaultHook(nullptr);
        TraceEnable(false);
        TraceClear();
        CommandState() = CCommandState{};
    }

    // A small chart at the origin, listed as the current run's objects; the command current.
    void MakeChart() {
        CQoDraw draw;
        draw.SetMap(&map);
        draw.AddLayer("t");
        MouseStatus(cmdevent::kRepaint, 0, 0);  // creates the list
        auto& list = *CommandState().pCreated;
        list.push_back(draw.AddLine({0, 0, 0}, {10, 0, 0}, std::string("a")));
        list.push_back(draw.AddFoldLine({{0, 0, 0}, {0, -5, 0}, {5, -5, 0}}, 0, "b"));
        list.push_back(draw.AddText("c", {1, -1, 0}, 2.0, 0.0, "c"));
        list.push_back(draw.AddStyledLine({0, 0, 0}, {0, -3, 0}, 0, 0, 1, 22, "d"));
        map.SetCommandStatus(kOwnStatus, 0);
    }

    // The first point of every map object, in creation order.
    std::vector<std::pair<double, double>> FirstPoints() const {
        std::vector<std::pair<double, double>> out;
        for (const QoFeatureData* f : map.Objects()) {
            const QoPoint3D& p = f->points.empty() ? f->position : f->points[0];
            out.emplace_back(p.x, p.y);
        }
        return out;
    }

    // Moves the pointer to client pixel (x, y) of the map window.
    void PointerAt(LONG x, LONG y) { StandInSetCursorPos(100 + x, 50 + y); }

    CQuokkaMapControl map;
};

TEST_F(CommandTest, LaunchRefusalsChangeNothing) {
    struct Case {
        const char* what;
        bool canLaunch;
        std::set<int32_t> blocked;
        int32_t currentStatus;
        DISPID failing = 0;  // a gate call that fails
    } cases[] = {
        {"gate refuses", false, {}, 5},
        {"own status blocked", true, {kOwnStatus}, 5},
        {"already current", true, {}, kOwnStatus},
        {"CanLaunch fails", true, {}, 5, 5},
        {"IsStatusBlocked fails", true, {}, 5, 4},
    };
    for (const Case& c : cases) {
        CQuokkaMapControl m;
        AttachQoMap(&m);
        m.SetGate(c.canLaunch, c.blocked);
        m.SetCommandStatus(c.currentStatus, 4);
        SetDispatchFaultHook([&c](const char* cls, DISPID id, WORD) {
            return std::string(cls) == "CommandGate" && id == c.failing ? E_FAIL : S_OK;
        });
        EXPECT_FALSE(LaunchCommand()) << c.what;
        SetDispatchFaultHook(nullptr);
        EXPECT_EQ(m.CommandStatus(), c.currentStatus) << c.what;
        EXPECT_EQ(m.CommandStep(), 4) << c.what;
        EXPECT_EQ(m.Prompt(), "") << c.what;
        EXPECT_EQ(m.Action(), 0) << c.what;
        EXPECT_EQ(m.PrepareLaunchCount(), 0) << c.what;
        EXPECT_EQ(m.RefreshCount(), 0) << c.what;
        EXPECT_TRUE(m.MessageLog().empty()) << c.what;
    }
    AttachQoMap(nullptr);
    EXPECT_FALSE(LaunchCommand());
}

TEST_F(CommandTest, LaunchKeepsTheStepAndShowsThePrompt) {
    map.SetCommandStatus(5, 3);
    ASSERT_TRUE(LaunchCommand());
    EXPECT_EQ(map.CommandStatus(), kOwnStatus);
    EXPECT_EQ(map.CommandStep(), 3);
    EXPECT_EQ(map.Prompt(), Gbk(u8"接续图表计划编制<jxtp>"));
    EXPECT_EQ(map.Action(), 7);
    EXPECT_EQ(map.PrepareLaunchCount(), 1);
}

TEST_F(CommandTest, LaunchTestsGateAndStatusInOrder) {
    map.SetGate(false, {kOwnStatus});
    TraceEnable(true);
    EXPECT_FALSE(LaunchCommand());
    std::vector<std::string> calls;
    for (const TraceEntry& e : TraceEntries()) calls.push_back(e.ToString());
    // A failed test skips the rest: IsStatusBlocked is never asked.
    EXPECT_EQ(calls, (std::vector<std::string>{"MapControl.M49(&,&)", "MapControl.G25()",
                                               "CommandGate.M5()"}));

    // Already current, with a gate that lets it launch: both gate questions come first.
    map.SetGate(true, {});
    map.SetCommandStatus(kOwnStatus, 0);
    TraceClear();
    EXPECT_FALSE(LaunchCommand());
    calls.clear();
    for (const TraceEntry& e : TraceEntries()) calls.push_back(e.ToString());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "MapControl.M49(&,&)", "MapControl.G25()", "CommandGate.M5()",
                         "CommandGate.M4(" + std::to_string(kOwnStatus) + ")"}));
}

TEST_F(CommandTest, MoveShiftsEveryObjectByTheOffsetFromTheBasePoint) {
    MakeChart();
    PointerAt(200, 100);
    MouseStatus(cmdevent::kMove, 0, 0);
    // The chart is drawn at the origin and the base point starts at zero: the first move
    // shifts by the full pointer position (window y down is map y up).
    EXPECT_EQ(FirstPoints(), (std::vector<std::pair<double, double>>{
                                 {200, -100}, {200, -100}, {201, -101}, {200, -100}}));
    EXPECT_EQ(map.RefreshCount(), 1);
    PointerAt(210, 90);
    MouseStatus(cmdevent::kMove, 0, 0);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{210, -90}));
    EXPECT_EQ(map.FindObject((*CommandState().pCreated)[1])->points[2].x, 215);
    EXPECT_DOUBLE_EQ(CommandState().basePoint.x, 210);
}

TEST_F(CommandTest, ValidCaptureSnapsThePointer) {
    MakeChart();
    map.SetCapture(true, {1000.5, 2000.25, 9});
    PointerAt(5, 5);
    MouseStatus(cmdevent::kMove, 0, 0);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{1000.5, 2000.25}));
    EXPECT_EQ(map.Objects()[0]->points[0].z, 0);  // z is never moved
}

TEST_F(CommandTest, ClickWithoutAMoveBeforeItPlacesTheChartAtTheClick) {
    MakeChart();
    PointerAt(30, 40);
    MouseStatus(cmdevent::kClick, 0, 0);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{30, -40}));
    for (const QoFeatureData* f : map.Objects()) EXPECT_TRUE(f->committed);
}

// When the map cannot convert the pointer position, the chart stays where it is.
TEST_F(CommandTest, FailedWindowToMapLeavesTheChartWhereItIs) {
    MakeChart();
    PointerAt(200, 100);
    MouseStatus(cmdevent::kMove, 0, 0);
    SetDispatchFaultHook([](const char* cls, DISPID id, WORD) {
        return std::string(cls) == "MapControl" && id == 44 ? E_FAIL : S_OK;
    });
    PointerAt(10, 10);
    MouseStatus(cmdevent::kMove, 0, 0);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{200, -100}));
    EXPECT_DOUBLE_EQ(CommandState().basePoint.x, 200);
    MouseStatus(cmdevent::kClick, 0, 0);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{200, -100}));
    for (const QoFeatureData* f : map.Objects()) EXPECT_TRUE(f->committed);
}

TEST_F(CommandTest, ClickCommitsInListOrderAndEndsTheCommand) {
    MakeChart();
    PointerAt(30, 40);
    MouseStatus(cmdevent::kMove, 0, 0);
    const std::vector<int32_t> handles = *CommandState().pCreated;
    TraceEnable(true);
    MouseStatus(cmdevent::kClick, 0, 0);  // no move since: offset zero

    std::vector<std::string> records;
    for (const TraceEntry& e : TraceEntries()) {
        if (e.cls != "qmkernel" || e.id != 41) continue;
        records.push_back(e.args[2]);
        EXPECT_EQ(e.args[1], "46");
        EXPECT_EQ(e.args[3], "0");  // MakeObjectRecord's last argument
    }
    std::vector<std::string> expected;
    for (int32_t h : handles) expected.push_back(std::to_string(h));
    EXPECT_EQ(records, expected);
    // The records go to the map in list order, with their count and the flag 1.
    std::vector<std::string> registered;
    for (const TraceEntry& e : TraceEntries())
        if (e.cls == "MapControl" && e.id == 68) registered = e.args;
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[1], "4");
    EXPECT_EQ(registered[2], "1");
    // The map's records count up as they are made, one per listed object in list order.
    std::vector<int32_t> numbers;
    std::stringstream list(registered[0].substr(1));
    for (std::string n; std::getline(list, n, ',');) numbers.push_back(std::stoi(n));
    ASSERT_EQ(numbers.size(), 4u) << registered[0];
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[0] + int(i));
    for (const TraceEntry& e : TraceEntries()) EXPECT_FALSE(e.cls == "qmkernel" && e.id == 58);

    ASSERT_EQ(map.ObjectCount(), 4u);
    for (const QoFeatureData* f : map.Objects()) EXPECT_TRUE(f->committed);
    EXPECT_EQ(FirstPoints()[0], (std::pair<double, double>{30, -40}));
    EXPECT_TRUE(map.Modified());
    EXPECT_EQ(map.CommandStatus(), 0);
    EXPECT_EQ(map.CommandStep(), 0);
    EXPECT_TRUE(CommandState().pCreated->empty());
    ASSERT_FALSE(map.MessageLog().empty());
    EXPECT_EQ(map.MessageLog().back().message, WM_SETCURSOR);
}

TEST_F(CommandTest, EscapeErasesResetsAndSaysSo) {
    MakeChart();
    MouseStatus(cmdevent::kKey, 'A', 0);  // other keys are ignored
    EXPECT_EQ(map.ObjectCount(), 4u);
    TraceEnable(true);
    MouseStatus(cmdevent::kKey, cmdevent::kKeyEscape, 0);
    EXPECT_EQ(map.ObjectCount(), 0u);
    EXPECT_EQ(map.CommandStatus(), 0);
    EXPECT_EQ(map.Prompt(), Gbk(u8"取消接续图表命令"));
    EXPECT_EQ(map.RefreshCount(), 1);  // at the end of the command
    // The command has ended (status reset, map refreshed) before the prompt is shown.
    std::vector<std::string> calls;
    for (const TraceEntry& e : TraceEntries())
        if (e.cls == "MapControl" && (e.id == 50 || e.id == 69 || e.id == 77))
            calls.push_back(e.ToString());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"MapControl.M50(0,0)", "MapControl.M69()",
                                        "MapControl.M77(\"" + Gbk(u8"取消接续图表命令") + "\")"}));
    EXPECT_TRUE(CommandState().pCreated->empty());
    ASSERT_EQ(map.MessageLog().size(), 1u);
    EXPECT_EQ(map.MessageLog()[0].message, WM_SETCURSOR);
    EXPECT_EQ(map.MessageLog()[0].wParam, 0u);
    EXPECT_EQ(map.MessageLog()[0].lParam, 0);
}

TEST_F(CommandTest, EndSkipsZeroHandles) {
    MakeChart();
    CommandState().pCreated->insert(CommandState().pCreated->begin(), 0);
    TraceEnable(true);
    MouseStatus(cmdevent::kEnd, 0, 0);
    for (const TraceEntry& e : TraceEntries()) {
        if (e.cls == "qmkernel") {
            EXPECT_NE(e.args[0], "0");
        }
    }
    EXPECT_EQ(map.ObjectCount(), 0u);
}

TEST_F(CommandTest, RepaintDrawsEvenWhenAnotherCommandIsCurrent) {
    MakeChart();
    map.SetCommandStatus(99, 0);
    CommandState().pCreated->insert(CommandState().pCreated->begin() + 1, 0);
    MouseStatus(cmdevent::kRepaint, 0, 0);
    EXPECT_EQ(map.DrawnObjects(), *CommandState().pCreated);  // 0 included
    CommandState().pCreated->clear();
    MouseStatus(cmdevent::kRepaint, 0, 0);
    EXPECT_EQ(map.DrawnObjects().size(), 5u);  // nothing more for an empty list
}

TEST_F(CommandTest, EventsWhileAnotherCommandIsCurrentChangeNothing) {
    MakeChart();
    map.SetCommandStatus(99, 2);
    PointerAt(50, 50);
    const std::string before = map.DumpJson();
    for (int32_t event : {cmdevent::kMove, cmdevent::kClick, cmdevent::kEnd, cmdevent::kStart,
                          cmdevent::kCommandText})
        MouseStatus(event, 0, 0);
    MouseStatus(cmdevent::kKey, cmdevent::kKeyEscape, 0);
    EXPECT_EQ(map.DumpJson(), before);
    EXPECT_EQ(map.RefreshCount(), 0);
    EXPECT_EQ(CommandState().pCreated->size(), 4u);
}

TEST_F(CommandTest, UnknownEventsAreIgnored) {
    MakeChart();
    const std::string before = map.DumpJson();
    for (int32_t event : {-1, 1, 3, 8, 12, 17, 19, 20, 22, 1000}) MouseStatus(event, 5, 5);
    EXPECT_EQ(map.DumpJson(), before);
}

TEST_F(CommandTest, DispatchFailuresAndAMissingMapDoNoHarm) {
    MakeChart();
    // Every call on the map control fails: no event is taken as current.
    SetDispatchFaultHook([](const char* cls, DISPID, WORD) {
        return std::string(cls) == "MapControl" ? E_FAIL : S_OK;
    });
    const std::string before = map.DumpJson();
    for (int32_t event : {0, 6, 7, 9, 11, 18, 21}) MouseStatus(event, cmdevent::kKeyEscape, 0);
    EXPECT_FALSE(LaunchCommand());
    EXPECT_EQ(map.DumpJson(), before);

    // Without a map nothing is current and nothing can be launched.
    SetDispatchFaultHook(nullptr);
    AttachQoMap(nullptr);
    for (int32_t event : {0, 6, 7, 9, 11, 18, 21}) MouseStatus(event, cmdevent::kKeyEscape, 0);
    EXPECT_FALSE(LaunchCommand());
    EXPECT_EQ(map.DumpJson(), before);
}

}  // namespace
