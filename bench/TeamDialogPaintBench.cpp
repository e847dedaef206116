// The team dialog over a team file of N columns and ten rows: one paint of its list, as the
// dialog repaints it after every change. Only the columns that show are drawn, so a paint
// should cost about the same for every N.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dialogs/DlgGroup.h"
#include "plan/ListContentFile.h"
#include "resources/ModuleResources.h"
#include "toolkit/files.h"
#include "toolkit/msgbox.h"
#include "toolkit/users/user.h"

namespace {

// A home folder whose team file has `columns` columns of 60 pixels and ten rows.
struct CWideTeamHome {
    std::filesystem::path dir;
    explicit CWideTeamHome(int columns) {
        dir = std::filesystem::temp_directory_path() /
              ("jxtp-bench-teams-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        StandInSetHomeFolder(dir.string());
        CListContent teams;
        for (int c = 0; c < columns; ++c) teams.aColumns.push_back({2, 60, std::string("c") += std::to_string(c)});
        for (int r = 0; r < 10; ++r) {
            CListContent::Row& row = teams.aRows.emplace_back();
            for (int c = 0; c < columns; ++c) row.aTexts.push_back(std::to_string(r + c));
        }
        WriteListContentFile((dir / "TracerGroup.dat").string(), teams);
    }
    ~CWideTeamHome() { std::filesystem::remove_all(dir); }
};

// Paints the open dialog's list once per iteration, then cancels the dialog unchanged.
class CPaintUser : public CUser {
public:
    CPaintUser(benchmark::State& state, int columns) : m_state(state), m_nColumns(columns) {}
    void RunModal(CDialog& dialog) override {
        CGridListCtrl& list = static_cast<CDlgGroup&>(dialog).m_list;
        if (list.GetHeaderCtrl()->GetItemCount() != m_nColumns)
            m_state.SkipWithError("the team file's columns did not load");
        list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        for (auto _ : m_state) {
            list.Invalidate();
            list.UpdateWindow();
        }
        dialog.EndDialog(IDCANCEL);
    }
    int MessageBox(const CMessageBoxInfo&) override { return IDNO; }
    bool FileDialog(const CFileDialogInfo&, std::string*) override { return false; }

private:
    benchmark::State& m_state;
    int m_nColumns;
};

void BM_TeamDialogPaint(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    CWideTeamHome home(columns);
    CPaintUser user(state, columns);
    CUserScope scope(&user);
    CResourceGuard resources(&ModuleResources());
    CDlgGroup dlg;
    dlg.DoModal();
    state.counters["columns"] = columns;
}

BENCHMARK(BM_TeamDialogPaint)->Arg(16)->Arg(1024)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace
