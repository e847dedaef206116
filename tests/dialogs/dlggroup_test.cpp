// The team management dialog: the team file's bytes at the first run, serial numbers kept in
// step with the rows, the duplicate-name message and the editor reopened, the question on
// Cancel, damaged team files kept beside the new one, and files that cannot be written.
#include "dialogs/DlgGroup.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "archive/file.h"
#include "command/ChartPlanApp.h"
#include "controls/ListCellEdit.h"
#include "controls/list_columns.h"
#include "dialogs/fixture.h"
#include "files/files_fixture.h"
#include "resources/ResourceIds.h"
#include "toolkit/msgbox.h"

namespace {

const std::string kTitle = Gbk(u8"队别管理");
enum Tool { kAdd, kDelete, kUp, kDown };

// The list is 173 dialog units wide, 2 pixels each: the default columns' widths.
constexpr int kListWidth = 173 * 2;
constexpr int kSerialWidth = kListWidth * 4 / 20;  // 69
constexpr int kNameWidth = kListWidth * 15 / 20;   // 259

// A team file built byte by byte, apart from the module's writer.
class CTeamFileBytes {
public:
    CTeamFileBytes& Column(int32_t format, int32_t width, const std::string& title) {
        Int(format).Int(width).Str(title);
        return *this;
    }
    CTeamFileBytes& EndColumns(int32_t rows) { return Int(-1).Int(rows); }
    CTeamFileBytes& Row(const std::string& serial, const std::string& name, int32_t data = 0) {
        return Str(serial).Str(name).Int(data);
    }
    // A row of a file without columns: its item data alone.
    CTeamFileBytes& BareRow(int32_t data) { return Int(data); }
    // The default columns, then the rows given as (serial, name).
    static CTeamFileBytes Teams(const std::vector<std::pair<std::string, std::string>>& rows) {
        CTeamFileBytes b;
        b.Column(2, kSerialWidth, Gbk(u8"序号")).Column(2, kNameWidth, Gbk(u8"队组名称"));
        b.EndColumns(static_cast<int32_t>(rows.size()));
        for (const auto& [serial, name] : rows) b.Row(serial, name);
        return b;
    }
    // The magic, the checksum (the sum of every other byte), then the records.
    std::string File(const std::string& magic = "ListCtrl - StoreObject - ChartTracer") const {
        const std::string head = ::Str(magic);
        return FixChecksum(head + I32(0) + m_body, head.size());
    }

private:
    CTeamFileBytes& Str(const std::string& s) {
        m_body += ::Str(s);
        return *this;
    }
    CTeamFileBytes& Int(int32_t v) {
        m_body += I32(v);
        return *this;
    }
    std::string m_body;
};

const std::string kA = Gbk(u8"综掘一队"), kB = Gbk(u8"综掘二队"), kC = Gbk(u8"炮掘三队");

// Three teams numbered as given.
std::string ThreeTeams(const char* s0 = "1", const char* s1 = "2", const char* s2 = "3") {
    return CTeamFileBytes::Teams({{s0, kA}, {s1, kB}, {s2, kC}}).File();
}

class TeamDialog : public DialogTest {
protected:
    using Steps = std::function<void(CDialogDriver&, CDlgGroup&)>;
    ~TeamDialog() override {
        SetFileWriteFaultHook(nullptr);
        SetFileSyncHook(nullptr);
        for (const std::string& p : {TeamPath(), DamagedPath()}) chmod(p.c_str(), 0644);
    }

    std::string TeamPath() const { return home.path() + kPathSeparator + "TracerGroup.dat"; }
    std::string DamagedPath() const { return TeamPath() + ".damaged"; }
    // The message of a save that wrote nothing, with the path as the dialog builds it.
    std::string SaveFailed() const {
        return Gbk(u8"无法保存队组文件：") + home.path() + std::string(2, kPathSeparator) +
               "TracerGroup.dat";
    }

