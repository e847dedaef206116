// Fixture of the plan editor tests: the module's resources in effect, a home folder of the
// test's own with a team file of two teams, a roadway file of four roadways, a scripted user
// that also keeps every file dialog it saw, and helpers that act on the editor as a person
// would (buttons, the caption bar, grid cells) or read what a person sees.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/DlgInfoPlan.h"
#include "gridctrl/GridDriver.h"
#include "plan/ChartTracerDoc.h"
#include "plan/EditorColumns.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceIds.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

// The scripted user, keeping the file dialogs as they appeared.
class CFileRecordingUser : public CScriptedUser {
public:
    bool FileDialog(const CFileDialogInfo& dialog, std::string* pPath) override {
        m_aFileDialogs.push_back(dialog);
        return CScriptedUser::FileDialog(dialog, pPath);
    }
    std::vector<CFileDialogInfo> m_aFileDialogs;
};

class PlanEditorTest : public ::testing::Test {
protected:
    using Steps = std::function<void(CDialogDriver&, CDlgInfoPlan&)>;
    // One row of a roadway file: number, name, quantity, lithology, slope.
    using Roadway = std::vector<std::string>;

    PlanEditorTest();
    ~PlanEditorTest() override;

    std::string TeamFilePath() const { return home.path() + "/TracerGroup.dat"; }
    std::string Path(const std::string& name) const { return home.path() + "/" + name; }
    // A team file of these names (GBK), or a roadway file of these rows.
    void WriteTeamFile(const std::vector<std::string>& names) const;
    void WriteRoadwayFile(const std::string& path, const std::vector<Roadway>& rows) const;
    static std::string ReadFile(const std::string& path);

    // Expects the editor with the steps; with bLoadRoadways the steps begin with "新建计划"
    // and "载入巷道" of the fixture's roadway file. The script's further expectations are
    // added after this call, in the order they appear.
    CScriptedUser& Editor(const Steps& steps, bool bLoadRoadways = true);
    // Runs the editor on the fixture's document; its result.
    intptr_t RunEditor();
    // Ends the run with "关闭" when the steps left it open, the grid's changes let go first
    // so that no question comes.
    static void Leave(CDialogDriver& d, CDlgInfoPlan& dlg);

    // The caption bar's buttons: insert, delete, move up, move down.
    static void Bar(CDialogDriver& d, CDlgInfoPlan& dlg, int nButton);
    // Appends an empty row (no focus row, then insert); its index.
    static int AppendRow(CDialogDriver& d, CDlgInfoPlan& dlg);
    // Appends a row and fills it: team (may be empty), work name, advance ("" for none).
    static int AddWork(CDialogDriver& d, CDlgInfoPlan& dlg, const std::string& team,
                       const std::string& name, const std::string& advance = "");
    // A data column's texts, top to bottom.
    static std::vector<std::string> Column(const CDlgInfoPlan& dlg, int nCol);
    static std::vector<std::string> Choices(const CDlgInfoPlan& dlg, int nRow, int nCol);
    static bool Ticked(const CDlgInfoPlan& dlg, int nRow);
    static bool Active(const CDlgInfoPlan& dlg, int nRow);
    static bool ReadOnly(const CDlgInfoPlan& dlg, int nRow, int nCol);
    static bool Enabled(CDialogDriver& d, UINT id);
    // The team totals list, "team=total" per item.
    static std::vector<std::string> Totals(CDlgInfoPlan& dlg);
    std::string Failure() const { return GbkToUtf8Lossy(user.Failure() + user.Pending()); }

    TempDir home;
    CChartTracerDoc doc;
    CFileRecordingUser user;
    const std::string kTitle = Gbk(u8"计划编排");
    const std::string kTeam1 = Gbk(u8"综掘一队"), kTeam2 = Gbk(u8"综掘二队");
    const std::string kA = Gbk(u8"运输巷"), kB = Gbk(u8"回风巷"), kC = Gbk(u8"切眼"),
                      kD = Gbk(u8"联络巷");
    const std::string kNone = Gbk(u8"无");
    std::string roadwayPath;

private:
    CResourceGuard m_guard{&ModuleResources()};
    CUserScope m_scope{&user};
};

// The plan file's bytes, built independently of the module: values appended one after
// another, then the checksum put in at offset 37.
class PlanBytes {
public:
    PlanBytes();
    PlanBytes& Int(int32_t v);
    PlanBytes& Str(const std::string& s);  // short strings only (below 255 bytes)
    std::string Bytes() const;

private:
    std::string m_bytes;
};
