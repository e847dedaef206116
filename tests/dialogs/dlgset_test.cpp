// The drawing settings dialog: defaults, the settings file's exact bytes and how it is
// read, the month-count rule, the periods, the start-day message, range messages at each
// reading, and the per-team start dates it seeds.
#include "dialogs/DlgSet.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>

#include "archive/file.h"
#include "dialogs/DlgTimeSet.h"
#include "dialogs/fixture.h"
#include "files/files_fixture.h"
#include "resources/ResourceIds.h"

namespace {

using DrawingSettings = DialogTest;

const std::string kTitle = Gbk(u8"绘图设置");

// The cast is unchecked, so this may be used only while the driver is on the settings dialog, not
// inside the steps of the start-time dialog.
CDlgSet& Set(CDialogDriver& d) { return static_cast<CDlgSet&>(d.Dialog()); }

// Runs the dialog on the fixture's document; returns its result.
intptr_t RunSettings(CChartTracerDoc& doc, CDlgSet* pDlg = nullptr) {
    // A caller that wants to read the dialog's own members after the run passes its dialog in; for
    // the others this one does, and it is gone on return.
    CDlgSet local;
    CDlgSet& dlg = pDlg ? *pDlg : local;
    // Has to be set before DoModal, since the dialog hands its values and the team dates to this
    // document while it runs.
    dlg.m_pDoc = &doc;
    return dlg.DoModal();
}

// The home folder holds no settings file yet, so every text and tick seen here is a built-in
// default. Clicking OK without typing must then carry the same values to the document and to the
// file.
TEST_F(DrawingSettings, DefaultsWithoutAFileAndTheFileWritten) {
    user.Dialog(kTitle, [](CDialogDriver& d) {
        const std::pair<UINT, const char*> fields[] = {
            {IDC_SET_CHAR_HEIGHT, "5"}, {IDC_SET_ROW_SPACING, "6"}, {IDC_SET_DAY_LENGTH, "1"},
            {IDC_SET_YEAR, "2006"},     {IDC_SET_END_MONTH, "12"},  {IDC_SET_START_MONTH, "1"},
            {IDC_SET_START_DAY, "1"},   {IDC_SET_NAME_HEIGHT, "5"}};
        for (const auto& [id, text] : fields) EXPECT_EQ(Text(d, id), text) << id;
        EXPECT_EQ(Checked(d, IDC_SET_FIRST_HALF), 0);
        EXPECT_EQ(Checked(d, IDC_SET_SECOND_HALF), 0);
        EXPECT_EQ(Checked(d, IDC_SET_WHOLE_YEAR), 1);
        EXPECT_EQ(Checked(d, IDC_SET_REMARK_COLUMN), 1);
        EXPECT_EQ(Checked(d, IDC_SET_REMARK_ROW), 1);
        EXPECT_EQ(Checked(d, IDC_SET_SEPARATE_START), 0);
        d.Click(Gbk(u8"开始绘制"));
    });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    EXPECT_EQ(doc.m_dCharHeight, 5.0);
    EXPECT_EQ(doc.m_dNameCharHeight, 5.0);
    EXPECT_EQ(doc.m_dRowSpacing, 6.0);
    EXPECT_EQ(doc.m_dDayLength, 1.0);
    EXPECT_EQ(doc.m_nStartMonth, 1);
    // Not a field of its own: it follows from the months 1 and 12, as 12 - 1 + 1.
    EXPECT_EQ(doc.m_nMonthCount, 12);
    EXPECT_EQ(doc.m_nYear, 2006);
    EXPECT_EQ(doc.m_nStartDay, 1);
    EXPECT_EQ(doc.m_bRemarkColumn, 1);
    EXPECT_EQ(doc.m_bRemarkRow, 1);
    // One entry for each of the fixture's three teams, seeded from the start month and start day.
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{1, 1, 1}));
    const std::string bytes = ReadFile(SettingsPath());
    EXPECT_EQ(bytes.size(), 84u);
    // A default SettingsBytes stands for the dialog's defaults, so a default changed in the dialog
    // has to be changed there too. Comparing as hex keeps a mismatch readable.
    EXPECT_EQ(Hex(bytes), Hex(SettingsBytes{}.Bytes()));
}

