// Plays a scenario against the loaded module: it is the host (map control, command
// events) and the user (every dialog, message box and file dialog the module shows is
// answered by the next lines). The first line that does not match what happens stops the
// play with a message naming the line and what appeared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HostMap.h"
#include "ModuleLoader.h"
#include "gis/quokka.h"
#include "scenario/ScenarioPictures.h"
#include "scenario/ScenarioTokens.h"
#include "schedule/DrawnPlan.h"
#include "toolkit/users/user.h"

class CDialogDriver;
class CScenarioReader;

class CScenarioPlayer : public CUser {
public:
    // The status id the host gives the command (SetQoStatus).
    static constexpr int32_t kOwnStatus = kHostOwnStatus;

    // baseDir: the folder that relative paths in the scenario are taken from. A module
    // without exports (empty CommandModule) is for the dialogs of the code linked in: only
    // dialog lines and file expectations may then be played.
    CScenarioPlayer(const CommandModule& module, std::vector<ScenarioLine> lines,
                    std::string baseDir);

    // Writes a picture of every dialog, message box and file dialog as it appears and of
    // the dialog after each action into the folder (NNN-lineL-WHAT.svg), and the picture
    // of a failure there too.
    void SetPictureFolder(const std::string& folder) { m_pictures.SetFolder(folder); }
    // Names the picture of a failure made without a folder (see CScenarioPictures).
    void SetFailurePictureName(const std::string& name) { m_pictures.SetFailureName(name); }
    // Plays every line; false with Failure() set when a line did not match.
    bool Play();
    // UTF-8: "line N: TEXT\n  why\n  appeared: ...\n  picture: PATH" (several lines; the
    // picture of what appeared when something did).
    const std::string& Failure() const { return m_failure; }
    // The run stopped because a DXF export could not be written (a dump or picture that
    // cannot be written fails the run like a line that does not match).
    bool OutputFailed() const { return m_bOutputFailed; }
    // The paths (GBK) that the module said it could not save the drawing settings to, in
    // the order its messages appeared.
    const std::vector<std::string>& SettingsNotSaved() const { return m_settingsNotSaved; }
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
    void HostStatement(const ScenarioLine& line);
    // map status | gate | snap, command text, repaint and the expectations on the map's
    // protocol state (ScenarioHostLines.cpp).
    void MapSetting(const std::string& part, CScenarioReader& r);
    void CommandText(CScenarioReader& r);
    void Repaint(CScenarioReader& r);
    void HostExpect(const ScenarioLine& line, const std::string& part, CScenarioReader& r);
    // export json|svg|dxf FILE, written by the host's output writer.
    void Export(const ScenarioLine& line, CScenarioReader& r);
    void ExportSchedule(const ScenarioLine& line, const std::string& file);
    // Plays a line on the dialog; false when it is not a statement for dialogs.
    bool DialogAction(const ScenarioLine& line, CDialogDriver& d);
    // The answer to a message box or file dialog from its line (ScenarioBoxes.cpp).
    int AnswerMessageBox(const ScenarioLine& line, const CMessageBoxInfo& box,
                         const std::string& appeared);
    bool AnswerFileDialog(const ScenarioLine& line, const CFileDialogInfo& dialog,
                          const std::string& appeared, std::string* pPath);
    // What appeared, as the statement that would match it (UTF-8).
    static std::string DescribeMessageBox(const CMessageBoxInfo& box);
    static std::string DescribeFileDialog(const CFileDialogInfo& dialog);
    std::string Path(const std::string& utf8) const;
    std::string Describe(const CDialog& dialog) const;  // UTF-8 rendering

    const CommandModule& m_module;
    std::vector<ScenarioLine> m_lines;
    std::string m_baseDir;
    size_t m_next = 0;
    std::string m_failure;
    CQuokkaMapControl m_map;
    std::string m_reply;      // GBK: the reply to the last command text
    bool m_bReplied = false;  // a command text has been given
    bool m_bOutputFailed = false;
    std::vector<std::string> m_settingsNotSaved;
    CScenarioPictures m_pictures;
    CDrawnPlan m_drawnPlan;  // for export schedule
};
