// Pictures of the toolkit's windows: one group per visible control at its rectangle with
// its text, none for hidden ones, disabled ones greyed; the frame, the states of buttons
// and edits; message boxes and file dialogs; the same windows give the same bytes.
#include "picture/picture_check.h"
#include "toolkit/fixture.h"
#include "toolkit/pictures/picture.h"

namespace {

// Pictures the data dialog, a message box and a file dialog as SVG and checks the groups,
// attributes and colours of the parsed result. The dialog tests go through PictureOfData: it
// registers a script under the dialog's title, DoModal runs that script, and the script changes
// controls, takes the picture and cancels. The script has to be registered first, because DoModal
// returns only once the dialog has been ended. Message boxes and file dialogs need no running
// dialog, as their pictures are made straight from a filled-in description.
class Picture : public ToolkitTest, public PictureCheck {
protected:
    // Runs the data dialog; inside, `steps` may change it and then takes its picture.
    std::string PictureOfData(const std::function<void(CDialogDriver&)>& steps) {
        std::string svg;
        user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            if (steps) steps(d);
            // Has to come after the steps, whose changes it shows, and before the click on Cancel,
            // which ends the dialog.
            svg = StandInPictureWindow(d.Dialog().m_hWnd);
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
        return svg;
    }
};

constexpr const char* kGreyText = "#6d6d6d";

}  // namespace

TEST_F(Picture, EveryVisibleControlIsOneGroupAtItsRectangleWithItsText) {
    struct Seen {
        int id;
        CRect rect;
        std::string text;
    };
    std::vector<Seen> controls;
    const std::string svg = PictureOfData([&](CDialogDriver& d) {
        // The order of GetChildren is kept: the control at index i is later matched with group i +
        // 1.
        for (CWnd* c : d.Dialog().GetChildren()) {
            CRect r;
            c->GetWindowRect(&r);
            d.Dialog().ScreenToClient(&r);
            controls.push_back({c->GetDlgCtrlID(), r, c->GetWindowTextString()});
        }
    });
    const auto root = Take(svg, "data");
    ASSERT_EQ(controls.size(), 11u);
    // The dialog itself, then one group per control.
    const auto groups = Groups(*root, "window");
    // Eleven controls and the dialog make twelve groups. Both counts have to hold before the loop,
    // which indexes groups by i + 1.
    ASSERT_EQ(groups.size(), controls.size() + 1);
    EXPECT_EQ(groups[0]->Attr("data-kind"), "dialog");
    EXPECT_EQ(groups[0]->Attr("data-text"), Utf8(u8"数据"));
    EXPECT_EQ(ParseRect(groups[0]->Attr("data-rect")), CRect(0, 0, 400, 300));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].id);
        const SvgNode* g = groups[i + 1];
        EXPECT_EQ(g->Attr("data-ctrl-id"), std::to_string(controls[i].id));
        EXPECT_EQ(ParseRect(g->Attr("data-rect")), controls[i].rect);
        // The control's text is in GBK and the picture in UTF-8, so it is converted before
        // comparing.
        EXPECT_EQ(g->Attr("data-text"), GbkToUtf8Lossy(controls[i].text));
    }
    // A button's caption is drawn as a text inside its group.
    std::vector<const SvgNode*> texts;
    ControlGroup(*root, kButtonMore)->FindAll("text", texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, Utf8(u8"更多"));
}

TEST_F(Picture, TheFrameHoldsTheTitleAndTheCloseBoxAroundTheClientArea) {
    const auto root = Take(PictureOfData(nullptr), "frame");
    // The 400 x 300 client area gets a frame on both sides; the height grows by the caption as
    // well.
    EXPECT_EQ(root->Attr("width"), std::to_string(400 + 2 * CPicture::kFrameWidth));
    EXPECT_EQ(root->Attr("height"),
              std::to_string(300 + 2 * CPicture::kFrameWidth + CPicture::kCaptionHeight));
    const auto captions = Groups(*root, "caption");
    ASSERT_EQ(captions.size(), 1u);
    std::vector<const SvgNode*> texts;
    captions[0]->FindAll("text", texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, Utf8(u8"数据"));
    EXPECT_EQ(Groups(*captions[0], "close-box").size(), 1u);
}

