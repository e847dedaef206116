// Module resources: dialog templates, bitmaps and the set in effect.
#include "toolkit/resources.h"

namespace {

// Builds dialog item templates and keeps dialog templates and bitmap bytes by id in resource sets.
// The dlgres helpers differ in the class name and style they pass on to Item, which fills in the
// template. One static pointer, null at first, names the set in effect; AfxSetResourceSet swaps it
// and AfxGetResourceSet reads it, so a set must be installed before it can be found there.
CResourceSet*& Current() {
    static CResourceSet* current = nullptr;
    return current;
}

CDlgItemTemplate Item(const char* cls, const char* text, UINT id, DWORD style, int x, int y, int cx,
                      int cy, DWORD exStyle = 0) {
    CDlgItemTemplate t;
    t.className = cls;
    t.text = text ? text : "";
    t.id = id;
    t.style = style;
    t.exStyle = exStyle;
    t.x = x, t.y = y, t.cx = cx, t.cy = cy;
    return t;
}

}  // namespace

namespace dlgres {

// The button type is a value in the low style bits, not a flag of its own, so the style passed in
// must not carry another type: ORing two types gives a third.
CDlgItemTemplate PushButton(const char* text, UINT id, int x, int y, int cx, int cy, DWORD style) {
    return Item("Button", text, id, BS_PUSHBUTTON | style, x, y, cx, cy);
}

CDlgItemTemplate DefPushButton(const char* text, UINT id, int x, int y, int cx, int cy,
                               DWORD style) {
    return Item("Button", text, id, BS_DEFPUSHBUTTON | style, x, y, cx, cy);
}

CDlgItemTemplate OwnerDrawButton(const char* text, UINT id, int x, int y, int cx, int cy) {
    return Item("Button", text, id, BS_OWNERDRAW, x, y, cx, cy);
}

CDlgItemTemplate CheckBox(const char* text, UINT id, int x, int y, int cx, int cy, DWORD style) {
    return Item("Button", text, id, BS_AUTOCHECKBOX | style, x, y, cx, cy);
}

CDlgItemTemplate RadioButton(const char* text, UINT id, int x, int y, int cx, int cy, DWORD style) {
    return Item("Button", text, id, BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}

CDlgItemTemplate GroupBox(const char* text, UINT id, int x, int y, int cx, int cy) {
    return Item("Button", text, id, BS_GROUPBOX, x, y, cx, cy);
}

CDlgItemTemplate LText(const char* text, UINT id, int x, int y, int cx, int cy) {
    return Item("Static", text, id, SS_LEFT, x, y, cx, cy);
}

CDlgItemTemplate EditText(UINT id, int x, int y, int cx, int cy, DWORD style) {
    return Item("Edit", "", id, style | WS_BORDER, x, y, cx, cy);
}

CDlgItemTemplate Control(const char* text, UINT id, const char* className, DWORD style, int x,
                         int y, int cx, int cy, DWORD exStyle) {
    return Item(className, text, id, style, x, y, cx, cy, exStyle);
}

}  // namespace dlgres

// A second dialog with the same id replaces the first.
void CResourceSet::AddDialog(const CDlgTemplate& tmpl) { m_dialogs[tmpl.id] = tmpl; }

void CResourceSet::AddBitmap(UINT id, const std::string& fileBytes) { m_bitmaps[id] = fileBytes; }

// The pointer leads into the set's own map, so it must not be used after the set is gone; an
// unknown id gives null.
const CDlgTemplate* CResourceSet::FindDialog(UINT id) const {
    auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

const std::string* CResourceSet::FindBitmap(UINT id) const {
    auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

CResourceSet* AfxGetResourceSet() { return Current(); }

// Returns the set that was in effect so that the caller can put it back later. Only the pointer is
// kept: the caller must keep the set alive while it is current.
CResourceSet* AfxSetResourceSet(CResourceSet* pSet) {
    CResourceSet* old = Current();
    Current() = pSet;
    return old;
}
