// The caption bar base: button geometry at two sizes, tooltip texts on request, the rule
// that an action runs only when press and release are over the same button, and what the
// painting shows of the hot and the pressed button.
#include <regex>

#include "controls/fixture.h"

namespace {

// Paint record lines with the bitmaps' serial numbers left out.
std::vector<std::string> Painted(const CWnd& w) {
    // The serials depend on how many bitmaps were made earlier, so "bitmap 17" becomes "bitmap #"
    // and a record can be compared with fixed text.
    std::vector<std::string> lines;
    for (const std::string& line : StandInPaintRecord(w.m_hWnd))
        lines.push_back(std::regex_replace(line, std::regex("bitmap [0-9]+"), "bitmap #"));
    return lines;
}

// Puts a second bar, m_other, into the fixture's dialog beside m_bar. It logs the actions it runs
// in m_aActions, where the tests read them.
class TitleBar : public ControlsTest {
protected:
    TitleBar() {
        // Stored now and run when the dialog is initialised, so a script finds the bar attached.
        // ASSERT_TRUE needs a function returning void, which the lambda is and a constructor is
        // not.
        dlg.onInit = [](CBarDlg& d) { ASSERT_TRUE(d.m_other.Attach(kOtherBarId, &d)); };
    }
};

// A point of a bar outside its buttons.
const CPoint kAway{10, 10};

// Four buttons of 22 x 20 take the last 88 pixels of the width, and the top is half the spare
// height rounded down: 41 - 20 = 21 gives 10, 22 - 20 = 2 gives 1.
TEST_F(TitleBar, ButtonsStandAtTheRightEndCentredAndFollowTheSize) {
    struct Case {
        const char* what;
        int width, height;  // 0: as the dialog made it
        int firstLeft, top;
    } cases[] = {
        {"as made, 698 x 22", 0, 0, 698 - 88, 1},
        {"resized to 200 x 41", 200, 41, 200 - 88, 10},
        {"resized to 120 x 20", 120, 20, 120 - 88, 0},
    };
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // A size persists into the next case, so the case with width 0, which skips the move,
            // has to come first.
            if (c.width) d.m_bar.MoveWindow(14, 88, c.width, c.height);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.m_bar.GetButtonRect(i), CRect(c.firstLeft + 22 * i, c.top,
                                                          c.firstLeft + 22 * i + 22, c.top + 20));
            EXPECT_EQ(d.m_bar.GetButtonRect(CToolTitleBar::kNoButton), CRect());
            // The tooltip's tools moved with the buttons.
            dr.MouseMove(&d.m_bar, d.m_bar.GetButtonRect(3).CenterPoint());
            EXPECT_EQ(d.m_bar.GetHotButton(), 3);
            EXPECT_NE(dr.Render().find(Gbk(u8"showing \"下移\"")), std::string::npos)
                << GbkToUtf8Lossy(dr.Render());
            // Leaving ends the hover, so the next size has to bring up the tip anew instead of
            // finding this one still showing.
            dr.MouseMove(&d.m_bar, kAway);
        }
        // The recording bar, 300 x 30 as made.
        EXPECT_EQ(d.m_other.GetButtonRect(0), CRect(212, 5, 234, 25));
        EXPECT_EQ(d.m_other.GetButtonRect(3), CRect(278, 5, 300, 25));
    });
}

TEST_F(TitleBar, TooltipsGiveEachButtonsTextOnRequest) {
    const char8_t* texts[] = {u8"新增", u8"删除", u8"上移", u8"下移"};
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            dr.MouseMove(&d.m_other, d.m_other.GetButtonRect(i).CenterPoint());
            EXPECT_NE(dr.Render().find("showing \"" + Gbk(texts[i]) + "\""), std::string::npos)
                << GbkToUtf8Lossy(dr.Render());
        }
        dr.MouseMove(&d.m_other, kAway);
        EXPECT_EQ(dr.Render().find("showing"), std::string::npos) << GbkToUtf8Lossy(dr.Render());
    });
}

