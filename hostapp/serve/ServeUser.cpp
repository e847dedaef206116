// The person at the page as the toolkit's user: modal loops that publish what is open and
// turn the page's mouse and keys into the toolkit's input messages at the same pixels.
#include <sys/stat.h>

#include <algorithm>

#include "ServePaths.h"
#include "ServeSession.h"
#include "archive/file.h"
#include "dialogs/RoadwayImport.h"
#include "text/gbk.h"
#include "toolkit/controls/button.h"
#include "toolkit/dialog.h"
#include "toolkit/filedlg.h"
#include "toolkit/msgbox.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/users/driver.h"

namespace {

// Windows that let the pointer through to what lies under them, as group boxes and
// statics without SS_NOTIFY do.
bool Transparent(CWnd& w) {
    const std::string cls = w.GetClassName();
    if (cls == "Button") return (w.GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
    if (cls == "Static") return (w.GetStyle() & SS_NOTIFY) == 0;
    return false;
}

// The innermost visible window under a screen point: the first child in creation order that
// holds it, then its children in turn.
CWnd* WindowAt(CWnd& top, CPoint screen) {
    CWnd* at = &top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (CWnd* c : at->GetChildren()) {
            if (!c || !c->IsWindowVisible() || Transparent(*c)) continue;
            CRect r;
            c->GetWindowRect(&r);
            if (r.PtInRect(screen)) {
                at = c;
                deeper = true;
                break;
            }
        }
    }
    return at;
}

// A window of the dialog's own that holds the mouse and is none of its controls (a grid
// cell's drop-down list) takes the wheel wherever the pointer is, three lines a step.
bool WheelToCapture(CDialog& dialog, double amount) {
    HWND cap = ::GetCapture();
    if (!cap || cap == dialog.m_hWnd || dialog.IsChild(CWnd::FromHandle(cap))) return false;
    const UINT code = amount > 0 ? SB_LINEDOWN : SB_LINEUP;
    const int steps = std::min(30, 3 * std::max(1, static_cast<int>(std::abs(amount))));
    for (int i = 0; i < steps && ::GetCapture() == cap; ++i)
        ::SendMessage(cap, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0), 0);
    CDialogDriver::Settle();
    return true;
}

}  // namespace

void CServeSession::RunModal(CDialog& dialog) {
    m_aDialogs.push_back(&dialog);
    struct Pop {
        std::vector<CDialog*>& v;
        ~Pop() { v.pop_back(); }
    } pop{m_aDialogs};
    // The client area stands where the picture draws it: a picture pixel is a screen pixel.
    CRect r;
    dialog.GetWindowRect(&r);
    const CPoint origin = DialogClientOrigin();
    if (r.TopLeft() != origin) {
        r.OffsetRect(origin.x - r.left, origin.y - r.top);
        dialog.SetWindowRect(r);
    }
    CDialogDriver d(dialog);
    Publish();
    while (!dialog.StandInHasEnded()) {
        const CServeInput in = Next();
        if (in.kind == "escape") {
            CServeInput key = in;
            key.kind = "key";
            key.vk = VK_ESCAPE;
            DialogInput(key, d);
        } else {
            DialogInput(in, d);
        }
        if (!dialog.StandInHasEnded()) Publish();
    }
    m_drawnPlan.DialogEnded(dialog, m_map.MapScale());
    PublishClosed(dialog);
}

void CServeSession::DialogInput(const CServeInput& in, CDialogDriver& d) {
    CDialog& dialog = d.Dialog();
    try {
        if (in.kind == "mouse" || in.kind == "wheel") {
            const CPoint screen(in.x, in.y);
            CWnd* w = WindowAt(dialog, screen);
            CPoint pt = screen;
            w->ScreenToClient(&pt);
            if (in.kind == "wheel" && WheelToCapture(dialog, in.amount)) return;
            if (in.kind == "wheel") {
                // A wheel step scrolls the control under the pointer three lines (the toolkit
                // has no wheel message; a control that does not scroll lets them pass).
                const UINT code = in.amount > 0 ? SB_LINEDOWN : SB_LINEUP;
                const int steps =
                    std::min(30, 3 * std::max(1, static_cast<int>(std::abs(in.amount))));
                // The dialog's control under the pointer (a grid or list, not its editor).
                CWnd* control = w;
                while (control && control != &dialog && control->GetParent() != &dialog)
                    control = control->GetParent();
                if (!control || control == &dialog) return;
                for (int i = 0; i < steps; ++i)
                    d.ScrollControl(static_cast<UINT>(control->GetDlgCtrlID()), false, code);
                return;
            }
            // A disabled window takes no press (a click on it does nothing).
            if ((in.what == "down" || in.what == "dblclick") && !::GetCapture() &&
                !w->IsWindowEnabled())
                return;
            const UINT held = in.button ? MK_LBUTTON : 0;
            if (in.what == "down") {
                d.MouseMove(w, pt);
                d.MouseDown(w, pt);
            } else if (in.what == "up") {
                d.MouseUp(w, pt);
            } else if (in.what == "dblclick") {
                d.Mouse(WM_LBUTTONDBLCLK, w, pt, MK_LBUTTON);
            } else if (in.what == "move") {
                d.Mouse(WM_MOUSEMOVE, w, pt, held);
            }
        } else if (in.kind == "key") {
            if (in.vk > 0 && in.vk < 256) d.PressKey(static_cast<UINT>(in.vk), in.ctrl, in.shift);
        } else if (in.kind == "text") {
            std::string gbk;
            if (!Utf8ToGbk(in.text, &gbk))
                m_note = "the text has characters that GBK cannot hold";
            else
                d.TypeChars(gbk);
        }
    } catch (const CUserFailure& e) {
        // An action a person could not do (the dialog closed under it): nothing happens.
        m_note = GbkToUtf8Lossy(e.what());
    }
}