TEST_F(DrawingSettings, TheFileComesBackAtTheNextRun) {
    SettingsBytes saved;
    saved.charHeight = 3.5;
    saved.rowSpacing = 8;
    // First half, although the months below run from September to March. The stored period only
    // ticks its radio; it does not put the months back to 1 and 6, which happens only when a radio
    // is picked.
    saved.period = 0;
    saved.dayLength = 0.25;
    saved.year = 2010;
    saved.endMonth = 3;
    saved.startMonth = 9;
    saved.startDay = 15;
    saved.nameHeight = 4.5;
    saved.remarkColumn = 0;
    saved.remarkRow = 1;
    WriteFile(SettingsPath(), saved.Bytes());
    user.Dialog(kTitle, [](CDialogDriver& d) {
        EXPECT_EQ(Text(d, IDC_SET_CHAR_HEIGHT), "3.5");
        EXPECT_EQ(Text(d, IDC_SET_DAY_LENGTH), "0.25");
        EXPECT_EQ(Text(d, IDC_SET_YEAR), "2010");
        EXPECT_EQ(Text(d, IDC_SET_START_MONTH), "9");
        EXPECT_EQ(Checked(d, IDC_SET_FIRST_HALF), 1);
        EXPECT_EQ(Checked(d, IDC_SET_REMARK_COLUMN), 0);
        d.Click(IDOK);
    });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    // The end month lies before the start month, so a year is added: 3 + 12 - 9 + 1 = 7.
    EXPECT_EQ(doc.m_nMonthCount, 7);  // September to March of the next year
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{9, 9, 9}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{15, 15, 15}));
    // Nothing was typed, so OK has to write back the very bytes it read, the period and the months
    // that do not match it included.
    EXPECT_EQ(Hex(ReadFile(SettingsPath())), Hex(saved.Bytes()));
}

TEST_F(DrawingSettings, ForeignOrShortFilesKeepTheDefaults) {
    // Each value set here differs from its default, so the texts shown tell whether a field was
    // read from the file or left alone.
    SettingsBytes values;
    values.charHeight = 7;
    values.rowSpacing = 9;
    values.period = 1;
    values.year = 2020;
    SettingsBytes foreign = values;
    // Has the same length as the accepted magic and the same values after it, so only the
    // comparison of the magic can keep those values out.
    foreign.magic = "ChartTracer - Set - 1.1";
    // The cuts follow the field order. The magic's 23 characters and one more byte make 24, the
    // two 8-byte heights reach 40, so 42 falls inside the 4-byte period; the 8-byte day length and
    // the year then end at 56. Fields complete before the cut are taken, and the rest keep their
    // defaults.
    struct Case {
        const char* what;
        std::string bytes;
        const char* charHeight;
        const char* year;
        int secondHalf;
    } cases[] = {
        {"another magic", foreign.Bytes(), "5", "2006", 0},
        {"only the magic", values.Bytes().substr(0, 24), "5", "2006", 0},
        {"ends inside the period", values.Bytes().substr(0, 42), "7", "2006", 0},
        {"ends after the year", values.Bytes().substr(0, 56), "7", "2020", 1},
        {"empty", "", "5", "2006", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(SettingsPath(), c.bytes);
        // A user of its own for each case, put in effect over the fixture's, so a leftover
        // expectation or failure of one case cannot reach the next.
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            EXPECT_EQ(Text(d, IDC_SET_CHAR_HEIGHT), c.charHeight);
            EXPECT_EQ(Text(d, IDC_SET_YEAR), c.year);
            EXPECT_EQ(Checked(d, IDC_SET_SECOND_HALF), c.secondHalf);
            // The expectation is derived from the character height because no cut falls between
            // these two fields: both come from the file (7 and 9) or neither does (5 and 6).
            EXPECT_EQ(Text(d, IDC_SET_ROW_SPACING), std::string(c.charHeight) == "5" ? "6" : "9");
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(RunSettings(doc), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(ReadFile(SettingsPath()), c.bytes);  // Cancel writes nothing
    }
}

// With the start before the end the count is end - start + 1, so 5 to 6 gives 2. Otherwise the end
// is taken in the next year and 12 is added: 12 to 1 gives 1 + 12 - 12 + 1 = 2. Equal months
// belong to the second form, so 6 to 6 gives 13 and not 1.
TEST_F(DrawingSettings, MonthCountFromStartAndEndMonth) {
    struct Case {
        const char* start;
        const char* end;
        int count;
    } cases[] = {{"7", "6", 12}, {"6", "6", 13}, {"5", "6", 2}, {"1", "12", 12}, {"12", "1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        CFile::Remove(SettingsPath());  // each run starts from the defaults
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.Type(IDC_SET_START_MONTH, c.start);
            d.Type(IDC_SET_END_MONTH, c.end);
            d.Click(IDOK);
        });
        // Passed in so that the dialog's own count can be compared with the document's after the
        // run has ended.
        CDlgSet dlg;
        ASSERT_EQ(RunSettings(doc, &dlg), IDOK) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(doc.m_nMonthCount, c.count);
        EXPECT_EQ(dlg.m_nMonthCount, c.count);
        EXPECT_EQ(doc.m_nStartMonth, std::stoi(c.start));
        // Typing months does not reset the teams: they keep the start-up's dates.
        EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 1, 1}));
    }
}

