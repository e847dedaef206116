// Pictures taken while a scenario plays: of every dialog, message box and file dialog as
// it appears and of the dialog after each action (with `run --pictures DIR`), of what
// appeared when a line fails, and for `show picture FILE`.
#pragma once

#include <string>
#include <vector>

#include "toolkit/users/user.h"

class CDialog;

class CScenarioPictures {
public:
    // The folder for the pictures of a run; empty: only failures and `show picture`.
    void SetFolder(const std::string& folder) { m_folder = folder; }
    const std::string& Folder() const { return m_folder; }
    // Without a folder, a failure's picture is jxtp-NAME-failure-lineL.svg in the system's
    // temporary folder (NAME: the scenario file's name without its extension).
    void SetFailureName(const std::string& name) { m_failureName = name; }

    // What the user is looking at now, kept by the player while it answers.
    void PushDialog(CDialog* pDialog) { m_aDialogs.push_back(pDialog); }
    void PopDialog() {
        if (!m_aDialogs.empty()) m_aDialogs.pop_back();
    }
    void SetBox(const CMessageBoxInfo* pBox) { m_pBox = pBox; }
    void SetFileDialog(const CFileDialogInfo* pFile) { m_pFile = pFile; }

    // The picture of what is in front of the user ("" when nothing is).
    std::string Current() const;
    // With a folder: writes the current picture as NNN-lineL-WHAT.svg; the path, or "".
    std::string Shot(int nLine, const std::string& what);
    // The current picture for a failure at the line (0: the end of the scenario), as
    // failure-lineL.svg (failure-end.svg) in the folder, else in the system's temporary
    // folder (see SetFailureName); the path, or "" when nothing is shown or it cannot be
    // written.
    std::string FailurePicture(int nLine);

    // Writes a picture's bytes; false when the file cannot be written.
    static bool Write(const std::string& path, const std::string& svg);

private:
    std::string m_folder;
    std::string m_failureName = "scenario";
    std::vector<CDialog*> m_aDialogs;
    const CMessageBoxInfo* m_pBox = nullptr;
    const CFileDialogInfo* m_pFile = nullptr;
    int m_nShots = 0;
};
