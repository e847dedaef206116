// Pictures of window trees: the top-level window's frame, every visible descendant in
// painting order, the tooltips the windows own.
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::Alive;

void CWndClassImpl::Picture(HWND hWnd, CPicture& pic) const { pic.Replay(hWnd->paint); }

void CWnd::StandInPicture(CPicture& pic) const {
    HWND h = m_hWnd;
    if (!Alive(h)) return;
    if (h->impl)
        h->impl->Picture(h, pic);
    else
        pic.Replay(h->paint);
}

namespace {

void DrawTree(HWND h, CPicture& pic, bool bTop) {
    if (!Alive(h) || (!bTop && !(h->style & WS_VISIBLE))) return;
    pic.BeginWindow(h);
    if (bTop && h->className == "#32770") {
        const int w = h->rect.right - h->rect.left, ht = h->rect.bottom - h->rect.top;
        pic.WindowFrame(h->text, w, ht);
        pic.Fill(CRect(0, 0, w, ht), GetSysColor(COLOR_BTNFACE));
    }
    CWnd::FromHandle(h)->StandInPicture(pic);
    pic.End();
    for (HWND c : h->children) DrawTree(c, pic, false);
    // Windows it owns (tooltips) stand over its children; owned dialogs have their own.
    for (HWND o : tk::Sys().order)
        if (Alive(o) && o->owner == h && o->className != "#32770") DrawTree(o, pic, false);
}

}  // namespace

std::string StandInPictureWindow(HWND hWnd) {
    if (!Alive(hWnd)) return CPicture().Svg();
    // What is invalid is painted first, as the screen would be before anyone looks.
    StandInPaintAll();
    CPicture pic;
    DrawTree(hWnd, pic, true);
    return pic.Svg();
}
