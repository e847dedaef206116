// Open and save file dialogs of the toolkit stand-in: the current user picks the path.
//
// Implements: default extension (added when the chosen name has none), default file name,
// filter, flags; the chosen path, file name, extension and title.
// Leaves out: multiple selection, hooks, templates, the folder browser.
#pragma once

#include <string>

#include "toolkit/types.h"
#include "toolkit/users/user.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4,
                OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000;

// The path a dialog answers for a chosen path: the default extension (with or without its
// leading dot) joins a name that has no dot.
std::string FileDialogPathWithExt(const std::string& path, const std::string& defExt);

class CFileDialog {
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a path chosen, IDCANCEL when the user cancelled.
    virtual int DoModal();
    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;   // the name with its extension
    std::string GetFileExt() const;    // the extension without its dot
    std::string GetFileTitle() const;  // the name without its extension

    CFileDialogInfo m_info;

private:
    std::string m_path;
};