TEST_F(Picture, HiddenControlsHaveNoGroupAndDisabledOnesAreGreyed) {
    const auto root = Take(PictureOfData([](CDialogDriver& d) {
                               d.Control(kButtonMore)->ShowWindow(SW_HIDE);
                               d.Control(kList)->ShowWindow(SW_HIDE);
                               d.Control(IDOK)->EnableWindow(FALSE);
                               d.Control(kCheck)->EnableWindow(FALSE);
                           }),
                           "states");
    EXPECT_EQ(ControlGroup(*root, kButtonMore), nullptr);
    EXPECT_EQ(ControlGroup(*root, kList), nullptr);
    // The cast gives both ids the type int, as a braced list in a range-based for needs a single
    // element type.
    for (int id : {IDOK, static_cast<int>(kCheck)}) {
        SCOPED_TRACE(id);
        const SvgNode* g = ControlGroup(*root, id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Attr("data-disabled"), "1");
        const auto fills = TextFills(*g);
        // back() on an empty vector is undefined, so the test must stop if no text was drawn.
        ASSERT_FALSE(fills.empty());
        // Only the last text is compared, the one painted on top; earlier ones may have another
        // colour.
        EXPECT_EQ(fills.back(), kGreyText);
    }
    // An enabled one keeps the button-text colour.
    const SvgNode* cancel = ControlGroup(*root, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->Has("data-disabled"));
    EXPECT_EQ(TextFills(*cancel), std::vector<std::string>{"#000000"});
}

TEST_F(Picture, ButtonsShowTheirCheckStatesAndTheDefaultOneItsHeavierFrame) {
    const auto root = Take(PictureOfData([](CDialogDriver& d) {
                               d.PickRadio(kRadio2);
                               d.Tick(kCheck, true);
                           }),
                           "buttons");
    // Picking the third radio button must leave the other two at 0, while the check box keeps a
    // state of its own.
    const struct {
        int id;
        const char* check;
    } cases[] = {{kRadio0, "0"}, {kRadio1, "0"}, {kRadio2, "1"}, {kCheck, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const SvgNode* g = ControlGroup(*root, c.id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Attr("data-check"), c.check);
    }
    // A checked radio has its dot, an unchecked one only its ring.
    std::vector<const SvgNode*> on, off;
    ControlGroup(*root, kRadio2)->FindAll("circle", on);
    ControlGroup(*root, kRadio0)->FindAll("circle", off);
    EXPECT_EQ(on.size(), 2u);
    EXPECT_EQ(off.size(), 1u);
    // The default button is framed in black, the other push buttons are not.
    auto blackFrame = [](const SvgNode& g) {
        std::vector<const SvgNode*> rects;
        g.FindAll("rect", rects);
        for (const SvgNode* r : rects)
            if (r->Attr("fill") == "none" && r->Attr("stroke") == "#000000" &&
                !r->Has("stroke-dasharray"))
                return true;
        return false;
    };
    EXPECT_EQ(ControlGroup(*root, IDOK)->Attr("data-default"), "1");
    EXPECT_TRUE(blackFrame(*ControlGroup(*root, IDOK)));
    EXPECT_FALSE(blackFrame(*ControlGroup(*root, IDCANCEL)));
}

TEST_F(Picture, TheFocusedEditShowsItsSelectionAndCaret) {
    const auto root = Take(PictureOfData([](CDialogDriver& d) {
                               d.Type(kEditName, "abc");
                               // Select "bc": the caret stands at the end of the text.
                               d.Control(kEditName)->SendMessage(EM_SETSEL, 1, 3);
                           }),
                           "edit");
    const SvgNode* g = ControlGroup(*root, kEditName);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Attr("data-focus"), "1");
    // The start is included and the end excluded: 1,3 covers the characters at 1 and 2 of "abc",
    // which are "bc".
    EXPECT_EQ(g->Attr("data-selection"), "1,3");
    EXPECT_EQ(g->Attr("data-caret"), "3");
    // The selected part is white on the highlight colour.
    std::vector<const SvgNode*> texts, rects;
    g->FindAll("text", texts);
    g->FindAll("rect", rects);
    bool selected = false;
    // The selected part must be a text of its own: "abc" drawn as one white text wouldn't match.
    for (const SvgNode* t : texts)
        if (t->text == "bc" && t->Attr("fill") == "#ffffff") selected = true;
    EXPECT_TRUE(selected);
    bool highlight = false;
    for (const SvgNode* r : rects)
        if (r->Attr("fill") == "#0078d7") highlight = true;
    EXPECT_TRUE(highlight);
    // An edit without the focus shows neither.
    const SvgNode* other = ControlGroup(*root, kEditInt);
    EXPECT_FALSE(other->Has("data-focus"));
    EXPECT_FALSE(other->Has("data-caret"));
}