    // Runs the dialog with the steps, then the message boxes given (answered in order, each
    // expected during the steps); checks that the script was met; returns the result.
    intptr_t Run(const Steps& steps, const std::vector<std::pair<std::string, int>>& boxes = {}) {
        CDlgGroup dlg;
        user.Dialog(kTitle, [&](CDialogDriver& d) { steps(d, dlg); });
        for (const auto& [text, answer] : boxes) user.MessageBox(text, answer);
        const intptr_t result = dlg.DoModal();
        EXPECT_TRUE(user.Done()) << Failure();
        EXPECT_EQ(user.Failure(), "") << Failure();
        m_strLastPath = dlg.m_strPath;
        return result;
    }

    static void Press(CDialogDriver& d, CDlgGroup& dlg, Tool tool) {
        d.ClickAt(&dlg.m_bar, dlg.m_bar.GetButtonRect(tool).CenterPoint());
    }
    // A click on the cell opens its editor with the cell's text selected; the text typed
    // over it (an empty one deletes it) is ended with Enter.
    static void Enter(CDialogDriver& d, int row, int column, const std::string& text) {
        d.ClickListCell(IDC_GROUP_LIST, row, column);
        if (text.empty()) d.PressKey(VK_DELETE);
        d.TypeChars(text);
        d.PressKey(VK_RETURN);
    }
    // "serial name|serial name|..."
    static std::string Rows(CGridListCtrl& list) {
        std::string s;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            if (i) s += "|";
            s += list.GetItemText(i, 0) + " " + list.GetItemText(i, 1);
        }
        return s;
    }

    std::string m_strLastPath;
};

// The template's controls at their places (dialog units), and the caption bar made from
// the owner-drawn button with its text.
TEST_F(TeamDialog, TheLayoutAndTheCaptionBar) {
    const CDlgTemplate* t = ModuleResources().FindDialog(IDD_DLG_GROUP);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, kTitle);
    EXPECT_EQ(CRect(t->x, t->y, t->cx, t->cy), CRect(0, 0, 187, 155));
    EXPECT_EQ(t->fontName, Gbk(u8"宋体"));
    EXPECT_EQ(t->pointSize, 10);
    struct Item {
        UINT id;
        std::string text;
        CRect place;  // x, y, width, height
        DWORD style;  // bits that must be set
    } items[] = {
        {IDC_GROUP_BAR, Gbk(u8"组别管理"), CRect(7, 7, 173, 13), BS_OWNERDRAW},
        {IDC_GROUP_LIST, "", CRect(7, 21, 173, 104),
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
        {IDOK, Gbk(u8"保存"), CRect(26, 134, 50, 14), BS_DEFPUSHBUTTON},
        {IDCANCEL, Gbk(u8"取消"), CRect(101, 134, 50, 14), BS_PUSHBUTTON},
    };
    ASSERT_EQ(t->items.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].id);
        const CDlgItemTemplate& item = t->items[i];
        EXPECT_EQ(item.id, items[i].id);
        EXPECT_EQ(item.text, items[i].text);
        EXPECT_EQ(CRect(item.x, item.y, item.cx, item.cy), items[i].place);
        EXPECT_EQ(item.style & items[i].style, items[i].style);
    }
    Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        EXPECT_EQ(dlg.m_bar.GetWindowTextString(), Gbk(u8"组别管理"));
        d.Click(Gbk(u8"取消"));
    });
}

