// The scripted user: expectations in order, acted on or failed at once.
#include "toolkit/users/scripted_user.h"

#include "toolkit/pictures/render.h"

// Keeps a queue of expected dialogs, message boxes and file dialogs and plays the user's part for
// them. The chainable methods append entries; when the toolkit calls RunModal, MessageBox or
// FileDialog, Next takes the front entry if its kind fits, and the caller compares the text where
// there is one to compare and answers. Fail records the first failure and throws; after that Next
// refuses whatever appears, so a swallowed exception can't let the script run on.
std::string CScriptedUser::Expected::Describe() const {
    switch (kind) {
        case Kind::Dialog:
            return "dialog \"" + text + "\"";
        case Kind::MessageBox:
            return "message \"" + text + "\"";
        case Kind::OpenFile:
            return cancel ? "open file dialog, cancelled" : "open file \"" + text + "\"";
        case Kind::SaveFile:
            return cancel ? "save file dialog, cancelled" : "save file \"" + text + "\"";
    }
    return "";
}

CScriptedUser& CScriptedUser::Dialog(const std::string& title, Steps steps) {
    m_expected.push_back({Kind::Dialog, title, std::move(steps)});
    return *this;
}

CScriptedUser& CScriptedUser::MessageBox(const std::string& text, int answer) {
    Expected e{Kind::MessageBox, text, nullptr};
    e.answer = answer;
    m_expected.push_back(e);
    return *this;
}

CScriptedUser& CScriptedUser::OpenFile(const std::string& path) {
    m_expected.push_back({Kind::OpenFile, path, nullptr});
    return *this;
}

CScriptedUser& CScriptedUser::SaveFile(const std::string& path) {
    m_expected.push_back({Kind::SaveFile, path, nullptr});
    return *this;
}

CScriptedUser& CScriptedUser::CancelFile(bool bOpen) {
    Expected e{bOpen ? Kind::OpenFile : Kind::SaveFile, "", nullptr};
    e.cancel = true;
    m_expected.push_back(e);
    return *this;
}

std::string CScriptedUser::Pending() const {
    std::string out;
    for (const Expected& e : m_expected) out += e.Describe() + "\n";
    return out;
}

void CScriptedUser::Fail(const std::string& what) {
    if (m_failure.empty()) m_failure = what;
    throw CUserFailure(what);
}

// Logs the appearance before checking it, so Seen() includes the one that failed. An entry of the
// wrong kind stays queued and shows up in Pending(); one whose text mismatches has already been
// removed.
CScriptedUser::Expected CScriptedUser::Next(Kind kind, const std::string& appeared) {
    m_seen.push_back(appeared);
    if (!m_failure.empty()) Fail("after an earlier failure: " + appeared);
    if (m_expected.empty()) Fail("unexpected " + appeared + " (the script has ended)");
    Expected e = m_expected.front();
    if (e.kind != kind) Fail("unexpected " + appeared + " (expected " + e.Describe() + ")");
    m_expected.pop_front();
    return e;
}

void CScriptedUser::RunModal(CDialog& dialog) {
    const std::string title = dialog.GetWindowTextString();
    const std::string appeared = "dialog \"" + title + "\"";
    Expected e = Next(Kind::Dialog, appeared);
    if (e.text != title)
        Fail("unexpected " + appeared + " (expected " + e.Describe() + ")\n" +
             StandInRenderWindow(dialog.m_hWnd));
    CDialogDriver driver(dialog);
    try {
        if (e.steps) e.steps(driver);
    } catch (const CUserFailure& f) {
        // The driver's failures bypass Fail, so they are recorded here; one already recorded by a
        // nested dialog or box is kept.
        if (m_failure.empty()) m_failure = f.what();
        throw;
    }
    if (!dialog.StandInHasEnded())
        Fail(appeared + " is still open after its steps\n" + driver.Render());
}

int CScriptedUser::MessageBox(const CMessageBoxInfo& box) {
    const std::string appeared = box.Describe();
    Expected e = Next(Kind::MessageBox, appeared);
    // The text must match exactly; caption, icon and buttons are not compared.
    if (e.text != box.text) Fail("unexpected " + appeared + " (expected " + e.Describe() + ")");
    return e.answer;
}

bool CScriptedUser::FileDialog(const CFileDialogInfo& dialog, std::string* pPath) {
    Expected e = Next(dialog.open ? Kind::OpenFile : Kind::SaveFile, dialog.Describe());
    // A cancelled dialog leaves *pPath as it was.
    if (e.cancel) return false;
    if (pPath) *pPath = e.text;
    return true;
}