// A press on a button holds the hot button in place until the release: pressed on 0 and moved to
// 1, it stays 0 and no action runs. A press beside the buttons holds nothing, so moving to 2 makes
// 2 hot, but again without an action.
TEST_F(TitleBar, AnActionRunsOnlyWhenPressAndReleaseAreOverTheSameButton) {
    constexpr int kNone = CToolTitleBar::kNoButton;
    struct Case {
        const char* what;
        int press, via, release;  // via: where the pointer goes while held (-1: nowhere)
        std::vector<std::string> actions;
        int hotBeforeRelease;
    } cases[] = {
        {"press and release on the first", 0, -1, 0, {"action 0"}, 0},
        {"press and release on the last", 3, -1, 3, {"action 3"}, 3},
        {"press on one, release on another", 0, -1, 1, {}, 0},
        {"away and back while pressed", 1, 2, 1, {"action 1"}, 1},
        {"press beside the buttons, release on one", kNone, -1, 2, {}, 2},
        {"press on one, release beside them", 2, -1, kNone, {}, 2},
    };
    // GetButtonRect gives an empty rectangle for kNone, whose centre is no meaningful place to
    // point at, so kAway takes its place.
    auto at = [](CToolTitleBar& bar, int button) {
        return button == kNone ? kAway : bar.GetButtonRect(button).CenterPoint();
    };
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            d.m_other.m_aActions.clear();
            dr.MouseMove(&d.m_other, at(d.m_other, c.press));
            dr.MouseDown(&d.m_other, at(d.m_other, c.press));
            // The capture is taken even when the press hits no button, which is why IsPressed is
            // checked apart from it.
            EXPECT_EQ(CWnd::GetCapture(), &d.m_other);
            EXPECT_EQ(d.m_other.IsPressed(), c.press != kNone);
            if (c.via >= 0) dr.MouseMove(&d.m_other, at(d.m_other, c.via));
            dr.MouseMove(&d.m_other, at(d.m_other, c.release));
            EXPECT_EQ(d.m_other.GetHotButton(), c.hotBeforeRelease);
            dr.MouseUp(&d.m_other, at(d.m_other, c.release));
            EXPECT_EQ(d.m_other.m_aActions, c.actions);
            EXPECT_FALSE(d.m_other.IsPressed());
            EXPECT_EQ(CWnd::GetCapture(), nullptr);
            EXPECT_EQ(d.m_other.GetHotButton(), c.release);  // the button under the pointer
        }
    });
}

TEST_F(TitleBar, PaintingShowsTheHotButtonRaisedAndThePressedOneSunken) {
    const std::string text =
        Gbk(u8"> drawtext 2,0,300,30 at 2,9 vcenter \"队组\" color #000000 "
            u8"font 宋体/12");
    // The strip is copied once and whole: 212 to 300 is its 88 pixels, 5 to 25 its 20 rows.
    const std::vector<std::string> idle = {
        "blit 0,0,300,30 from bitmap # at 0,0",
        "> fill 0,0,300,30 #f0f0f0",
        text,
        "> blit 212,5,300,25 from bitmap # at 0,0",
    };
    // Appends to a copy of idle, so the edge is also required to come after the strip; drawn
    // earlier, it would be covered.
    auto with = [&](const std::string& edge) {
        std::vector<std::string> lines = idle;
        lines.push_back(edge);
        return lines;
    };
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        CRecordingBar& bar = d.m_other;
        const CPoint second = bar.GetButtonRect(1).CenterPoint();
        EXPECT_EQ(Painted(bar), idle);
        dr.MouseMove(&bar, second);
        EXPECT_EQ(Painted(bar), with("> edge 234,5,256,25 raised"));
        dr.MouseDown(&bar, second);
        EXPECT_EQ(Painted(bar), with("> edge 234,5,256,25 sunken"));
        dr.MouseUp(&bar, second);
        // The pointer has not moved since the press, so the release goes back to raised and not to
        // idle.
        EXPECT_EQ(Painted(bar), with("> edge 234,5,256,25 raised"));
        EXPECT_EQ(bar.m_aActions, std::vector<std::string>{"action 1"});
        dr.MouseMove(&bar, kAway);
        EXPECT_EQ(Painted(bar), idle);
        // The non-client area: the pointer's screen position, the same hot button.
        dr.NcMouseMove(&bar, bar.GetButtonRect(2).CenterPoint());
        EXPECT_EQ(bar.GetHotButton(), 2);
        EXPECT_EQ(Painted(bar), with("> edge 256,5,278,25 raised"));
        dr.NcMouseMove(&bar, kAway);
        EXPECT_EQ(bar.GetHotButton(), CToolTitleBar::kNoButton);
        std::string hot, pressed;
        EXPECT_TRUE(bar.StandInQuery("hot_button", &hot));
        EXPECT_TRUE(bar.StandInQuery("pressed", &pressed));
        // The two answers joined: "4" for no hot button, one past the last index 3, and "0" for
        // not pressed.
        EXPECT_EQ(hot + pressed, "40");
    });
}

}  // namespace