// The settings file is not removed between the cases, so each run starts with the period the
// previous one saved. In this order every pick changes the radio: whole year by default, then
// first half, second half and whole year again.
TEST_F(DrawingSettings, PeriodRadiosSetMonthsAndResetEveryTeam) {
    struct Case {
        UINT radio;
        const char* start;
        const char* end;
        int count;
    } cases[] = {{IDC_SET_FIRST_HALF, "1", "6", 6},
                 {IDC_SET_SECOND_HALF, "6", "12", 7},
                 {IDC_SET_WHOLE_YEAR, "1", "12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.Type(IDC_SET_START_DAY, "9");
            // Typed only to be overwritten: the pick must replace this 3 by the period's first
            // month, while the day 9 typed before it is read and kept for the teams.
            d.Type(IDC_SET_START_MONTH, "3");
            d.PickRadio(c.radio);
            EXPECT_EQ(Text(d, IDC_SET_START_MONTH), c.start);
            EXPECT_EQ(Text(d, IDC_SET_END_MONTH), c.end);
            d.Click(IDOK);
        });
        ASSERT_EQ(RunSettings(doc), IDOK) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(doc.m_nMonthCount, c.count);
        const auto month = static_cast<uint32_t>(std::stoi(c.start));
        EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{month, month, month}));
        EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{9, 9, 9}));
    }
}

TEST_F(DrawingSettings, StartDayPastTheMonthsEndIsRefusedAndNothingIsWritten) {
    // The days are all within 1 to 31, so the field's own range lets them through and only the
    // length of the month refuses them. 2100 is divisible by 100 but not by 400 and has a February
    // of 28 days; 2400 is divisible by 400 and has 29.
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char8_t* message;
    } cases[] = {
        {"2007", "2", "29", u8"本月只有28天"}, {"2008", "2", "30", u8"本月只有29天"},
        {"2100", "2", "29", u8"本月只有28天"}, {"2400", "2", "30", u8"本月只有29天"},
        {"2007", "4", "31", u8"本月只有30天"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GbkToUtf8Lossy(Gbk(c.message)));
        // The recorded boxes outlive a run. Without this, the count of one and the index 0 below
        // would take in the boxes of earlier cases.
        StandInClearMessageBoxes();
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.Type(IDC_SET_YEAR, c.year);
            d.Type(IDC_SET_END_MONTH, "12");
            d.Type(IDC_SET_START_MONTH, c.month);
            d.Type(IDC_SET_START_DAY, c.day);
            d.Click(IDOK);
            EXPECT_FALSE(d.Dialog().StandInHasEnded());  // open, so the day can be mended
            d.Click(IDCANCEL);
        });
        u.MessageBox(Gbk(c.message), IDOK);
        // A new document for each case: a year still at 0 afterwards shows that the refused OK
        // handed nothing over.
        CChartTracerDoc fresh;
        EXPECT_EQ(RunSettings(fresh), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
        ASSERT_EQ(StandInMessageBoxes().size(), 1u);
        EXPECT_EQ(StandInMessageBoxes()[0].caption, Gbk(u8"天数有误"));
        EXPECT_EQ(StandInMessageBoxes()[0].icon, MB_ICONERROR);
        EXPECT_EQ(StandInMessageBoxes()[0].buttons, MB_OK);
        EXPECT_EQ(fresh.m_nYear, 0);
        EXPECT_FALSE(CFile::Exists(SettingsPath()));
    }
}

// The counterpart of the refusals: the last day itself must pass, the 29th in a leap year and the
// 28th in another. No box is scripted, because none should come.
TEST_F(DrawingSettings, LastDaysOfTheMonthAreAccepted) {
    const std::pair<const char*, const char*> cases[] = {{"2008", "29"}, {"2007", "28"}};
    for (const auto& [year, day] : cases) {
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.Type(IDC_SET_YEAR, year);
            d.Type(IDC_SET_START_MONTH, "2");
            d.Type(IDC_SET_START_DAY, day);
            d.Click(IDOK);
        });
        ASSERT_EQ(RunSettings(doc), IDOK) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(doc.m_nStartDay, std::stoi(day));
    }
}

TEST_F(DrawingSettings, OutOfRangeHeightIsTakenButKeepsTheDialogOpen) {
    const std::string range = Gbk(u8"请输入一个介于 1 和 20 之间的数字。");
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_SET_CHAR_HEIGHT, "25");
                    d.Click(IDOK);
                    EXPECT_FALSE(d.Dialog().StandInHasEnded());
                    d.Click(IDCANCEL);
                })
        .MessageBox(range, IDOK)
        .MessageBox(range, IDOK);  // once for each reading of OK
    // The result is Cancel, yet the document and the file below hold 25. The refused OK has
    // already handed over and written the values as read, and Cancel does not take them back; a
    // height out of range differs in this from a start day past the month's end, which stops OK
    // before it writes.
    ASSERT_EQ(RunSettings(doc), IDCANCEL) << Failure();
    EXPECT_EQ(doc.m_dCharHeight, 25.0);
    SettingsBytes expected;
    expected.charHeight = 25;
    EXPECT_EQ(Hex(ReadFile(SettingsPath())), Hex(expected.Bytes()));
}