int CServeSession::MessageBox(const CMessageBoxInfo& box) {
    m_pBox = &box;
    m_pBoxPicture = std::make_shared<const std::string>(StandInPictureMessageBox(box));
    m_aBoxButtons = PictureButtons(*m_pBoxPicture);
    m_nBoxPictureVersion = ++m_nPictureVersion;
    struct Clear {
        CServeSession& s;
        ~Clear() {
            s.m_pBox = nullptr;
            s.m_pBoxPicture.reset();
            s.m_aBoxButtons.clear();
        }
    } clear{*this};
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    // The button the mouse went down on: released on it, it answers, as a push button does.
    int pressed = 0;
    auto buttonAt = [this](int x, int y) {
        for (const CPictureButton& b : m_aBoxButtons)
            if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return b.id;
        return 0;
    };
    Publish();
    for (;;) {
        const CServeInput in = Next();
        int answer = 0;
        if (in.kind == "answer") answer = in.x;
        if (in.kind == "mouse" && (in.what == "down" || in.what == "dblclick"))
            pressed = buttonAt(in.x, in.y);
        if (in.kind == "mouse" && in.what == "up") {
            if (pressed && buttonAt(in.x, in.y) == pressed) answer = pressed;
            pressed = 0;
        }
        if (in.kind == "key" && in.vk == VK_RETURN) answer = box.defaultButton;
        if ((in.kind == "key" && in.vk == VK_ESCAPE) || in.kind == "escape") {
            if (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end()) answer = IDCANCEL;
            if (ids.size() == 1) answer = ids[0];
        }
        if (std::find(ids.begin(), ids.end(), answer) != ids.end()) return answer;
        if (in.kind != "mouse" || in.what != "move") Publish();
    }
}

bool CServeSession::FileDialog(const CFileDialogInfo& dialog, std::string* pPath) {
    m_file = COpenFile{};
    m_file.pInfo = &dialog;
    struct Clear {
        COpenFile& f;
        ~Clear() { f = COpenFile{}; }
    } clear{m_file};
    Publish();
    for (;;) {
        const CServeInput in = Next();
        m_file.error.clear();
        if (in.kind == "escape" || (in.kind == "filedialog" && in.what == "cancel")) return false;
        if (in.kind != "filedialog") {
            Publish();
            continue;
        }
        if (in.what == "folder") {
            std::string path;
            if (ServeFolder(m_home, in.text, &path, &m_file.error)) m_file.folder = in.text;
        } else if (in.what == "filter") {
            if (in.x >= 0 && static_cast<size_t>(in.x) < ServeFilters(dialog.filter).size())
                m_file.filterIndex = static_cast<size_t>(in.x);
        } else if (in.what == "choose") {
            // The name is checked as the dialog answers it, with the default extension added,
            // so that no link or hidden name is reached through the extension.
            const std::string name = FileDialogPathWithExt(in.text, GbkToUtf8Lossy(dialog.defExt));
            std::string path;
            if (ServeFile(m_home, m_file.folder, name, &path, &m_file.error)) {
                // A plan is read and written with its roadway file beside it, which must not
                // be a link either.
                struct stat st;
                const std::string companion = CompanionPath(path);
                if (lstat(companion.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
                    m_file.error = "a link is not followed";
                } else if (dialog.open && !CFile::Exists(path)) {
                    m_file.error = "no such file";
                } else {
                    *pPath = path;
                    return true;
                }
            }
        }
        Publish();
    }
}
