// Fixture of the plan editor tests.
#include "dialogs/dlginfoplan_fixture.h"

#include <fstream>
#include <iterator>

#include "command/ChartPlanApp.h"
#include "controls/grid/GridCellActiveCheck.h"
#include "plan/ListContentFile.h"

// Runs before each test: a home folder for the program, no recorded message boxes, two teams and
// four roadways. Tests count on these numbers, such as the quantity 250 of kA, so changing one
// changes expected durations and totals elsewhere.
PlanEditorTest::PlanEditorTest() {
    EXPECT_EQ(AfxGetApp(), &theApp);
    StandInSetHomeFolder(home.path());
    StandInClearMessageBoxes();
    WriteTeamFile({kTeam1, kTeam2});
    roadwayPath = Path("roads.lui");
    WriteRoadwayFile(roadwayPath, {{"1", kA, "250", Gbk(u8"煤"), "3"},
                                   {"2", kB, "205", Gbk(u8"岩"), "-2"},
                                   {"3", kC, "120", Gbk(u8"半煤岩"), "0"},
                                   {"4", kD, "60", Gbk(u8"岩"), "5"}});
}

PlanEditorTest::~PlanEditorTest() { StandInClearMessageBoxes(); }

// The ASSERT needs a function returning void and leaves just this helper when it fails; the caller
// goes on.
void PlanEditorTest::WriteTeamFile(const std::vector<std::string>& names) const {
    CListContent c;
    c.aColumns = {{0, 40, Gbk(u8"序号")}, {0, 100, Gbk(u8"队组名称")}};
    for (size_t i = 0; i < names.size(); ++i)
        c.aRows.push_back({{std::to_string(i + 1), names[i]}, 0});
    ASSERT_TRUE(WriteListContentFile(TeamFilePath(), c));
}

void PlanEditorTest::WriteRoadwayFile(const std::string& path,
                                      const std::vector<Roadway>& rows) const {
    CListContent c;
    c.aColumns = {{0, 40, Gbk(u8"序号")},
                  {0, 100, Gbk(u8"巷道名称")},
                  {0, 60, Gbk(u8"工程量")},
                  {0, 60, Gbk(u8"岩性")},
                  {0, 60, Gbk(u8"坡度")}};
    size_t columns = 0;
    for (const Roadway& r : rows) columns = std::max(columns, r.size());
    // The columns are cut to the longest row but to no fewer than two: rows of two fields give two
    // columns, rows of five keep all five. Without rows the five headings stay.
    if (!rows.empty()) c.aColumns.resize(std::max<size_t>(columns, 2));
    for (const Roadway& r : rows) c.aRows.push_back({r, 0});
    ASSERT_TRUE(WriteListContentFile(path, c));
}

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string PlanEditorTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Queues the dialog and its steps and returns the script, so that callers can chain the answers.
// Nothing runs until RunEditor. The steps are copied into the handler because it is called after
// this function has returned.
CScriptedUser& PlanEditorTest::Editor(const Steps& steps, bool bLoadRoadways) {
    user.Dialog(kTitle, [steps, bLoadRoadways](CDialogDriver& d) {
        auto& dlg = static_cast<CDlgInfoPlan&>(d.Dialog());
        if (bLoadRoadways) {
            d.Click(IDC_PLAN_NEW);
            d.Click(IDC_PLAN_LOAD_ROADWAYS);
        }
        steps(d, dlg);
        Leave(d, dlg);
    });
    // Queued before anything the caller chains, so it answers the load click made ahead of the
    // steps.
    if (bLoadRoadways) user.OpenFile(roadwayPath);
    return user;
}

// Each call uses a new dialog, while the document and the scripted user belong to the fixture and
// carry over. An answer left unused fails the test, just as an unexpected dialog does.
intptr_t PlanEditorTest::RunEditor() {
    CDlgInfoPlan dlg;
    dlg.m_pDoc = &doc;
    const intptr_t result = dlg.DoModal();
    EXPECT_TRUE(user.Done()) << Failure();
    EXPECT_EQ(user.Failure(), "");
    return result;
}

void PlanEditorTest::Leave(CDialogDriver& d, CDlgInfoPlan& dlg) {
    if (d.Dialog().StandInHasEnded()) return;
    // With the flag cleared, Cancel closes the editor without the save question, for which no
    // answer is queued.
    dlg.m_grid.SetModified(FALSE);
    d.Click(IDCANCEL);
}

void PlanEditorTest::Bar(CDialogDriver& d, CDlgInfoPlan& dlg, int nButton) {
    d.ClickAt(&dlg.m_titleBar, dlg.m_titleBar.GetButtonRect(nButton).CenterPoint());
}