// Every range, by a value just outside one bound (or, for the name height, far out with no
// range at all): the message at each reading of OK keeps the dialog open.
TEST_F(DrawingSettings, EachFieldsRangeAtItsBounds) {
    struct Case {
        UINT field;
        const char* value;
        // Decides the whole expectation of a case: with a message, two boxes, a dialog left open
        // and IDCANCEL; without one, no box and IDOK.
        const char8_t* message;  // empty: taken, the dialog closes
    } cases[] = {
        {IDC_SET_CHAR_HEIGHT, "0.99", u8"请输入一个介于 1 和 20 之间的数字。"},
        {IDC_SET_CHAR_HEIGHT, "20.01", u8"请输入一个介于 1 和 20 之间的数字。"},
        {IDC_SET_ROW_SPACING, "0.99", u8"请输入一个介于 1 和 50 之间的数字。"},
        {IDC_SET_ROW_SPACING, "50.01", u8"请输入一个介于 1 和 50 之间的数字。"},
        {IDC_SET_ROW_SPACING, "50", u8""},
        {IDC_SET_DAY_LENGTH, "0.09", u8"请输入一个介于 0.1 和 10 之间的数字。"},
        {IDC_SET_DAY_LENGTH, "10.01", u8"请输入一个介于 0.1 和 10 之间的数字。"},
        {IDC_SET_DAY_LENGTH, "0.1", u8""},
        {IDC_SET_YEAR, "2005", u8"请输入一个介于 2006 和 3006 之间的整数。"},
        {IDC_SET_YEAR, "3007", u8"请输入一个介于 2006 和 3006 之间的整数。"},
        {IDC_SET_YEAR, "3006", u8""},
        {IDC_SET_END_MONTH, "0", u8"请输入一个介于 1 和 12 之间的整数。"},
        {IDC_SET_END_MONTH, "13", u8"请输入一个介于 1 和 12 之间的整数。"},
        {IDC_SET_START_MONTH, "0", u8"请输入一个介于 1 和 12 之间的整数。"},
        {IDC_SET_START_MONTH, "13", u8"请输入一个介于 1 和 12 之间的整数。"},
        {IDC_SET_START_DAY, "0", u8"请输入一个介于 1 和 31 之间的整数。"},
        {IDC_SET_NAME_HEIGHT, "-1000", u8""},
        {IDC_SET_NAME_HEIGHT, "1000", u8""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.value);
        const std::string message = Gbk(c.message);
        std::filesystem::remove(SettingsPath());  // OK has kept the previous case's values
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            d.Type(c.field, c.value);
            d.Click(IDOK);
            EXPECT_EQ(d.Dialog().StandInHasEnded(), message.empty());
            // A dialog that took the value has already ended, so Cancel is clicked only where the
            // message kept it open.
            if (!d.Dialog().StandInHasEnded()) d.Click(IDCANCEL);
        });
        if (!message.empty()) u.MessageBox(message, IDOK).MessageBox(message, IDOK);
        EXPECT_EQ(RunSettings(doc), message.empty() ? IDOK : IDCANCEL)
            << GbkToUtf8Lossy(u.Failure());
    }
}

// A reading stops at the first field that fails: the end month is read before the start
// month, so with a bad end month the typed start month is not taken.
TEST_F(DrawingSettings, EndMonthIsReadBeforeStartMonth) {
    const std::string range = Gbk(u8"请输入一个介于 1 和 12 之间的整数。");
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    // Typed before the end month on purpose: the order of reading is fixed by the
                    // dialog, not by the order of typing.
                    d.Type(IDC_SET_START_MONTH, "3");
                    d.Type(IDC_SET_END_MONTH, "13");
                    d.Click(IDOK);
                    d.Click(IDCANCEL);
                })
        .MessageBox(range, IDOK)
        .MessageBox(range, IDOK);
    ASSERT_EQ(RunSettings(doc), IDCANCEL) << Failure();
    // The failed OK still hands the members to the document. The typed 3 never reached its member,
    // which keeps the default 1, while the 13 was stored before its range check failed.
    EXPECT_EQ(doc.m_nStartMonth, 1);
    EXPECT_EQ(doc.m_nMonthCount, 13);  // 13 - 1 + 1 from the members as read
}

// A period radio goes on after a failed reading: months set, teams reset, fields shown.
TEST_F(DrawingSettings, RadioWorksAfterAFailedReading) {
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_SET_START_DAY, "7");
                    d.Type(IDC_SET_CHAR_HEIGHT, "25");
                    // A pick reads the fields once, hence the single message scripted below, where
                    // OK brings two.
                    d.PickRadio(IDC_SET_SECOND_HALF);
                    EXPECT_EQ(Text(d, IDC_SET_START_MONTH), "6");
                    EXPECT_EQ(Text(d, IDC_SET_END_MONTH), "12");
                    d.Click(IDCANCEL);
                })
        .MessageBox(Gbk(u8"请输入一个介于 1 和 20 之间的数字。"), IDOK);
    // Cancelled as well, yet the team dates below have changed: the pick resets them in the
    // document at once, without waiting for OK.
    ASSERT_EQ(RunSettings(doc), IDCANCEL) << Failure();
    // The reading stopped at the first field: the day typed after it was not read.
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{6, 6, 6}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{1, 1, 1}));
}

// The start-time dialog gets the period's start as its lower bounds.
TEST_F(DrawingSettings, StartTimesRefuseDatesBeforeThePeriod) {
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_SET_START_MONTH, "6");
                    d.Type(IDC_SET_START_DAY, "15");
                    // The tick runs the whole start-time dialog before it returns, so the Cancel
                    // on the next line comes after both refusals. The settings dialog is therefore
                    // scripted first and the start-time dialog after it.
                    d.Tick(IDC_SET_SEPARATE_START, true);
                    d.Click(IDCANCEL);
                })
        .Dialog(Gbk(u8"起始时间设置"),
                [](CDialogDriver& d) {
                    d.ClickListCell(IDC_TIME_LIST, 0, 1);
                    // One day before the period's start on 15 June, with the month still at 6:
                    // this brings the message about the date.
                    d.Type(IDC_TIME_DAY, "14");
                    d.Click(IDC_TIME_SET_CURRENT);
                    // A month before the period's start, which brings the other message. The two
                    // boxes are scripted in this order, so swapping the attempts would break the
                    // script.
                    d.Type(IDC_TIME_MONTH, "5");
                    d.Click(IDC_TIME_SET_CURRENT);
                    d.Click(IDOK);
                })
        .MessageBox(Gbk(u8"当前设置的日期小于前期设置！"), IDOK)
        .MessageBox(Gbk(u8"当前设定的月份小于前期设置！"), IDOK);
    ASSERT_EQ(RunSettings(doc), IDCANCEL) << Failure();
    // Neither refused date was stored: every team still has the period's start that the tick
    // seeded.
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{6, 6, 6}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{15, 15, 15}));
}

TEST_F(DrawingSettings, SeparateStartOpensTheStartTimesAndKeepsTheirDates) {
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_SET_START_MONTH, "2");
                    d.Type(IDC_SET_START_DAY, "5");
                    d.Tick(IDC_SET_SEPARATE_START, true);  // runs the start-time dialog below
                    EXPECT_EQ(Checked(d, IDC_SET_SEPARATE_START), 1);
                    d.Tick(IDC_SET_SEPARATE_START, false);  // clearing keeps the dates
                    // Read from the member and not from the control, to show that clearing the box
                    // reaches the dialog's data too.
                    EXPECT_EQ(Set(d).m_bSeparateStart, 0);
                    d.Click(IDOK);
                })
        .Dialog(Gbk(u8"起始时间设置"), [](CDialogDriver& d) {
            // These are the values typed in the settings dialog just before the tick, so the tick
            // must read the fields and seed the teams before it opens this dialog.
            EXPECT_EQ(Text(d, IDC_TIME_MONTH), "2");
            EXPECT_EQ(Text(d, IDC_TIME_DAY), "5");
            // Selects the second team; the dates set below are meant for this row alone.
            d.ClickListCell(IDC_TIME_LIST, 1, 1);
            d.Type(IDC_TIME_MONTH, "4");
            d.Type(IDC_TIME_DAY, "20");
            d.Click(IDC_TIME_SET_CURRENT);
            d.Click(IDOK);
        });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    // The final OK does not seed the teams again, or the second team's 4 and 20 would be back at 2
    // and 5.
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{2, 4, 2}));
    EXPECT_EQ(doc.m_aTeamStartDay, (std::vector<uint32_t>{5, 20, 5}));
}

