// Dialog data exchange: field texts to members and back, with the standard checks.
#include "toolkit/ddx.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "toolkit/dialog.h"
#include "toolkit/msgbox.h"
#include "toolkit/window/window.h"

namespace {

// Moves values between a dialog's controls and variables, in the direction that m_bSaveAndValidate
// gives: true reads and checks the control, false fills it. CDataExchange remembers the control
// prepared last. The DDV checks name no control and rely on that memory, so each has to come right
// after the DDX call for its field. Bad input shows a message, then Fail returns the focus to the
// remembered control and throws CDataExchangeFailure, which skips the rest of the exchange.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool OnlyBlanks(const char* p) {
    while (*p)
        if (!Blank(*p++)) return false;
    return true;
}

// The whole text must be one decimal number, with blanks allowed around it: " 12 " passes, "12a"
// and an empty text do not. *out may have been written even when the result is false.
template <typename T>
bool ParseInteger(const std::string& s, T* out, bool isUnsigned) {
    const char* p = s.c_str();
    while (Blank(*p)) ++p;
    if (!*p) return false;
    // Also refuses "-0", which the comparison at the end would let through.
    if (isUnsigned && *p == '-') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a failure.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || !OnlyBlanks(end)) return false;
    *out = static_cast<T>(v);
    // Catches values too large for T: 3000000000 does not survive the trip through a 32-bit int
    // and is refused.
    return static_cast<long long>(*out) == v;
}

// Accepts the forms strtod knows, so "1e3" reads as 1000, but nothing except blanks may follow the
// number.
bool ParseDouble(const std::string& s, double* out) {
    const char* p = s.c_str();
    while (Blank(*p)) ++p;
    if (!*p) return false;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p || !OnlyBlanks(end)) return false;
    *out = v;
    return true;
}

std::string FieldText(CDataExchange* pDX, int nIDC) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    return CWnd::FromHandle(h)->GetWindowTextString();
}

void SetField(CDataExchange* pDX, int nIDC, const std::string& text) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    CWnd::FromHandle(h)->SetWindowText(text.c_str());
}

// The message comes first, so the focus that Fail sets is not lost to the message box. Control
// does not come back, as Fail always throws.
[[noreturn]] void FailWith(CDataExchange* pDX, const std::string& message) {
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* fmt, bool isUnsigned) {
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a local, so the caller's variable keeps its old value when the text is
        // refused.
        T v{};
        if (!ParseInteger(FieldText(pDX, nIDC), &v, isUnsigned)) FailWith(pDX, "请输入一个整数。");
        value = v;
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, fmt, value);
        SetField(pDX, nIDC, buf);
    }
}

// Fifteen significant digits keep 0.1 as "0.1", where seventeen would give "0.10000000000000001".
std::string G15(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    CWnd* w = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    // A missing control is a mistake in the program, not in the input, so it throws another type
    // than Fail does.
    if (!w)
        throw std::logic_error("data exchange with a control the dialog does not have: " +
                               std::to_string(nIDC));
    m_hWndLastControl = w->m_hWnd;
    // Cleared for every control; PrepareEditCtrl sets it afterwards, so its call has to come
    // before that assignment.
    m_bEditLastControl = FALSE;
    return w->m_hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        // Asked again because handlers that run on the focus change may destroy the control. The
        // range 0 to -1 selects the whole text, ready to be typed over.
        if (m_bEditLastControl && IsWindow(m_hWndLastControl))
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CDataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value, "%d", false);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value, "%u", true);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeInteger(pDX, nIDC, value, "%ld", false);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseDouble(FieldText(pDX, nIDC), &v)) FailWith(pDX, "请输入一个数字。");
        value = v;
    } else {
        SetField(pDX, nIDC, G15(value));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    double d = value;
    // Goes through the double version. If that throws, the line after it is not reached and value
    // stays as it was; when filling the control, the same value is stored back.
    DDX_Text(pDX, nIDC, d);
    value = static_cast<float>(d);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    if (pDX->m_bSaveAndValidate)
        value = FieldText(pDX, nIDC);
    else
        SetField(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    // Not prepared as an edit control, so a later failure sets the focus without selecting text.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// nIDC has to be the first radio of its group, and value is the zero-based place among the radios.
// In a group of radio, static text, radio, radio, checking the last one gives 2, as the text is
// not counted.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND first = pDX->PrepareCtrl(nIDC);
    HWND parent = first->parent;
    if (!parent) return;
    const auto& kids = parent->children;
    size_t i = 0;
    while (i < kids.size() && kids[i] != first) ++i;
    // Stays -1 when no radio is checked. It also makes the first checked one win, since only a
    // negative value is replaced.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (size_t k = i; k < kids.size(); ++k) {
        HWND h = kids[k];
        if (k != i && (h->style & WS_GROUP)) break;
        const DWORD type = h->style & BS_TYPEMASK;
        // The class is compared too, because these style bits mean a radio only on a button.
        if (h->className != "Button" || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) && value < 0) value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange can run many times for one dialog, so a control attached earlier is left alone.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h))
        throw std::logic_error("control " + std::to_string(nIDC) + " is taken by another object");
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    DDV_MinMaxLong(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    // Both limits are allowed values, and nothing is checked while the controls are being filled.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "请输入一个介于 %ld 和 %ld 之间的整数。", minVal, maxVal);
    FailWith(pDX, buf);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "请输入一个介于 %u 和 %u 之间的整数。", minVal, maxVal);
    FailWith(pDX, buf);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
    // A NaN fails both comparisons and is therefore refused like a value out of range.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    FailWith(pDX, "请输入一个介于 " + G15(minVal) + " 和 " + G15(maxVal) + " 之间的数字。");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
    DDV_MinMaxDouble(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
    // The length is counted in bytes, so a two-byte character uses up two of nChars.
    if (!pDX->m_bSaveAndValidate || static_cast<int>(value.size()) <= nChars) return;
    char buf[96];
    std::snprintf(buf, sizeof buf, "请输入不超过 %d 个字符。", nChars);
    FailWith(pDX, buf);
}
