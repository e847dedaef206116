// What several benchmarks set up alike: a user that runs the plan editor's steps in its
// modal run, and a finished chart in placement, following the pointer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanGenerator.h"
#include "chart/ChartBuilder.h"
#include "command/Command.h"
#include "dialogs/DlgInfoPlan.h"
#include "gis/quokka.h"
#include "toolkit/msgbox.h"
#include "toolkit/users/driver.h"
#include "toolkit/users/user.h"

namespace bench {

// Runs the editor's steps inside its modal run, then closes it. A question is answered No
// where it can be, else with its first button; no file dialog is expected.
class CEditorUser : public CUser {
public:
    std::function<void(CDialogDriver&, CDlgInfoPlan&)> steps;
    void RunModal(CDialog& dialog) override {
        CDialogDriver d(dialog);
        steps(d, static_cast<CDlgInfoPlan&>(dialog));
        dialog.EndDialog(IDCANCEL);
    }
    int MessageBox(const CMessageBoxInfo& box) override {
        const std::vector<int> ids = MessageBoxButtons(box.buttons);
        return std::find(ids.begin(), ids.end(), IDNO) != ids.end() ? IDNO : ids[0];
    }
    bool FileDialog(const CFileDialogInfo&, std::string*) override { return false; }
};

// The chart of a generated plan of `rows` rows and 100 teams, built into a map of its own
// and following the pointer, as the command leaves it for placement.
class CPlacedChart {
public:
    explicit CPlacedChart(int rows) : m_doc(MakePlan(rows, 100)) {
        map.SetWindowRect({0, 0, 1000, 800});
        CCommandState& s = CommandState();
        s.pMap = &map;
        s.nOwnStatus = 77;
        map.SetCommandStatus(77, 0);
        s.pCreated = std::make_unique<std::vector<int32_t>>();
        BuildChart(m_doc.get(), &map, s.pCreated.get());
    }
    ~CPlacedChart() {
        CCommandState& s = CommandState();
        s.pCreated->clear();
        s.pMap = nullptr;
    }
    CPlacedChart(const CPlacedChart&) = delete;
    CPlacedChart& operator=(const CPlacedChart&) = delete;

    size_t Objects() const { return CommandState().pCreated->size(); }

    CQuokkaMapControl map;

private:
    std::unique_ptr<CChartTracerDoc> m_doc;
};

}  // namespace bench