TEST_F(DrawingSettings, CancelledStartTimesLeaveTheBoxClearButKeepTheDates) {
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Tick(IDC_SET_SEPARATE_START, true);
                    // The box follows the result of the start-time dialog: the cancelled run takes
                    // back the tick that opened it.
                    EXPECT_EQ(Checked(d, IDC_SET_SEPARATE_START), 0);
                    d.Click(IDOK);
                })
        .Dialog(Gbk(u8"起始时间设置"), [](CDialogDriver& d) {
            d.ClickListCell(IDC_TIME_LIST, 2, 0);
            d.Type(IDC_TIME_MONTH, "3");
            // Stores the month in the document straight away, so the Cancel that follows has
            // nothing left to hold back and the third team keeps its 3.
            d.Click(IDC_TIME_SET_CURRENT);
            d.Click(IDCANCEL);
        });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    EXPECT_EQ(doc.m_aTeamStartMonth, (std::vector<uint32_t>{1, 1, 3}));
}

TEST_F(DrawingSettings, NoTeamsGiveEmptyStartArrays) {
    doc.m_aTeams.clear();
    // A leftover entry with no team to belong to. Without it, the empty array expected below would
    // prove nothing, since it could simply never have been touched.
    doc.m_aTeamStartMonth = {4};
    user.Dialog(kTitle, [](CDialogDriver& d) { d.Click(IDOK); });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    EXPECT_TRUE(doc.m_aTeamStartMonth.empty());
    EXPECT_TRUE(doc.m_aTeamStartDay.empty());
}

// The message of a settings file that cannot be saved, for the path as the dialog builds it.
std::string NotSaved(const std::string& folder) {
    // The dialog puts two separators between the folder and the name. The box is matched by its
    // exact text, so the doubled separator has to be repeated here.
    return Gbk(u8"无法保存绘图设置：") + folder + std::string(2, kPathSeparator) + "TracerSet.cfg";
}

// Checks what the script does not state: the caption, the icon and the button. The text is already
// matched by the scripted MessageBox. It expects exactly one box in the whole test, so it does not
// suit a test that shows others.
void ExpectNotSavedBox() {
    ASSERT_EQ(StandInMessageBoxes().size(), 1u);
    EXPECT_EQ(StandInMessageBoxes()[0].caption, Gbk(u8"接续图表计划编制"));
    EXPECT_EQ(StandInMessageBoxes()[0].icon, UINT{MB_ICONEXCLAMATION});
    EXPECT_EQ(StandInMessageBoxes()[0].buttons, UINT{MB_OK});
}

