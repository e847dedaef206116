// The user of the toolkit stand-in: whoever answers modal dialogs, message boxes and file
// dialogs. A test installs a scripted user, jxtp-host run a transcript; with no user
// installed, every modal run fails at once (never a hang).
//
// A failure is reported by throwing CUserFailure out of the modal call; the user also keeps
// the first failure, so that it is seen even when a caller swallows the exception.
#pragma once

#include <stdexcept>
#include <string>

#include "toolkit/types.h"

class CDialog;

class CUserFailure : public std::runtime_error {
public:
    explicit CUserFailure(const std::string& what) : std::runtime_error(what) {}
};

// A message box as it appears: texts in GBK, the type split into its parts.
struct CMessageBoxInfo {
    std::string text;
    std::string caption;
    UINT buttons = 0;              // MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, ...
    UINT icon = 0;                 // MB_ICONQUESTION, ... or 0
    int defaultButton = 0;         // the id of the default button (IDOK, IDYES, ...)
    std::string Describe() const;  // GBK, one line
};

// An open or save file dialog as it appears.
struct CFileDialogInfo {
    bool open = true;
    std::string defExt;
    std::string fileName;
    std::string filter;
    DWORD flags = 0;
    std::string Describe() const;  // GBK, one line
};

class CUser {
public:
    virtual ~CUser() = default;
    // A modal dialog has opened (its OnInitDialog has run): act on it until it ends.
    virtual void RunModal(CDialog& dialog) = 0;
    // Answers a message box with the id of one of its buttons.
    virtual int MessageBox(const CMessageBoxInfo& box) = 0;
    // Answers a file dialog: true with the chosen path, or false for Cancel.
    virtual bool FileDialog(const CFileDialogInfo& dialog, std::string* pPath) = 0;
};

// The user in charge now (the failing "nobody" when none is installed).
CUser& CurrentUser();
// Installs a user (null: nobody); returns the previous one. The user is borrowed.
CUser* SetCurrentUser(CUser* pUser);

// Installs a user for a scope.
class CUserScope {
public:
    explicit CUserScope(CUser* pUser) : m_pOld(SetCurrentUser(pUser)) {}
    ~CUserScope() { SetCurrentUser(m_pOld); }
    CUserScope(const CUserScope&) = delete;
    CUserScope& operator=(const CUserScope&) = delete;

private:
    CUser* m_pOld;
};