TEST_F(TeamDialog, FirstRunWithoutAFileWritesThreeNumberedTeams) {
    const std::string names[] = {kA, kB, kC};
    const intptr_t result = Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        EXPECT_EQ(ListColumns(dlg.m_list), Gbk(u8"序号") + "/2/69 " + Gbk(u8"队组名称") + "/2/259");
        EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
        for (int row = 0; row < 3; ++row) {
            dlg.m_list.SetModified(0);
            Press(d, dlg, kAdd);
            EXPECT_EQ(dlg.m_list.GetItemText(row, 0), std::to_string(row + 1));
            EXPECT_EQ(dlg.m_list.IsModified(), 0);  // neither adding nor numbering sets it
            Enter(d, row, 1, names[row]);
        }
        EXPECT_EQ(Rows(dlg.m_list), "1 " + kA + "|2 " + kB + "|3 " + kC);
        d.Click(Gbk(u8"保存"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_strLastPath, home.path() + std::string(2, kPathSeparator) + "TracerGroup.dat");
    EXPECT_EQ(Hex(ReadFile(TeamPath())),
              Hex(CTeamFileBytes::Teams({{"1", kA}, {"2", kB}, {"3", kC}}).File()));
    EXPECT_TRUE(StandInMessageBoxes().empty());
}

TEST_F(TeamDialog, AFileLoadsWithItsOwnColumnsAndStartsUnmodified) {
    const std::string file = CTeamFileBytes()
                                 .Column(0, 50, "No")
                                 .Column(1, 120, "Name")
                                 .EndColumns(1)
                                 .Row("1", kA, 7)
                                 .File();
    WriteFile(TeamPath(), file);
    const intptr_t result = Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        EXPECT_EQ(ListColumns(dlg.m_list), "No/0/50 Name/1/120");
        EXPECT_EQ(Rows(dlg.m_list), "1 " + kA);
        EXPECT_EQ(dlg.m_list.IsModified(), 0);
        d.Click(Gbk(u8"保存"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(file));  // item data and columns kept
    EXPECT_FALSE(CFile::Exists(DamagedPath()));
}

// Rows without any column: the list paints them (nothing to draw) and a save writes them back.
TEST_F(TeamDialog, RowsWithoutColumnsPaintAndSaveBack) {
    const std::string file = CTeamFileBytes().EndColumns(2).BareRow(0).BareRow(5).File();
    WriteFile(TeamPath(), file);
    const intptr_t result = Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        EXPECT_EQ(ListColumns(dlg.m_list), "");
        EXPECT_EQ(dlg.m_list.GetItemCount(), 2);
        dlg.m_list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
        dlg.m_list.Invalidate();
        dlg.m_list.UpdateWindow();
        d.Click(Gbk(u8"保存"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(file));
}

// The three teams of the file, numbered as it says, then one tool of the caption bar on the
// selected row: the numbers afterwards, and whether the list counts as modified.
TEST_F(TeamDialog, SerialNumbersFollowTheRows) {
    const std::string yes = Gbk(u8"确定要删除吗？");
    struct Case {
        const char* what;
        std::string file;
        int select;
        Tool tool;
        std::string rows;
        int modified;
    } cases[] = {
        {"delete the second", ThreeTeams(), 1, kDelete, "1 " + kA + "|2 " + kC, 1},
        {"delete the first", ThreeTeams("7", "8", "9"), 0, kDelete, "1 " + kB + "|2 " + kC, 1},
        // No renumbering after the last row: the others keep what they had.
        {"delete the last", ThreeTeams("7", "8", "9"), 2, kDelete, "7 " + kA + "|8 " + kB, 1},
        {"move the third up", ThreeTeams(), 2, kUp, "1 " + kA + "|2 " + kC + "|3 " + kB, 1},
        {"move the first down", ThreeTeams(), 0, kDown, "1 " + kB + "|2 " + kA + "|3 " + kC, 1},
        {"add renumbers every row", ThreeTeams("7", "8", "9"), -1, kAdd,
         "1 " + kA + "|2 " + kB + "|3 " + kC + "|4 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(TeamPath(), c.file);
        CScriptedUser u;
        CUserScope scope(&u);
        CDlgGroup dlg;
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            if (c.select >= 0) dlg.m_list.SelectRow(c.select);
            Press(d, dlg, c.tool);
            EXPECT_EQ(Rows(dlg.m_list), c.rows);
            EXPECT_EQ(dlg.m_list.IsModified(), c.modified);
            dlg.m_list.SetModified(0);
            d.Click(Gbk(u8"取消"));
        });
        if (c.tool == kDelete) u.MessageBox(yes, IDYES);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Failure() + u.Pending());
    }
}

TEST_F(TeamDialog, ASerialEditedByHandIsOverwrittenByTheNextRenumbering) {
    WriteFile(TeamPath(), ThreeTeams());
    Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        Enter(d, 1, 0, "x");
        EXPECT_EQ(dlg.m_list.GetItemText(1, 0), "x");
        dlg.m_list.SelectRow(2);
        Press(d, dlg, kUp);
        EXPECT_EQ(Rows(dlg.m_list), "1 " + kA + "|2 " + kC + "|3 " + kB);
        d.Click(Gbk(u8"保存"));
    });
}