// A failed write is shown, the document still gets the chosen values and the dialog closes;
// the old file stays whole, and the next run starts from it.
TEST_F(DrawingSettings, AFailedWriteIsShownAndTheNextRunStartsFromTheFile) {
    SettingsBytes old;
    old.year = 2010;
    WriteFile(SettingsPath(), old.Bytes());
    // Makes every write fail until the hook is taken out again.
    SetFileWriteFaultHook([](int) { return false; });
    user.Dialog(kTitle,
                [](CDialogDriver& d) {
                    d.Type(IDC_SET_YEAR, "2030");
                    d.Click(IDOK);
                })
        .MessageBox(NotSaved(home.path()), IDOK);
    const intptr_t result = RunSettings(doc);
    // Taken out before the assertion, which leaves the test at once when it fails; the hook would
    // then stay in effect for the tests that follow. This is also why the result is kept in a
    // variable first.
    SetFileWriteFaultHook(nullptr);
    ASSERT_EQ(result, IDOK) << Failure();
    ExpectNotSavedBox();
    EXPECT_EQ(doc.m_nYear, 2030);
    // The old bytes must survive the attempt, so the file cannot have been emptied or partly
    // overwritten before the write failed.
    EXPECT_EQ(Hex(ReadFile(SettingsPath())), Hex(old.Bytes()));
    // No temporary file, and no kept copy of a sound file.
    EXPECT_EQ(FolderNames(home.path()), std::vector<std::string>{"TracerSet.cfg"});

    CScriptedUser next;
    CUserScope scope(&next);
    next.Dialog(kTitle, [](CDialogDriver& d) {
        // The year from the old file and not the 2030 typed before: the chosen value lived on only
        // in the document.
        EXPECT_EQ(Text(d, IDC_SET_YEAR), "2010");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(RunSettings(doc), IDCANCEL) << GbkToUtf8Lossy(next.Failure());
}

TEST_F(DrawingSettings, AnUnwritableFolderIsShown) {
    // None of these folders is there, so the write fails by itself, without the fault hook.
    const std::string folder = home.path() + "/no/such/folder";
    StandInSetHomeFolder(folder);
    user.Dialog(kTitle, [](CDialogDriver& d) { d.Click(IDOK); }).MessageBox(NotSaved(folder), IDOK);
    EXPECT_EQ(RunSettings(doc), IDOK) << Failure();
    ExpectNotSavedBox();
    // The failed save costs only the file: the document still receives the settings.
    EXPECT_EQ(doc.m_nMonthCount, 12);
}

// What is at the settings path and cannot be taken whole is kept before the first
// "开始绘制" replaces it: bytes that can be read are copied, the rest is moved aside. A
// second "开始绘制" (after a range message) and the next run keep no copy of the good file.
TEST_F(DrawingSettings, ADamagedFileIsKeptOnceBeforeItIsReplaced) {
    SettingsBytes foreign;
    foreign.magic = "ChartTracer - Set - 2.0";
    foreign.year = 2020;
    // Cut to its first 60 bytes in a case below, it still holds the whole year, which ends at byte
    // 56. Start-up therefore shows 2021, yet the file counts as damaged because the later fields
    // are gone.
    SettingsBytes sound;
    sound.year = 2021;
    const std::string path = SettingsPath();
    const std::string damaged = path + ".damaged";
    // What becomes of the thing at the settings path. An empty file, and one with extra bytes
    // after a complete set of values, fall under none: they are replaced without a copy.
    enum Kept { none, copied, moved };
    const struct Case {
        const char* what;
        // Called after the home folder has been emptied, so each case builds just what it needs
        // and can rely on nothing else being there.
        std::function<void()> make;
        Kept kept;
        const char* year;  // shown at start-up
        // The usual name, which a case overrides only when that name is already taken.
        std::string keptAs = "TracerSet.cfg.damaged";
    } cases[] = {
        {"another magic", [&] { WriteFile(path, foreign.Bytes()); }, copied, "2006"},
        {"ends early", [&] { WriteFile(path, sound.Bytes().substr(0, 60)); }, copied, "2021"},
        {"an earlier copy is there",
         [&] {
             // Takes the usual name beforehand, so the new copy has to move on to ".1" and both
             // names must be there at the end.
             WriteFile(damaged, "earlier");
             WriteFile(path, foreign.Bytes());
         },
         copied, "2006", "TracerSet.cfg.damaged.1"},
        {"a folder",
         [&] {
             std::filesystem::create_directory(path);
             // Shows at the end that the folder was moved with its contents and not replaced by an
             // empty one.
             WriteFile(path + "/inside", "x");
         },
         moved, "2006"},
#ifndef _WIN32  // a link to a file that fails to read, and modes, are Linux's
        {"a read error", [&] { std::filesystem::create_symlink("/proc/self/mem", path); }, moved,
         "2006"},
        // A privileged user reads whatever the permissions say: the file is then sound.
        {"no permission",
         [&] {
             WriteFile(path, sound.Bytes());
             // Withdrawn only after the file has been written: it is sound, but start-up cannot
             // read it and falls back to the defaults.
             std::filesystem::permissions(path, std::filesystem::perms::owner_write);
         },
         geteuid() == 0 ? none : moved, geteuid() == 0 ? "2021" : "2006"},
#endif
        {"empty", [&] { WriteFile(path, ""); }, none, "2006"},
        {"trailing bytes", [&] { WriteFile(path, sound.Bytes() + "xyz"); }, none, "2021"},
        {"nothing there", [] {}, none, "2006"},
    };
    const std::string range = Gbk(u8"请输入一个介于 1 和 20 之间的数字。");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home.path());
        std::filesystem::create_directory(home.path());
        c.make();
        // Read now because the run replaces the file. For the other cases there are no bytes to
        // compare, and a folder or an unreadable file could not be read here anyway.
        const std::string before = c.kept == copied ? ReadFile(path) : "";
        StandInClearMessageBoxes();
        // The first run meets the damaged file, and the second meets the good one written over it.
        // A copy made by the second run would show up as an extra name in the folder.
        for (int run = 0; run < 2; ++run) {
            CScriptedUser u;
            CUserScope scope(&u);
            if (run == 0) {
                u.Dialog(kTitle,
                         [&](CDialogDriver& d) {
                             EXPECT_EQ(Text(d, IDC_SET_YEAR), c.year);
                             d.Type(IDC_SET_YEAR, "2030");
                             d.Type(IDC_SET_CHAR_HEIGHT, "25");
                             d.Click(IDOK);  // written, but the dialog stays open
                             d.Type(IDC_SET_CHAR_HEIGHT, "4");
                             // The damaged file was dealt with at the first OK. If the dialog
                             // still held it for damaged here, it would keep a copy of its own
                             // good file from a moment ago.
                             d.Click(IDOK);
                         })
                    .MessageBox(range, IDOK)
                    .MessageBox(range, IDOK);
            } else {
                u.Dialog(kTitle, [](CDialogDriver& d) {
                    EXPECT_EQ(Text(d, IDC_SET_YEAR), "2030");
                    d.Click(IDOK);
                });
            }
            ASSERT_EQ(RunSettings(doc), IDOK) << GbkToUtf8Lossy(u.Failure() + u.Pending());
        }
        // The boxes are cleared once for each case and not for each run, so this covers both runs:
        // keeping the damaged file must be silent.
        EXPECT_EQ(StandInMessageBoxes().size(), 2u);  // the range messages alone
        // Sound differs from the defaults only in its year, which is replaced here, so every case
        // ends with the same bytes whatever its file held at the start.
        SettingsBytes now = sound;
        now.year = 2030;
        now.charHeight = 4;
        EXPECT_EQ(Hex(ReadFile(path)), Hex(now.Bytes()));
        std::vector<std::string> names = {"TracerSet.cfg"};
        if (c.kept != none) names.push_back(c.keptAs);
        // Only the case with an earlier copy gets here, where the earlier copy must still stand
        // beside the new one.
        if (c.keptAs != "TracerSet.cfg.damaged") names.push_back("TracerSet.cfg.damaged");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(FolderNames(home.path()), names);
        const std::string kept = home.path() + "/" + c.keptAs;
        if (c.kept == copied) {
            EXPECT_EQ(Hex(ReadFile(kept)), Hex(before));
        } else if (c.kept == moved && std::string(c.what) == "a folder") {
            EXPECT_EQ(ReadFile(kept + "/inside"), "x");
        } else if (c.kept == moved && std::string(c.what) == "a read error") {
            // Looks at the link itself without following it: the link was moved under the new
            // name, and its target was left alone.
            EXPECT_EQ(std::filesystem::read_symlink(kept), "/proc/self/mem");
        } else if (c.kept == moved) {
            // The move kept the file's permissions, so reading has to be allowed again before its
            // bytes can be compared.
            std::filesystem::permissions(kept, std::filesystem::perms::owner_all);
            EXPECT_EQ(Hex(ReadFile(kept)), Hex(sound.Bytes()));
        }
    }
}

