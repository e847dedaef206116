// Plays a scenario against the loaded module: it is the host (map control, command
// events) and the user (every dialog, message box and file dialog the module shows is
// answered by the next lines). The first line that does not match what happens stops the
// play with a message naming the line and what appeared.
#pragma once

#include <string>
#include <vector>

#include "ModuleLoader.h"
#include "Scenario.h"
#include "gis/quokka.h"
#include "toolkit/user.h"

class CDialogDriver;

class CScenarioPlayer : public CUser {
public:
    // baseDir: the folder that relative paths in the scenario are taken from.
    CScenarioPlayer(const CommandModule& module, std::vector<ScenarioLine> lines,
                    std::string baseDir);

    // Plays every line; false with Failure() set when a line did not match.
    bool Play();
    // UTF-8: "line N: TEXT\n  why\n  appeared: ..." (several lines).
    const std::string& Failure() const { return m_failure; }
    // The line that would be played next (null at the end), for callers that run the
    // module's dialogs themselves and only hand the player their answers.
    const ScenarioLine* NextLine() const {
        return m_next < m_lines.size() ? &m_lines[m_next] : nullptr;
    }

    void RunModal(CDialog& dialog) override;
    int MessageBox(const CMessageBoxInfo& box) override;
    bool FileDialog(const CFileDialogInfo& dialog, std::string* pPath) override;

private:
    [[noreturn]] void Fail(const ScenarioLine* line, const std::string& why,
                           const std::string& appeared);
    const ScenarioLine* Next();  // the next line, or null at the end
    void TopLevel(const ScenarioLine& line);
    bool DialogAction(const ScenarioLine& line, CDialogDriver& d);
    void Expect(const ScenarioLine& line, CDialogDriver& d);
    std::string Path(const std::string& utf8) const;
    std::string Gbk(const ScenarioLine& line, const std::string& utf8);
    std::string Describe(const CDialog& dialog) const;  // UTF-8 rendering

    const CommandModule& m_module;
    std::vector<ScenarioLine> m_lines;
    std::string m_baseDir;
    size_t m_next = 0;
    std::string m_failure;
    CQuokkaMapControl m_map;
};