// Row 0 is the header, so the first row added to a new plan gets index 1.
int PlanEditorTest::AppendRow(CDialogDriver& d, CDlgInfoPlan& dlg) {
    CGridDriver g(d, IDC_PLAN_GRID);
    if (dlg.m_grid.GetRowCount() > 1) g.ClickOutside();
    Bar(d, dlg, 0);
    return dlg.m_grid.GetRowCount() - 1;
}

// An empty argument leaves its cell untouched. The name is picked before the advance is typed, and
// picking it fills in the roadway's own values.
int PlanEditorTest::AddWork(CDialogDriver& d, CDlgInfoPlan& dlg, const std::string& team,
                            const std::string& name, const std::string& advance) {
    const int row = AppendRow(d, dlg);
    CGridDriver g(d, IDC_PLAN_GRID);
    if (!team.empty()) g.PickChoice(row, kColTeam, team);
    if (!name.empty()) g.PickChoice(row, kColName, name);
    if (!advance.empty()) g.EditCell(row, kColAdvance, advance);
    return row;
}

std::vector<std::string> PlanEditorTest::Column(const CDlgInfoPlan& dlg, int nCol) {
    std::vector<std::string> texts;
    for (int r = 1; r < dlg.m_grid.GetRowCount(); ++r)
        texts.push_back(dlg.m_grid.GetItemText(r, nCol));
    return texts;
}

std::vector<std::string> PlanEditorTest::Choices(const CDlgInfoPlan& dlg, int nRow, int nCol) {
    const auto* combo = dynamic_cast<const CGridCellCombo*>(dlg.m_grid.GetCell(nRow, nCol));
    // A cell of another kind gives a marker text, so a comparison fails with a readable message
    // instead of a null access.
    return combo ? combo->GetOptions() : std::vector<std::string>{"(not a combo cell)"};
}

bool PlanEditorTest::Ticked(const CDlgInfoPlan& dlg, int nRow) {
    const auto* box =
        dynamic_cast<const CGridCellActiveCheck*>(dlg.m_grid.GetCell(nRow, kColSegment));
    return box && box->GetCheck();
}

bool PlanEditorTest::Active(const CDlgInfoPlan& dlg, int nRow) {
    const auto* box =
        dynamic_cast<const CGridCellActiveCheck*>(dlg.m_grid.GetCell(nRow, kColSegment));
    // The flag and the drawn state must agree. A cell that is no check box counts as not active.
    return box && box->GetActive() && !box->IsDrawnInactive();
}

bool PlanEditorTest::ReadOnly(const CDlgInfoPlan& dlg, int nRow, int nCol) {
    return (dlg.m_grid.GetItemState(nRow, nCol) & GVIS_READONLY) != 0;
}

bool PlanEditorTest::Enabled(CDialogDriver& d, UINT id) {
    return d.Control(id)->IsWindowEnabled() != FALSE;
}

std::vector<std::string> PlanEditorTest::Totals(CDlgInfoPlan& dlg) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.m_listTotals.GetItemCount(); ++i)
        out.push_back(dlg.m_listTotals.GetItemText(i, 0) + "=" +
                      dlg.m_listTotals.GetItemText(i, 1));
    return out;
}

// The title takes one length byte and 36 characters, so the zero after it lies at bytes 37 to 40,
// where Bytes puts the sum.
PlanBytes::PlanBytes() { Str("GridCtrl - StoreObject - ChartTracer").Int(0); }

PlanBytes& PlanBytes::Int(int32_t v) {
    // Lowest byte first: 10 becomes 0a 00 00 00 and -1 becomes ff ff ff ff. The shift works on the
    // unsigned value, so negative numbers keep their bit pattern.
    for (int i = 0; i < 4; ++i)
        m_bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    return *this;
}

PlanBytes& PlanBytes::Str(const std::string& s) {
    // The length is a single byte, so a text may have at most 255 bytes, counted in GBK and not in
    // characters.
    m_bytes += static_cast<char>(s.size());
    m_bytes += s;
    return *this;
}

// Adds up every byte except the four of the sum itself and writes the result there, lowest byte
// first. It works on a copy, so the object can be extended and asked again.
std::string PlanBytes::Bytes() const {
    std::string b = m_bytes;
    uint32_t sum = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (i < 37 || i >= 41) sum += static_cast<unsigned char>(b[i]);
    for (int i = 0; i < 4; ++i)
        b[37 + static_cast<size_t>(i)] = static_cast<char>((sum >> (8 * i)) & 0xff);
    return b;
}