TEST_F(TeamDialog, ADuplicateNameIsRefusedWithTheEditorReopenedEmpty) {
    WriteFile(TeamPath(), ThreeTeams());
    const std::string taken = Gbk(u8"名称已经存在");
    Run(
        [&](CDialogDriver& d, CDlgGroup& dlg) {
            CGridListCtrl& list = dlg.m_list;
            Enter(d, 1, 1, kA);
            ASSERT_NE(list.GetCellEdit(), nullptr);
            EXPECT_EQ(list.GetEditRow(), 1);
            EXPECT_EQ(list.GetEditColumn(), 1);
            EXPECT_EQ(list.GetCellEdit()->GetWindowTextString(), "");
            EXPECT_EQ(CWnd::GetFocus(), list.GetCellEdit());
            d.PressKey(VK_ESCAPE);  // the duplicate stays
            EXPECT_EQ(list.GetCellEdit(), nullptr);
            EXPECT_EQ(Rows(list), "1 " + kA + "|2 " + kA + "|3 " + kC);
            // Another duplicate, this time replaced by a name of its own.
            Enter(d, 2, 1, kA);
            ASSERT_NE(list.GetCellEdit(), nullptr);
            d.TypeChars("D");
            d.PressKey(VK_RETURN);
            EXPECT_EQ(list.GetCellEdit(), nullptr);
            EXPECT_EQ(Rows(list), "1 " + kA + "|2 " + kA + "|3 D");
            // Names are checked in column 1 only.
            Enter(d, 0, 0, kA);
            EXPECT_EQ(list.GetCellEdit(), nullptr);
            d.Click(Gbk(u8"保存"));
        },
        {{taken, IDOK}, {taken, IDOK}});
    ASSERT_EQ(StandInMessageBoxes().size(), 2u);
    for (const CMessageBoxInfo& box : StandInMessageBoxes()) {
        EXPECT_EQ(box.caption, Gbk(u8"重复"));
        EXPECT_EQ(box.icon, UINT{MB_ICONEXCLAMATION});
        EXPECT_EQ(box.buttons, UINT{MB_OK});
    }
    EXPECT_EQ(Hex(ReadFile(TeamPath())),
              Hex(CTeamFileBytes::Teams({{kA, kA}, {"2", kA}, {"3", "D"}}).File()));
}

TEST_F(TeamDialog, EmptyNamesNeverCountAsDuplicates) {
    WriteFile(TeamPath(), CTeamFileBytes::Teams({{"1", kA}, {"2", ""}, {"3", kB}}).File());
    Run([&](CDialogDriver& d, CDlgGroup& dlg) {
        Enter(d, 0, 1, "");  // the name cleared: a change to an empty text
        Press(d, dlg, kAdd);
        Press(d, dlg, kAdd);
        Enter(d, 2, 1, "");
        EXPECT_EQ(dlg.m_list.GetCellEdit(), nullptr);
        EXPECT_EQ(Rows(dlg.m_list), "1 |2 |3 |4 |5 ");
        d.Click(Gbk(u8"保存"));
    });
    EXPECT_TRUE(StandInMessageBoxes().empty());
}

