// Process services of the toolkit: message boxes, file dialogs, temporary files, bitmap
// files, the host executable's path, the out-of-memory report and tooltips.
#include <cstring>
#include <fstream>

#include "toolkit/fixture.h"

namespace {

using Services = ToolkitTest;

TEST_F(Services, MessageBoxesAreRecordedWithTheirParts) {
    // The answers are queued in the order in which the boxes will open.
    user.MessageBox("a", IDOK).MessageBox("b", IDNO).MessageBox("c", IDCANCEL);
    EXPECT_EQ(AfxMessageBox("a"), IDOK);
    // One type value combines buttons, icon and default button. The record splits it again, and
    // MB_DEFBUTTON2 becomes the second of Yes, No, Cancel, which is IDNO.
    EXPECT_EQ(AfxMessageBox("b", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    // Create is never called on this owner; the box is still shown and answered.
    CWnd owner;
    EXPECT_EQ(owner.MessageBox("c", Gbk(u8"取消").c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION),
              IDCANCEL);
    const auto& boxes = StandInMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, Gbk(u8"测试程序"));  // no caption: the application's title
    EXPECT_EQ(boxes[0].buttons, MB_OK);
    EXPECT_EQ(boxes[0].icon, 0u);
    EXPECT_EQ(boxes[0].defaultButton, IDOK);
    EXPECT_EQ(boxes[1].buttons, MB_YESNOCANCEL);
    EXPECT_EQ(boxes[1].icon, MB_ICONQUESTION);
    EXPECT_EQ(boxes[1].defaultButton, IDNO);
    EXPECT_EQ(boxes[2].caption, Gbk(u8"取消"));
    EXPECT_EQ(
        boxes[2].Describe(),
        Gbk(u8"message \"c\" caption \"取消\" buttons OK Cancel icon exclamation default OK"));
    // Done confirms that no scripted answer is left over, so a box that failed to open would be
    // noticed.
    EXPECT_TRUE(user.Done());
}

TEST_F(Services, AnAnswerThatIsNotOneOfTheButtonsFails) {
    user.MessageBox("a", IDYES);
    // MB_OK offers a single button, so the scripted IDYES could not have been pressed by a user.
    EXPECT_THROW(AfxMessageBox("a", MB_OK), CUserFailure);
}

// The default extension is added just when the typed name has none: "/p/plan" becomes
// "/p/plan.lup". Extension and title come from the last path part, so the dot in the folder "a.b"
// is not taken for an extension. After a cancel all three are empty.
TEST_F(Services, FileDialogsTakeThePathOrCancel) {
    struct Case {
        const char* what;
        bool open;
        const char* answer;  // null: cancel
        int result;
        const char* path;
        const char* ext;
        const char* title;
    } cases[] = {
        {"name without extension gets the default", false, "/p/plan", IDOK, "/p/plan.lup", "lup",
         "plan"},
        {"a name with its own extension keeps it", true, "/p/a.b/x.lui", IDOK, "/p/a.b/x.lui",
         "lui", "x"},
        {"cancel", true, nullptr, IDCANCEL, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own script, so Done reports on that case alone. The scope is declared
        // after the user and therefore ends before it.
        CScriptedUser u;
        CUserScope scope(&u);
        if (c.answer)
            c.open ? u.OpenFile(c.answer) : u.SaveFile(c.answer);
        else
            u.CancelFile(c.open);
        // The default extension is passed once with a leading dot and once without. GetFileExt is
        // expected without the dot.
        CFileDialog dlg(c.open, c.open ? ".lui" : "lup", c.open ? nullptr : Gbk(u8"新方案").c_str(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Project Files (*.lup)|*.lup|All Files (*.*)|*.*||");
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetPathName(), c.path);
        EXPECT_EQ(dlg.GetFileExt(), c.ext);
        EXPECT_EQ(dlg.GetFileTitle(), c.title);
        EXPECT_TRUE(u.Done());
    }
    // A file dialog of the other kind is not what the script said.
    user.OpenFile("/x");
    CFileDialog save(FALSE);
    EXPECT_THROW(save.DoModal(), CUserFailure);
}

// The extension a dialog adds, which a user checking the chosen name must add the same way.
TEST(FileDialogPathWithExt, TheDefaultJoinsANameWithoutADot) {
    struct Case {
        const char* path;
        const char* ext;
        const char* answered;
    } cases[] = {
        {"/p/plan", "lup", "/p/plan.lup"}, {"/p/plan", ".lup", "/p/plan.lup"},
        {"plan", "lui", "plan.lui"},       {"/p.q/plan", "lup", "/p.q/plan.lup"},
        {"/p/plan.x", "lup", "/p/plan.x"}, {"/p/plan.", "lup", "/p/plan."},
        {"/p/plan", "", "/p/plan"},        {"", "lup", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialogPathWithExt(c.path, c.ext), c.answered) << c.path << " " << c.ext;
}

TEST_F(Services, TemporaryFilesAreNewAndDistinct) {
    char dir[MAX_PATH];
    ASSERT_GT(GetTempPath(MAX_PATH, dir), 0u);
    // The trailing separator lets callers append a file name directly.
    EXPECT_EQ(dir[std::strlen(dir) - 1], kPathSeparator);
    char a[MAX_PATH], b[MAX_PATH];
    // A unique number of 0 makes the call choose a free name and create the file. That is why the
    // second call cannot return the same name, and why the file can be opened below without having
    // been written.
    ASSERT_NE(GetTempFileName(dir, "bmp", 0, a), 0u);
    ASSERT_NE(GetTempFileName(dir, "bmp", 0, b), 0u);
    EXPECT_STRNE(a, b);
    EXPECT_TRUE(std::ifstream(a).good());
    EXPECT_TRUE(DeleteFile(a));
    EXPECT_TRUE(DeleteFile(b));
    // The file is already gone, so a second delete reports failure.
    EXPECT_FALSE(DeleteFile(a));
}

// A 16-colour bitmap file of 88 x 20: the left half palette index 12, the right half 14,
// the bottom row index 1.
std::string SixteenColourBitmap() {
    std::string b;
    // Writes the low byte first, as the bitmap format requires; u32 writes its low half first for
    // the same reason.
    auto u16 = [&](uint32_t v) { b += char(v & 0xff), b += char((v >> 8) & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    // A row of 88 pixels at 4 bits takes 44 bytes, already a multiple of four, so no padding is
    // needed. The pixels start after the 14-byte file header, the 40-byte info header and 16
    // palette entries of 4 bytes, at 118.
    const uint32_t stride = 44, pixels = stride * 20, offset = 14 + 40 + 64;
    b += "BM";
    u32(offset + pixels), u32(0), u32(offset);
    // The info header: its own size, width, height, one plane, 4 bits per pixel, no compression,
    // the pixel size, two resolutions left at 0, 16 colours used, and 0 for the important ones.
    u32(40), u32(88), u32(20), u16(1), u16(4), u32(0), u32(pixels), u32(0), u32(0), u32(16), u32(0);
    for (int i = 0; i < 16; ++i) {
        b += char(i * 16), b += char(i * 8), b += char(i * 4), b += char(0);  // B, G, R, 0
    }
    // One byte holds two pixels, so 0xcc is two pixels of index 12. The first 22 bytes of a row
    // cover x 0 to 43, the left half.
    for (int row = 0; row < 20; ++row)  // bottom-up: the first row stored is the bottom one
        for (uint32_t x = 0; x < stride; ++x)
            b += row == 0 ? char(0x11) : (x < 22 ? char(0xcc) : char(0xee));
    return b;
}

TEST_F(Services, SixteenColourBitmapFilesLoad) {
    TempDir dir;
    const std::string bytes = SixteenColourBitmap();
    // 118 bytes of headers and palette plus 44 * 20 = 880 bytes of pixels.
    ASSERT_EQ(bytes.size(), 998u);
    const std::string path = dir.path() + "/strip.bmp";
    // Binary mode keeps bytes equal to a newline unchanged. The temporary stream closes at the end
    // of the statement, so the file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << bytes;
    CBitmap bmp;
    ASSERT_TRUE(bmp.Attach(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    BITMAP info;
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 88);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(info.bmBitsPixel, 4);
    // Index 12 has R = 12 * 4, G = 12 * 8 and B = 12 * 16. Row 0 here is the top of the picture,
    // although the file stores the bottom row first.
    EXPECT_EQ(StandInBitmapPixel(bmp, 0, 0), RGB(48, 96, 192));    // index 12
    EXPECT_EQ(StandInBitmapPixel(bmp, 87, 0), RGB(56, 112, 224));  // index 14
    EXPECT_EQ(StandInBitmapPixel(bmp, 40, 19), RGB(4, 8, 16));     // index 1, bottom row
    EXPECT_EQ(StandInLoadBitmapFile(dir.path() + "/none.bmp"), nullptr);
    EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, 0), nullptr);  // not a file load
    // The first 500 bytes hold the headers and palette but just 382 of the 880 pixel bytes, so the
    // load is refused rather than giving a partial picture.
    EXPECT_EQ(StandInLoadBitmapBytes(bytes.substr(0, 500)), nullptr);
    // The resource is given the complete file bytes, file header included.
    resources.AddBitmap(7, bytes);
    CBitmap fromResource;
    EXPECT_TRUE(fromResource.LoadBitmap(7));
    EXPECT_FALSE(CBitmap().LoadBitmap(8));
}

TEST_F(Services, HostExecutablePathFollowsTheHome) {
    // Setting the home folder changes the path for the whole process, so the old one is kept and
    // put back at the end. EXPECT checks carry on after a failure, so the restore is still
    // reached.
    const std::string before = StandInHostExePath();
    StandInSetHomeFolder("/data/home/");
    char buf[MAX_PATH];
    // The length excludes the terminator: 11 characters of folder plus 9 of name. The folder's
    // trailing slash is not doubled.
    EXPECT_EQ(GetModuleFileName(nullptr, buf, MAX_PATH), 20u);
    EXPECT_STREQ(buf, "/data/home/jxtp-host");
    char shortBuf[6];
    // Six bytes hold five characters and the terminator, so the path is cut to "/data".
    GetModuleFileName(nullptr, shortBuf, sizeof shortBuf);
    EXPECT_STREQ(shortBuf, "/data");
    StandInSetHostExePath(before);
}

TEST_F(Services, OutOfMemoryReport) {
    user.MessageBox(Gbk(u8"内存不足。"), IDOK);
    try {
        AfxThrowMemoryException();
    } catch (const CMemoryException& e) {
        e.ReportError();
    }
    // The size is asserted before the first element is read. It also shows that the exception was
    // thrown, since the box comes from the handler.
    ASSERT_EQ(StandInMessageBoxes().size(), 1u);
    EXPECT_EQ(StandInMessageBoxes()[0].icon, MB_ICONSTOP);
}

TEST_F(Services, TooltipTextsAreSuppliedOnRequest) {
    class CBar : public CWnd {
    public:
        CToolTipCtrl tip;
        int asked = 0;

    protected:
        // Supplies a text at the moment the tip needs it and counts the requests. The tool id is
        // the index into the table, so ids must stay within 0 to 2. The table is static because
        // the pointer is used after this handler returns.
        BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
            if (info->hdr.code != TTN_NEEDTEXT) return FALSE;
            ++asked;
            static const char* const texts[] = {"", "新增", "删除"};
            info->lpszText = const_cast<LPTSTR>(texts[info->hdr.idFrom]);
            return TRUE;
        }
        // The tip learns of mouse moves just through this relay, before they are dispatched. FALSE
        // lets the message go on to the bar.
        BOOL PreTranslateMessage(MSG* pMsg) override {
            tip.RelayEvent(pMsg);
            return FALSE;
        }
    } bar;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        bar.Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &d.Dialog(), 903);
        bar.tip.Create(&bar);
        // The tools share the edge x = 22, which belongs to the second one because a right edge is
        // exclusive.
        const CRect first(0, 0, 22, 20), second(22, 0, 44, 20);
        // The callback value means that no text is stored with the tool and the owner is asked by
        // TTN_NEEDTEXT.
        bar.tip.AddTool(&bar, LPSTR_TEXTCALLBACK, &first, 1);
        bar.tip.AddTool(&bar, LPSTR_TEXTCALLBACK, &second, 2);
        d.MouseMove(&bar, CPoint(30, 5));
        EXPECT_EQ(bar.tip.StandInShownText(), Gbk(u8"删除"));
        // The tip shows in the dialog's rendering, under the window that owns it.
        EXPECT_NE(
            d.Render().find(Gbk(u8"  window 903 \"\"\n    tooltip \"\" tools 2 showing \"删除\"")),
            std::string::npos)
            << GbkToUtf8Lossy(d.Render());
        d.MouseMove(&bar, CPoint(31, 6));  // same tool: not asked again
        d.MouseMove(&bar, CPoint(5, 5));
        EXPECT_EQ(bar.tip.StandInShownText(), Gbk(u8"新增"));
        // At x = 80 the mouse is past both tools, which end at 44: the tip hides without a
        // request.
        d.MouseMove(&bar, CPoint(80, 5));
        EXPECT_EQ(bar.tip.StandInShownText(), "");
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    // Four moves lead to two requests, one on entering each tool.
    EXPECT_EQ(bar.asked, 2);
}

}  // namespace
