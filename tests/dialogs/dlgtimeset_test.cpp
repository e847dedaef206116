// The start-time dialog: its list, the click that picks a team, and "设置为当前" with its
// three refusals and the dates it accepts.
#include "dialogs/DlgTimeSet.h"

#include "dialogs/fixture.h"
#include "resources/ResourceIds.h"

namespace {

using StartTimes = DialogTest;

// The scripted user finds the dialog by this caption, in GBK bytes like the other texts compared
// here.
const std::string kTitle = Gbk(u8"起始时间设置");

// The cast checks nothing, so call this only from a script registered for the start-time dialog.
CDlgTimeSet& Times(CDialogDriver& d) { return static_cast<CDlgTimeSet&>(d.Dialog()); }

// Each test queues its script and the expected message boxes first and calls Run last, because
// DoModal returns only once the script has closed the dialog. What the document holds is checked
// after that.
class StartTimesRun : public DialogTest {
protected:
    // Every team starts on the period's start, as the drawing settings leave it.
    void Period(int month, int day) {
        // The arrays are sized by the team list as it stands now, so a test that changes m_aTeams
        // must do so before this call. Values set for single teams must come after it, since
        // assign overwrites every element.
        doc.m_aTeamStartMonth.assign(doc.m_aTeams.size(), static_cast<uint32_t>(month));
        doc.m_aTeamStartDay.assign(doc.m_aTeams.size(), static_cast<uint32_t>(day));
        // Run hands these to the dialog both as its date and as the earliest date it accepts.
        m_nMonth = month;
        m_nDay = day;
    }
    // Builds a new dialog for each run, so no selection or field value carries over. The result is
    // the id of the button that ended it.
    intptr_t Run() {
        CDlgTimeSet dlg;
        dlg.m_pDoc = &doc;
        dlg.m_nMonth = dlg.m_nMinMonth = m_nMonth;
        dlg.m_nDay = dlg.m_nMinDay = m_nDay;
        return dlg.DoModal();
    }
    int m_nMonth = 1, m_nDay = 1;
};

TEST_F(StartTimesRun, ListsTeamsWithTheirDatesInColumnsOfTheClientWidth) {
    Period(1, 1);
    // A date with two digits in both parts, on the last row only, shows that each row reads its
    // own team's elements.
    doc.m_aTeamStartMonth[2] = 11;
    doc.m_aTeamStartDay[2] = 30;
    user.Dialog(kTitle, [](CDialogDriver& d) {
        CListCtrl& list = Times(d).m_list;
        RECT rc;
        list.GetClientRect(&rc);
        const int w = rc.right - rc.left;
        // The product comes before the division because both are integers: with w = 199 the first
        // column is 597 / 20 = 29, while 3 / 20 taken first would give 0. The three columns cover
        // 19 twentieths of the width.
        EXPECT_EQ(list.GetColumnWidth(0), w * 3 / 20);
        EXPECT_EQ(list.GetColumnWidth(1), w * 8 / 20);
        EXPECT_EQ(list.GetColumnWidth(2), w * 8 / 20);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), "1");
        EXPECT_EQ(list.GetItemText(1, 1), Gbk(u8"综掘二队"));
        EXPECT_EQ(list.GetItemText(0, 2), Gbk(u8"1月1日"));
        EXPECT_EQ(list.GetItemText(2, 2), Gbk(u8"11月30日"));
        EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_GRIDLINES);
        EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        d.Click(IDOK);
    });
    EXPECT_EQ(Run(), IDOK) << Failure();
}

TEST_F(StartTimesRun, SetAsCurrentWritesTheDocumentAndTheRow) {
    Period(1, 1);
    user.Dialog(kTitle, [](CDialogDriver& d) {
        // Row 1, column 2: a click in the date column picks the team just as one in the number or
        // name column does.
        d.ClickListCell(IDC_TIME_LIST, 1, 2);
        EXPECT_EQ(Times(d).m_nSelTeam, 1);
        d.Type(IDC_TIME_MONTH, "3");
        d.Type(IDC_TIME_DAY, "10");
        d.Click(Gbk(u8"设置为当前"));
        EXPECT_EQ(Times(d).m_list.GetItemText(1, 2), Gbk(u8"3月10日"));
        EXPECT_EQ(Times(d).m_nSelTeam, 1);  // the selection stays
        d.Click(IDCANCEL);                  // Cancel undoes nothing
    });
    EXPECT_EQ(Run(), IDCANCEL) << Failure();
    // The first and third teams keep 1, so the write went to the picked team's element alone.
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 3, 1}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{1, 10, 1}));
}

