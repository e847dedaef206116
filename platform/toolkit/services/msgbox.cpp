// Message boxes: built from their arguments, recorded, answered by the current user.
#include "toolkit/msgbox.h"

#include <algorithm>

#include "toolkit/app.h"
#include "toolkit/messages.h"
#include "toolkit/window/window.h"
#include "toolkit/wnd.h"

namespace {

std::vector<CMessageBoxInfo>& Records() {
    static std::vector<CMessageBoxInfo> records;
    return records;
}

const char* ButtonName(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "Abort";
        case IDRETRY:
            return "Retry";
        case IDIGNORE:
            return "Ignore";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        default:
            return "?";
    }
}

const char* IconName(UINT icon) {
    switch (icon) {
        case MB_ICONSTOP:
            return "error";
        case MB_ICONQUESTION:
            return "question";
        case MB_ICONEXCLAMATION:
            return "exclamation";
        case MB_ICONINFORMATION:
            return "information";
        default:
            return "none";
    }
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT buttons) {
    switch (buttons & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

std::string CMessageBoxInfo::Describe() const {
    std::string s =
        "message " + StandInQuote(text) + " caption " + StandInQuote(caption) + " buttons";
    for (int id : MessageBoxButtons(buttons)) s += std::string(" ") + ButtonName(id);
    s += std::string(" icon ") + IconName(icon) + " default " + ButtonName(defaultButton);
    return s;
}

CMessageBoxInfo MessageBoxInfoFor(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    CMessageBoxInfo box;
    box.text = lpszText ? lpszText : "";
    box.caption = lpszCaption ? lpszCaption : AfxGetAppName();
    box.buttons = nType & MB_TYPEMASK;
    box.icon = nType & MB_ICONMASK;
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    const size_t def = (nType & MB_DEFMASK) >> 8;
    box.defaultButton = ids[std::min(def, ids.size() - 1)];
    return box;
}

int MessageBox(HWND, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT uType) {
    const CMessageBoxInfo box = MessageBoxInfoFor(lpszText, lpszCaption, uType);
    Records().push_back(box);
    const int answer = CurrentUser().MessageBox(box);
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    if (std::find(ids.begin(), ids.end(), answer) == ids.end())
        throw CUserFailure("the answer is not a button of " + box.Describe());
    return answer;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    return ::MessageBox(nullptr, lpszText, nullptr, nType);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

const std::vector<CMessageBoxInfo>& StandInMessageBoxes() { return Records(); }

void StandInClearMessageBoxes() { Records().clear(); }