// Cancel, by its button or Esc: the question only after a change, what each answer writes,
// and Cancel to the question keeps the dialog open.
TEST_F(TeamDialog, CancelAsksOnlyAfterAChange) {
    const std::string question = Gbk(u8"是否保存当前信息？");
    enum Edit { kNone, kAddOnly, kRename };
    struct Case {
        const char* what;
        Edit edit;
        bool esc;
        std::vector<int> answers;
        bool written;
    } cases[] = {
        {"no change", kNone, false, {}, false},
        {"an empty row added", kAddOnly, false, {}, false},
        {"renamed, Yes", kRename, false, {IDYES}, true},
        {"renamed, No", kRename, false, {IDNO}, false},
        {"renamed, Cancel, then No", kRename, false, {IDCANCEL, IDNO}, false},
        {"renamed, Esc, Yes", kRename, true, {IDYES}, true},
    };
    const std::string original = ThreeTeams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(TeamPath(), original);
        StandInClearMessageBoxes();
        CScriptedUser u;
        CUserScope scope(&u);
        CDlgGroup dlg;
        bool openAfterCancel = false;
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            if (c.edit == kAddOnly) Press(d, dlg, kAdd);
            if (c.edit == kRename) Enter(d, 1, 1, "X");
            for (size_t i = 0; i < std::max<size_t>(c.answers.size(), 1); ++i) {
                if (c.esc) {
                    d.PressKey(VK_ESCAPE);  // in the list, which the ended edit left focused
                } else {
                    d.Click(Gbk(u8"取消"));
                }
                if (i == 0 && c.answers.size() > 1) openAfterCancel = dlg.StandInIsRunning();
            }
        });
        for (int answer : c.answers) u.MessageBox(question, answer);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Failure() + u.Pending());
        EXPECT_EQ(openAfterCancel, c.answers.size() > 1);
        ASSERT_EQ(StandInMessageBoxes().size(), c.answers.size());
        for (const CMessageBoxInfo& box : StandInMessageBoxes()) {
            EXPECT_EQ(box.caption, Gbk(u8"取消"));
            EXPECT_EQ(box.icon, UINT{MB_ICONQUESTION});
            EXPECT_EQ(box.buttons, UINT{MB_YESNOCANCEL});
            EXPECT_EQ(box.defaultButton, IDNO);
        }
        const std::string renamed =
            CTeamFileBytes::Teams({{"1", kA}, {"2", "X"}, {"3", kC}}).File();
        EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(c.written ? renamed : original));
    }
}

