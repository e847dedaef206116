// A scripted user for tests: the dialogs, message boxes and file dialogs a session is
// expected to show, in order, each with what the user does about it.
//
//   CScriptedUser user;
//   user.Dialog(Gbk(u8"绘图设置"), [](CDialogDriver& d) { d.Type(16015, "25"); d.Click(IDOK); })
//       .MessageBox(Gbk(u8"请输入一个介于 1 和 20 之间的数字。"), IDOK);
//   CUserScope scope(&user);
//
// Whatever appears out of turn (another dialog, a box with another text, a file dialog of
// the other kind, anything after the script has ended) fails at once: CUserFailure is
// thrown from the call that showed it, and the first failure is kept in Failure(). A dialog
// still open after its steps fails the same way.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/users/driver.h"
#include "toolkit/users/user.h"

class CScriptedUser : public CUser {
public:
    using Steps = std::function<void(CDialogDriver&)>;

    // A modal dialog with this title (GBK) and what to do in it.
    CScriptedUser& Dialog(const std::string& title, Steps steps);
    // A message box with exactly this text (GBK), answered with a button id.
    CScriptedUser& MessageBox(const std::string& text, int answer);
    // An open or save file dialog, answered with a path, or cancelled.
    CScriptedUser& OpenFile(const std::string& path);
    CScriptedUser& SaveFile(const std::string& path);
    CScriptedUser& CancelFile(bool bOpen);

    // All expectations met.
    bool Done() const { return m_expected.empty(); }
    // The expectations not met yet, one per line.
    std::string Pending() const;
    // The first failure ("" when none).
    const std::string& Failure() const { return m_failure; }
    // What appeared, in order, one line each (GBK).
    const std::vector<std::string>& Seen() const { return m_seen; }

    void RunModal(CDialog& dialog) override;
    int MessageBox(const CMessageBoxInfo& box) override;
    bool FileDialog(const CFileDialogInfo& dialog, std::string* pPath) override;

private:
    enum class Kind { Dialog, MessageBox, OpenFile, SaveFile };
    struct Expected {
        Kind kind;
        std::string text;  // title, message text or path
        Steps steps;
        int answer = 0;
        bool cancel = false;
        std::string Describe() const;
    };
    [[noreturn]] void Fail(const std::string& what);
    Expected Next(Kind kind, const std::string& appeared);

    std::deque<Expected> m_expected;
    std::string m_failure;
    std::vector<std::string> m_seen;
};