// A damaged file removed while the dialog is open leaves nothing to keep: the settings are
// written, and nothing is shown.
TEST_F(DrawingSettings, ADamagedFileGoneBeforeTheWriteLeavesNothingToKeep) {
    WriteFile(SettingsPath(), "not settings");
    user.Dialog(kTitle, [&](CDialogDriver& d) {
        // The steps run when the dialog has already read the file and found it damaged, so OK
        // still sets out to keep something that is no longer there.
        CFile::Remove(SettingsPath());
        d.Click(IDOK);
    });
    ASSERT_EQ(RunSettings(doc), IDOK) << Failure();
    EXPECT_TRUE(StandInMessageBoxes().empty());
    EXPECT_EQ(FolderNames(home.path()), std::vector<std::string>{"TracerSet.cfg"});
    EXPECT_EQ(Hex(ReadFile(SettingsPath())), Hex(SettingsBytes{}.Bytes()));
}

// A damaged file whose copy cannot be written is moved aside whole; the settings that cannot
// be written then are shown, and the next run starts from the defaults.
TEST_F(DrawingSettings, ADamagedFileThatCannotBeCopiedIsMovedAside) {
    SettingsBytes foreign;
    foreign.magic = "another";
    WriteFile(SettingsPath(), foreign.Bytes());
    // Fails the copy of the damaged file as well as the settings themselves. Moving the file aside
    // writes no bytes, so it still works and nothing of the file is lost.
    SetFileWriteFaultHook([](int) { return false; });
    user.Dialog(kTitle, [](CDialogDriver& d) { d.Click(IDOK); })
        .MessageBox(NotSaved(home.path()), IDOK);
    const intptr_t result = RunSettings(doc);
    SetFileWriteFaultHook(nullptr);
    ASSERT_EQ(result, IDOK) << Failure();
    // The settings path itself is empty now, since the old file was moved and the new one could
    // not be written. The next run therefore finds no file and shows the defaults.
    EXPECT_EQ(FolderNames(home.path()), std::vector<std::string>{"TracerSet.cfg.damaged"});
    EXPECT_EQ(Hex(ReadFile(SettingsPath() + ".damaged")), Hex(foreign.Bytes()));

    CScriptedUser next;
    CUserScope scope(&next);
    next.Dialog(kTitle, [](CDialogDriver& d) { d.Click(IDOK); });
    ASSERT_EQ(RunSettings(doc), IDOK) << GbkToUtf8Lossy(next.Failure());
    EXPECT_EQ(Hex(ReadFile(SettingsPath())), Hex(SettingsBytes{}.Bytes()));
    // The good file took the free path, and the damaged one kept earlier is neither removed nor
    // joined by a second copy.
    EXPECT_EQ(FolderNames(home.path()),
              (std::vector<std::string>{"TracerSet.cfg", "TracerSet.cfg.damaged"}));
}

}  // namespace