// A name typed into a still-open editor and the dialog left by the close box, "取消" or
// "保存": the edit ends first with the editor's text. A new name is kept (and asked about
// or saved); a duplicate is refused while the dialog is still open, which stays so with the
// editor open again.
TEST_F(TeamDialog, AnOpenEditEndsBeforeTheDialogDoes) {
    enum Way { kClose, kCancel, kSave };
    const std::string question = Gbk(u8"是否保存当前信息？");
    const std::string taken = Gbk(u8"名称已经存在");
    const std::string renamed = CTeamFileBytes::Teams({{"1", kA}, {"2", "X"}, {"3", kC}}).File();
    struct Case {
        const char* what;
        Way way;
        std::string typed;
        std::vector<std::pair<std::string, int>> boxes;
        intptr_t result;
        bool written;
    } cases[] = {
        {"close box, a new name", kClose, "X", {{question, IDYES}}, IDCANCEL, true},
        {"cancel, a new name", kCancel, "X", {{question, IDYES}}, IDCANCEL, true},
        {"save, a new name", kSave, "X", {}, IDOK, true},
        {"close box, a duplicate", kClose, kA, {{taken, IDOK}, {question, IDNO}}, IDCANCEL, false},
        {"cancel, a duplicate", kCancel, kA, {{taken, IDOK}, {question, IDNO}}, IDCANCEL, false},
        {"save, a duplicate", kSave, kA, {{taken, IDOK}, {question, IDNO}}, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(TeamPath(), ThreeTeams());
        StandInClearMessageBoxes();
        const bool duplicate = c.typed == kA;
        const intptr_t result = Run(
            [&](CDialogDriver& d, CDlgGroup& dlg) {
                d.ClickListCell(IDC_GROUP_LIST, 1, 1);
                d.TypeChars(c.typed);
                ASSERT_NE(dlg.m_list.GetCellEdit(), nullptr);
                if (c.way == kClose) d.Close();
                if (c.way == kCancel) d.Click(Gbk(u8"取消"));
                if (c.way == kSave) d.Click(Gbk(u8"保存"));
                if (!duplicate) return;
                // Refused while open: the editor is there again, empty, on the same cell.
                EXPECT_TRUE(dlg.StandInIsRunning() && !dlg.StandInHasEnded());
                ASSERT_NE(dlg.m_list.GetCellEdit(), nullptr);
                EXPECT_EQ(dlg.m_list.GetEditRow(), 1);
                EXPECT_EQ(dlg.m_list.GetCellEdit()->GetWindowTextString(), "");
                EXPECT_EQ(Rows(dlg.m_list), "1 " + kA + "|2 " + kA + "|3 " + kC);
                d.PressKey(VK_ESCAPE);
                d.Click(Gbk(u8"取消"));
            },
            c.boxes);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(c.written ? renamed : ThreeTeams()));
        EXPECT_EQ(StandInMessageBoxes().size(), c.boxes.size());
    }
}

// Each damaged team file saved over is kept under a name of its own: .damaged, then
// .damaged.1, .damaged.2; earlier copies stay as they were.
TEST_F(TeamDialog, EveryDamagedFileSavedOverIsKeptUnderANameOfItsOwn) {
    const std::string saved = CTeamFileBytes::Teams({{"1", kB}}).File();
    const auto suffix = [](int k) { return k ? std::string(".") += std::to_string(k) : ""; };
    std::vector<std::string> damaged;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        damaged.push_back(CTeamFileBytes::Teams({{"1", std::string(kA) += suffix(i)}}).File("x"));
        WriteFile(TeamPath(), damaged.back());
        std::string copy;
        Run([&](CDialogDriver& d, CDlgGroup& dlg) {
            Press(d, dlg, kAdd);
            Enter(d, 0, 1, kB);
            d.Click(Gbk(u8"保存"));
            copy = dlg.m_strDamagedCopy;
        });
        EXPECT_EQ(copy, home.path() + std::string(2, kPathSeparator) + "TracerGroup.dat.damaged" +
                            suffix(i));
        EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(saved));
        for (int k = 0; k <= i; ++k)
            EXPECT_EQ(Hex(ReadFile(DamagedPath() + suffix(k))),
                      Hex(damaged[static_cast<size_t>(k)]));
        EXPECT_FALSE(CFile::Exists(DamagedPath() + suffix(i + 1)));
    }
}

// A team file that exists but cannot be loaded: the dialog starts as without one, and a
// save keeps the file's bytes beside the new one.
TEST_F(TeamDialog, ADamagedFileIsKeptBesideTheSavedOne) {
    std::string badSum = ThreeTeams();
    badSum[37] ^= 1;
    // A sound checksum over a row count that runs past the end of the file.
    const std::string malformed =
        CTeamFileBytes().Column(2, 40, "A").EndColumns(5).Row("1", "x").File();
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another magic",
         CTeamFileBytes::Teams({{"1", kA}}).File("GridCtrl - StoreObject - ChartTracer")},
        {"a failed checksum", badSum},
        {"malformed inside", malformed},
        {"empty", ""},
    };
    const std::string saved = CTeamFileBytes::Teams({{"1", kB}}).File();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(DamagedPath().c_str());
        WriteFile(TeamPath(), c.bytes);
        CScriptedUser u;
        CUserScope scope(&u);
        CDlgGroup dlg;
        u.Dialog(kTitle, [&](CDialogDriver& d) {
            EXPECT_EQ(ListColumns(dlg.m_list),
                      Gbk(u8"序号") + "/2/69 " + Gbk(u8"队组名称") + "/2/259");
            EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
            EXPECT_EQ(dlg.m_list.IsModified(), 0);
            Press(d, dlg, kAdd);
            Enter(d, 0, 1, kB);
            d.Click(Gbk(u8"保存"));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Failure() + u.Pending());
        EXPECT_EQ(Hex(ReadFile(DamagedPath())), Hex(c.bytes));
        EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(saved));
    }
}