TEST_F(StartTimesRun, RefusalsAndAcceptedBoundaries) {
    // The limit is compared within one year. With a period from 15 June, 14 June fails on the day,
    // while 1 July passes because a later month makes the day irrelevant. With a period from 1
    // July, February fails on the month even when the next year is meant.
    struct Case {
        const char* what;
        int periodMonth, periodDay;
        const char* month;
        const char* day;
        const char8_t* message;  // empty: accepted
    } cases[] = {
        {"day before the period's start", 6, 15, "6", "14", u8"当前设置的日期小于前期设置！"},
        {"the period's first day", 6, 15, "6", "15", u8""},
        {"a later month, any day", 6, 15, "7", "1", u8""},
        {"a month before, running into the next year", 7, 1, "2", "1",
         u8"当前设定的月份小于前期设置！"},
        {"the day is not checked against the month", 1, 1, "2", "31", u8""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts every team back on this case's start, so a date accepted in the case before cannot
        // pass for a result of this one.
        Period(c.periodMonth, c.periodDay);
        // The log is emptied for each case because a refusal must leave exactly one box in it.
        StandInClearMessageBoxes();
        // Each case has a user of its own, so a box left unanswered in one case cannot be used up
        // by the next. The scope is declared after the user it points to and is therefore
        // destroyed first.
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.ClickListCell(IDC_TIME_LIST, 0, 1);
            d.Type(IDC_TIME_MONTH, c.month);
            d.Type(IDC_TIME_DAY, c.day);
            d.Click(IDC_TIME_SET_CURRENT);
            // OK is pressed after a refusal too and must still close the dialog.
            d.Click(IDOK);
        });
        const std::string message = Gbk(c.message);
        // The box appears while the dialog's script is running, yet its answer has to be queued
        // before Run starts.
        if (!message.empty()) u.MessageBox(message, IDOK);
        EXPECT_EQ(Run(), IDOK) << GbkToUtf8Lossy(u.Failure());
        const bool accepted = message.empty();
        // A refusal must leave both month and day on the period's start, not just the part that
        // was too early.
        EXPECT_EQ(doc.m_aTeamStartMonth[0],
                  accepted ? static_cast<uint32_t>(std::stoi(c.month)) : c.periodMonth);
        EXPECT_EQ(doc.m_aTeamStartDay[0],
                  accepted ? static_cast<uint32_t>(std::stoi(c.day)) : c.periodDay);
        if (!accepted) {
            // An assertion rather than an expectation, because the next statement takes element 0.
            ASSERT_EQ(StandInMessageBoxes().size(), 1u);
            const CMessageBoxInfo& box = StandInMessageBoxes()[0];
            EXPECT_EQ(box.caption, Gbk(u8"接续图表计划编制"));  // the module's title
            EXPECT_EQ(box.buttons, MB_OK);
            EXPECT_EQ(box.icon, 0u);
        }
    }
}

// The day is read before the month, and "设置为当前" goes on after a failed reading: a bad
// day stops the reading with the day in its member and the month as it was.
TEST_F(StartTimesRun, DayIsReadBeforeMonthAndAFailedReadingGoesOn) {
    Period(1, 1);
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.ClickListCell(IDC_TIME_LIST, 1, 1);
                    d.Type(IDC_TIME_MONTH, "3");
                    d.Type(IDC_TIME_DAY, "40");
                    d.Click(IDC_TIME_SET_CURRENT);
                    // The typed 3 is not read, since 40 fails the range check first. The row then
                    // joins the old month 1 with day 40, and as 40 is not below the minimum day 1,
                    // no second message follows.
                    EXPECT_EQ(Times(d).m_list.GetItemText(1, 2), Gbk(u8"1月40日"));
                    d.Click(IDCANCEL);
                })
        .MessageBox(Gbk(u8"请输入一个介于 1 和 31 之间的整数。"), IDOK);
    EXPECT_EQ(Run(), IDCANCEL) << Failure();
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{1, 40, 1}));
}

TEST_F(StartTimesRun, NoTeamPickedAsksForOne) {
    Period(1, 1);
    // Two boxes are queued for the two presses below: one before a team is picked, one after the
    // pick has been dropped.
    const std::string ask = Gbk(u8"请先选择一个队组！");
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Click(IDC_TIME_SET_CURRENT);  // before any click on the list
                    d.ClickListCell(IDC_TIME_LIST, 0, 0);
                    d.ClickListEmpty(IDC_TIME_LIST);  // below the rows: no team again
                    EXPECT_EQ(Times(d).m_nSelTeam, -1);
                    d.Click(IDC_TIME_SET_CURRENT);
                    d.Click(IDOK);
                })
        .MessageBox(ask, IDOK)
        .MessageBox(ask, IDOK);
    EXPECT_EQ(Run(), IDOK) << Failure();
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 1, 1}));
}

TEST_F(StartTimesRun, AnEmptyTeamListShowsNoRows) {
    // The list must be emptied before Period sizes the date arrays by it. The fixture's
    // m_nTeamCount stays 3, so the row count checked here follows the array of names and not that
    // number.
    doc.m_aTeams.clear();
    Period(1, 1);
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    EXPECT_EQ(Times(d).m_list.GetItemCount(), 0);
                    d.Click(IDC_TIME_SET_CURRENT);
                    d.Click(IDOK);
                })
        .MessageBox(Gbk(u8"请先选择一个队组！"), IDOK);
    EXPECT_EQ(Run(), IDOK) << Failure();
}

TEST_F(StartTimesRun, OkChecksTheFieldsBeforeClosing) {
    Period(1, 1);
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_TIME_MONTH, "13");
                    d.Click(IDOK);
                    // Asked straight after the first OK: the 13 must keep this same dialog open,
                    // so that the corrected 12 can then close it. One queued box therefore serves
                    // two presses.
                    EXPECT_FALSE(d.Dialog().StandInHasEnded());
                    d.Type(IDC_TIME_MONTH, "12");
                    d.Click(IDOK);
                })
        .MessageBox(Gbk(u8"请输入一个介于 1 和 12 之间的整数。"), IDOK);
    EXPECT_EQ(Run(), IDOK) << Failure();
}

}  // namespace