TEST_F(Picture, TheSameWindowsGiveTheSameBytes) {
    // Two separate dialogs are run and compared byte for byte, so anything that changes from run
    // to run, such as an address or a handle value, must not get into the picture.
    EXPECT_EQ(PictureOfData(nullptr), PictureOfData(nullptr));
}

TEST_F(Picture, AMessageBoxShowsItsIconTextAndButtonsWithTheDefaultOne) {
    // MB_DEFBUTTON2 makes the second button the default; with Yes, No and Cancel that is No, whose
    // id is 7.
    const CMessageBoxInfo box =
        MessageBoxInfoFor(Gbk(u8"是否保存当前信息？").c_str(), Gbk(u8"提示").c_str(),
                          MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    const auto root = Take(StandInPictureMessageBox(box), "messagebox");
    const auto groups = Groups(*root, "window");
    ASSERT_GE(groups.size(), 1u);
    EXPECT_EQ(groups[0]->Attr("data-kind"), "messagebox");
    EXPECT_EQ(groups[0]->Attr("data-text"), Utf8(u8"提示"));
    std::vector<std::string> buttons, defaults;
    std::string icon, text;
    for (const SvgNode* g : groups) {
        if (g->Attr("data-kind") == "button") {
            buttons.push_back(g->Attr("data-ctrl-id") + " " + g->Attr("data-text"));
            if (g->Has("data-default")) defaults.push_back(g->Attr("data-ctrl-id"));
        }
        if (g->Attr("data-kind") == "icon") icon = g->Attr("data-icon");
        if (g->Attr("data-kind") == "static") text = g->Attr("data-text");
    }
    // Each entry is the button's id and caption, so one comparison checks ids, captions and their
    // order.
    EXPECT_EQ(buttons,
              (std::vector<std::string>{Utf8(u8"6 是"), Utf8(u8"7 否"), Utf8(u8"2 取消")}));
    EXPECT_EQ(defaults, std::vector<std::string>{"7"});
    EXPECT_EQ(icon, "question");
    EXPECT_EQ(text, Utf8(u8"是否保存当前信息？"));
}

TEST_F(Picture, AFileDialogShowsItsNameFilterAndButtons) {
    CFileDialogInfo info;
    // With open false the dialog is for saving, which gives the title and the first button's
    // caption expected below.
    info.open = false;
    info.fileName = "plan.lup";
    // The filter is a list of name and pattern pairs split by '|' and ended by '||'; the combo box
    // shows just the name, which here has "(*.lup)" in it.
    info.filter = Gbk(u8"计划文件 (*.lup)|*.lup||");
    const auto root = Take(StandInPictureFileDialog(info), "filedialog");
    std::vector<std::string> seen;
    for (const SvgNode* g : Groups(*root, "window"))
        seen.push_back(g->Attr("data-kind") + " " + g->Attr("data-text"));
    EXPECT_EQ(seen, (std::vector<std::string>{Utf8(u8"filedialog 另存为"), Utf8(u8"static 文件名:"),
                                              "edit plan.lup", Utf8(u8"static 文件类型:"),
                                              Utf8(u8"combo 计划文件 (*.lup)"),
                                              Utf8(u8"button 保存"), Utf8(u8"button 取消")}));
}

TEST_F(Picture, AReportListShowsItsHeaderAndGridLines) {
    auto lines = [&](bool bGridLines) {
        const std::string svg = PictureOfData([&](CDialogDriver& d) {
            auto* list = static_cast<CListCtrl*>(d.Control(kList));
            // The style is the only difference between the two runs, so the change in the count
            // comes from it.
            if (bGridLines) list->SetExtendedStyle(LVS_EX_GRIDLINES);
            list->InsertColumn(0, "x", LVCFMT_LEFT, 60);
            list->InsertColumn(1, "y", LVCFMT_LEFT, 100);
            list->InsertItem(0, "1");
        });
        const auto root = Take(svg, bGridLines ? "gridlines" : "no-gridlines");
        std::vector<const SvgNode*> found;
        ControlGroup(*root, kList)->FindAll("line", found);
        int grey = 0;
        for (const SvgNode* l : found)
            if (l->Attr("stroke") == "#c0c0c0") ++grey;
        return grey;
    };
    // The list is 220 x 120: a line right of each of the two columns, one under each of the
    // rows that fit below the 20-pixel header (18 high: 5 of them), and the four sides of
    // the frame the list paints with its grid lines.
    EXPECT_EQ(lines(true), 2 + 5 + 4);
    EXPECT_EQ(lines(false), 0);
}