TEST_F(TeamDialog, ADamagedFileStaysWhenNothingIsSaved) {
    const std::string damaged = CTeamFileBytes::Teams({{"1", kA}}).File("other");
    WriteFile(TeamPath(), damaged);
    Run(
        [&](CDialogDriver& d, CDlgGroup& dlg) {
            Press(d, dlg, kAdd);
            Enter(d, 0, 1, kB);
            d.Click(Gbk(u8"取消"));
        },
        {{Gbk(u8"是否保存当前信息？"), IDNO}});
    EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(damaged));
    EXPECT_FALSE(CFile::Exists(DamagedPath()));
}

// When the damaged file's copy cannot be made, the damaged file is not replaced: "保存"
// writes nothing, says so and leaves the dialog open; "取消" then leaves the file alone.
TEST_F(TeamDialog, ADamagedFileWhoseCopyFailsIsNotOverwritten) {
    const std::string damaged = CTeamFileBytes::Teams({{"1", kA}}).File("other");
    struct Case {
        const char* what;
        std::function<void()> fault;
    } cases[] = {
        // Only the copy's write or sync fails: the team file itself could be written.
        {"the copy's write fails",
         [] { SetFileWriteFaultHook([n = 0](int) mutable { return ++n > 1; }); }},
        {"the copy's sync fails",
         [] {
             SetFileSyncHook(
                 [n = 0](FileSyncKind k) mutable { return k != FileSyncKind::file || ++n > 1; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(DamagedPath().c_str());
        WriteFile(TeamPath(), damaged);
        bool openAfterSave = false;
        EXPECT_EQ(Run(
                      [&](CDialogDriver& d, CDlgGroup& dlg) {
                          Press(d, dlg, kAdd);
                          Enter(d, 0, 1, kB);
                          c.fault();
                          d.Click(Gbk(u8"保存"));
                          SetFileWriteFaultHook(nullptr);
                          SetFileSyncHook(nullptr);
                          openAfterSave = dlg.StandInIsRunning() && !dlg.StandInHasEnded();
                          EXPECT_EQ(dlg.m_strDamagedCopy, "");
                          d.Click(Gbk(u8"取消"));
                      },
                      {{SaveFailed(), IDOK}, {Gbk(u8"是否保存当前信息？"), IDNO}}),
                  IDCANCEL);
        EXPECT_TRUE(openAfterSave);
        EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(damaged));
        EXPECT_FALSE(CFile::Exists(DamagedPath()));
    }
}

// A save that writes nothing shows "无法保存队组文件：" with the path and keeps the dialog
// open, by "保存" and by Yes to the question of "取消"; once the fault is gone, the next
// save writes what was typed.
TEST_F(TeamDialog, ASaveThatWritesNothingSaysSoAndStaysOpen) {
    const std::string away = home.path() + ".away";
    struct Case {
        const char* what;
        std::function<void()> fault, undo;
    } cases[] = {
        // The move over the old file is refused.
        {"a read-only team file", [&] { chmod(TeamPath().c_str(), 0444); },
         [&] { chmod(TeamPath().c_str(), 0644); }},
        // Nothing can be made there, whoever the user is.
        {"a home that is gone", [&] { std::rename(home.path().c_str(), away.c_str()); },
         [&] { std::rename(away.c_str(), home.path().c_str()); }},
        {"every write fails", [] { SetFileWriteFaultHook([](int) { return false; }); },
         [] { SetFileWriteFaultHook(nullptr); }},
        {"the sync fails",
         [] { SetFileSyncHook([](FileSyncKind k) { return k != FileSyncKind::file; }); },
         [] { SetFileSyncHook(nullptr); }},
    };
    const std::string saved =
        CTeamFileBytes::Teams({{"1", kA}, {"2", kB}, {"3", kC}, {"4", "X"}}).File();
    const std::string question = Gbk(u8"是否保存当前信息？");
    for (const bool byCancel : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byCancel ? ", by Cancel and Yes" : ", by Save"));
            chmod(TeamPath().c_str(), 0644);
            WriteFile(TeamPath(), ThreeTeams());
            StandInClearMessageBoxes();
            std::string between;
            bool open = false;
            std::vector<std::pair<std::string, int>> boxes;
            if (byCancel) boxes.push_back({question, IDYES});
            boxes.push_back({SaveFailed(), IDOK});
            if (byCancel) boxes.push_back({question, IDYES});
            const intptr_t result = Run(
                [&](CDialogDriver& d, CDlgGroup& dlg) {
                    Press(d, dlg, kAdd);
                    Enter(d, 3, 1, "X");
                    c.fault();
                    d.Click(Gbk(byCancel ? u8"取消" : u8"保存"));
                    c.undo();
                    open = dlg.StandInIsRunning() && !dlg.StandInHasEnded();
                    EXPECT_FALSE(dlg.m_bSaved);
                    EXPECT_TRUE(dlg.m_bSaveFailed);
                    between = ReadFile(TeamPath());
                    d.Click(Gbk(byCancel ? u8"取消" : u8"保存"));
                    EXPECT_TRUE(dlg.m_bSaved);
                },
                boxes);
            EXPECT_TRUE(open);
            EXPECT_EQ(Hex(between), Hex(ThreeTeams()));
            EXPECT_EQ(result, byCancel ? IDCANCEL : IDOK);
            EXPECT_EQ(Hex(ReadFile(TeamPath())), Hex(saved));
            const std::vector<CMessageBoxInfo>& shown = StandInMessageBoxes();
            ASSERT_EQ(shown.size(), boxes.size());
            const CMessageBoxInfo& box = shown[byCancel ? 1 : 0];
            EXPECT_EQ(box.caption, Gbk(u8"接续图表计划编制"));
            EXPECT_EQ(box.icon, UINT{MB_ICONEXCLAMATION});
            EXPECT_EQ(box.buttons, UINT{MB_OK});
        }
    }
}

