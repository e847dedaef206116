// Pictures of message boxes and file dialogs, laid out from what they show: the caption,
// the icon, the text wrapped as DrawText wraps it, the buttons with the default one framed.
#include <algorithm>

#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/messages.h"
#include "toolkit/msgbox.h"
#include "toolkit/pictures/picture.h"

namespace {

constexpr int kMargin = 12, kIcon = 32, kButtonWidth = 75, kButtonHeight = 23, kGap = 6;
constexpr int kTextWidth = 360;

const char* ButtonText(int id) {
    switch (id) {
        case IDOK:
            return "确定";
        case IDCANCEL:
            return "取消";
        case IDYES:
            return "是";
        case IDNO:
            return "否";
        case IDABORT:
            return "中止";
        case IDRETRY:
            return "重试";
        case IDIGNORE:
            return "忽略";
        default:
            return "";
    }
}

HFONT GuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The icon of a box: a disc with a sign (stop: red with a cross, question: blue "?",
// information: blue "i") or a yellow triangle with "!".
void DrawIcon(CPicture& pic, UINT icon, const CRect& r) {
    CPicture::Element e;
    e.kind = "icon";
    e.rect = r;
    const char* name = icon == MB_ICONERROR      ? "error"
                       : icon == MB_ICONQUESTION ? "question"
                       : icon == MB_ICONWARNING  ? "warning"
                                                 : "information";
    e.extra.push_back({"icon", name});
    e.clip = false;
    pic.Begin(e);
    if (icon == MB_ICONWARNING) {
        // The triangle, row by row.
        for (int y = 2; y < kIcon - 2; ++y) {
            const int half = (y - 2) / 2;
            pic.Line(kIcon / 2 - half, y, kIcon / 2 + half + 1, y, RGB(255, 204, 0));
        }
        pic.Text(kIcon / 2, 8, "!", 0, 20, true, 1);
    } else {
        const COLORREF disc = icon == MB_ICONERROR ? RGB(220, 40, 40) : RGB(40, 90, 200);
        for (int y = 1; y < kIcon - 1; ++y) {
            const double dy = y + 0.5 - kIcon / 2.0;
            const double half = std::max(0.0, (kIcon / 2.0 - 1) * (kIcon / 2.0 - 1) - dy * dy);
            int w = 0;
            while ((w + 1) * (w + 1) <= half) ++w;
            pic.Line(kIcon / 2 - w, y, kIcon / 2 + w, y, disc);
        }
        if (icon == MB_ICONERROR) {
            pic.Line(10, 10, 22, 22, RGB(255, 255, 255), 3);
            pic.Line(22, 10, 10, 22, RGB(255, 255, 255), 3);
        } else {
            pic.Text(kIcon / 2, 6, icon == MB_ICONQUESTION ? "?" : "i", RGB(255, 255, 255), 20,
                     true, 1);
        }
    }
    pic.End();
}

void DrawButton(CPicture& pic, int id, const std::string& text, const CRect& r, bool bDefault) {
    CPicture::Element e;
    e.kind = "button";
    e.id = id;
    e.rect = r;
    e.text = text;
    e.focus = bDefault;
    if (bDefault) e.extra.push_back({"default", "1"});
    pic.Begin(e);
    pic.PushButton(CRect(0, 0, r.Width(), r.Height()), text, GuiFont(), bDefault, false);
    pic.End();
}

void DrawStatic(CPicture& pic, const std::string& text, const CRect& r) {
    CPicture::Element e;
    e.kind = "static";
    e.rect = r;
    e.text = text;
    pic.Begin(e);
    pic.DrawText(text, CRect(0, 0, r.Width(), r.Height()), GetSysColor(COLOR_WINDOWTEXT), GuiFont(),
                 DT_WORDBREAK);
    pic.End();
}

// Starts the box's own element with its frame and face; the caller ends it.
void BeginBox(CPicture& pic, const char* kind, const std::string& caption, int w, int h) {
    CPicture::Element e;
    e.kind = kind;
    e.rect = CRect(0, 0, w, h);
    e.text = caption;
    e.clip = false;
    pic.Begin(e);
    pic.WindowFrame(caption, w, h);
    pic.Fill(CRect(0, 0, w, h), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

std::string StandInPictureMessageBox(const CMessageBoxInfo& box) {
    CPicture pic;
    const HFONT font = GuiFont();
    const std::vector<std::string> lines = StandInWrapText(font, box.text, kTextWidth);
    int textWidth = 0;
    for (const std::string& l : lines)
        textWidth = std::max(textWidth, static_cast<int>(StandInTextExtent(font, l).cx));
    const int lineHeight = static_cast<int>(StandInTextExtent(font, "").cy);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const bool icon = box.icon != 0;
    const int textLeft = icon ? kMargin + kIcon + kMargin : kMargin;
    const int textTop = kMargin + (icon ? std::max(0, (kIcon - textHeight) / 2) : 0);
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    const int n = static_cast<int>(ids.size());
    const int rowWidth = n * kButtonWidth + std::max(0, n - 1) * kGap;
    const int captionWidth =
        static_cast<int>(StandInTextExtent(font, box.caption).cx) + 2 * kMargin + 24;
    const int w =
        std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth, 160});
    const int buttonTop = std::max(textTop + textHeight, icon ? kMargin + kIcon : 0) + 16;
    const int h = buttonTop + kButtonHeight + kMargin;

    BeginBox(pic, "messagebox", box.caption, w, h);
    pic.End();
    if (icon) DrawIcon(pic, box.icon, CRect(kMargin, kMargin, kMargin + kIcon, kMargin + kIcon));
    DrawStatic(pic, box.text,
               CRect(textLeft, textTop, textLeft + std::max(textWidth, 1), textTop + textHeight));
    int x = (w - rowWidth) / 2;
    for (int id : ids) {
        DrawButton(pic, id, ButtonText(id),
                   CRect(x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight),
                   id == box.defaultButton);
        x += kButtonWidth + kGap;
    }
    return pic.Svg();
}

std::string StandInPictureFileDialog(const CFileDialogInfo& dialog) {
    CPicture pic;
    const HFONT font = GuiFont();
    const int w = 440, h = 120;
    BeginBox(pic, "filedialog", dialog.open ? "打开" : "另存为", w, h);
    pic.End();
    // The first description of the filter ("Text files (*.txt)|*.txt|...").
    const std::string filter = dialog.filter.substr(0, dialog.filter.find('|'));
    const int labelRight = 96, boxLeft = 100, boxRight = w - kMargin - kButtonWidth - kMargin;
    DrawStatic(pic, "文件名:", CRect(kMargin, 20, labelRight, 32));
    {
        CPicture::Element e;
        e.kind = "edit";
        e.rect = CRect(boxLeft, 14, boxRight, 38);
        e.text = dialog.fileName;
        e.focus = true;
        pic.Begin(e);
        const CRect r(0, 0, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top);
        pic.Fill(r, GetSysColor(COLOR_WINDOW));
        pic.Sunken(r);
        pic.DrawText(dialog.fileName, CRect(4, 0, r.right - 4, r.bottom),
                     GetSysColor(COLOR_WINDOWTEXT), font, DT_SINGLELINE | DT_VCENTER);
        pic.End();
    }
    DrawStatic(pic, "文件类型:", CRect(kMargin, 58, labelRight, 70));
    {
        CPicture::Element e;
        e.kind = "combo";
        e.rect = CRect(boxLeft, 52, boxRight, 76);
        e.text = filter;
        pic.Begin(e);
        const CRect r(0, 0, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top);
        pic.Fill(r, GetSysColor(COLOR_WINDOW));
        pic.Sunken(r);
        pic.DrawText(filter, CRect(4, 0, r.right - 22, r.bottom), GetSysColor(COLOR_WINDOWTEXT),
                     font, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pic.DropArrow(CRect(r.right - 18, 2, r.right - 2, r.bottom - 2), false);
        pic.End();
    }
    const int bx = w - kMargin - kButtonWidth;
    DrawButton(pic, IDOK, dialog.open ? "打开" : "保存",
               CRect(bx, 14, bx + kButtonWidth, 14 + kButtonHeight), true);
    DrawButton(pic, IDCANCEL, "取消", CRect(bx, 52, bx + kButtonWidth, 52 + kButtonHeight), false);
    return pic.Svg();
}