// A duplicate typed and left by pressing a tool of the caption bar: the editor opens again
// and the tool does nothing, so that the next name typed lands on the row it was meant for.
TEST_F(TeamDialog, ADuplicateLeftByACaptionBarToolKeepsTheRowsStill) {
    WriteFile(TeamPath(), ThreeTeams());
    Run(
        [&](CDialogDriver& d, CDlgGroup& dlg) {
            CGridListCtrl& list = dlg.m_list;
            d.ClickListCell(IDC_GROUP_LIST, 1, 1);
            d.TypeChars(kA);
            Press(d, dlg, kDown);
            ASSERT_NE(list.GetCellEdit(), nullptr);
            EXPECT_EQ(list.GetEditRow(), 1);
            EXPECT_EQ(Rows(list), "1 " + kA + "|2 " + kA + "|3 " + kC);
            d.TypeChars("X");
            d.PressKey(VK_RETURN);
            EXPECT_EQ(Rows(list), "1 " + kA + "|2 X|3 " + kC);
            Press(d, dlg, kDown);  // now it acts
            EXPECT_EQ(Rows(list), "1 " + kA + "|2 " + kC + "|3 X");
            d.Click(Gbk(u8"保存"));
        },
        {{Gbk(u8"名称已经存在"), IDOK}});
}

}  // namespace
