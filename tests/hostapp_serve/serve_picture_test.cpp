// The pictures the page shows and the pixels input is aimed at: a click at the middle of a
// window's rectangle in the toolkit's picture reaches that window, in dialogs and in message
// boxes; a message box answers its keys; a press on a disabled window does nothing.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "serve_fixture.h"
#include "toolkit/pictures/picture.h"

namespace {

// A group of the picture: kind, control id, text and rectangle in picture pixels.
struct CDrawn {
    std::string kind, text;
    int id = -1;
    int x = 0, y = 0, w = 0, h = 0;
};

// The window groups of a picture, read with patterns of their own. data-rect is in the
// client coordinates of the picture's top window, which stands inside the frame and caption.
std::vector<CDrawn> Drawn(const std::string& svg) {
    std::vector<CDrawn> out;
    const std::regex tag("<g [^>]*class=\"window\"[^>]*>");
    auto attr = [](const std::string& t, const std::string& name) {
        std::smatch m;
        return std::regex_search(t, m, std::regex(" " + name + "=\"([^\"]*)\"")) ? m[1].str()
                                                                                 : std::string();
    };
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::string t = it->str();
        CDrawn d;
        d.kind = attr(t, "data-kind");
        d.text = attr(t, "data-text");
        const std::string id = attr(t, "data-ctrl-id");
        if (!id.empty()) d.id = std::stoi(id);
        int l = 0, top = 0, r = 0, b = 0;
        if (std::sscanf(attr(t, "data-rect").c_str(), "%d,%d,%d,%d", &l, &top, &r, &b) != 4)
            continue;
        d.x = l + CPicture::kFrameWidth;
        d.y = top + CPicture::kFrameWidth + CPicture::kCaptionHeight;
        d.w = r - l;
        d.h = b - top;
        out.push_back(d);
    }
    return out;
}

class ServePictureTest : public ServeFixture {
protected:
    std::string Picture() {
        auto res = m_pClient->Get(WithToken("/api/picture.svg"));
        return res && res->status == 200 ? res->body : std::string();
    }
    const CDrawn* Find(const std::vector<CDrawn>& drawn, const std::string& kind,
                       const std::string& text) {
        for (const CDrawn& d : drawn)
            if (d.kind == kind && d.text == text) return &d;
        return nullptr;
    }
    void ClickMiddle(const CDrawn& d) { ClickAt(d.x + d.w / 2, d.y + d.h / 2); }
    // Launches the command and waits for its first message box (there are no teams yet).
    nlohmann::json LaunchToTheBox() {
        EXPECT_TRUE(Input({{"kind", "launch"}}));
        return WaitFor("message");
    }
};

// The message box's OK drawn in its picture is where a click answers it, and the state
// gives its rectangle; in the editor every control stands in the picture where the control
// map puts it, and a click at the middle of "编辑队组" as drawn opens the team dialog.
TEST_F(ServePictureTest, AClickAtTheMiddleOfADrawnButtonPressesIt) {
    const nlohmann::json box = LaunchToTheBox();
    std::vector<CDrawn> drawn = Drawn(Picture());
    const CDrawn* ok = Find(drawn, "button", Utf8(u8"确定"));
    ASSERT_TRUE(ok) << Picture();
    ASSERT_EQ(box["message"]["buttons"].size(), 1u);
    EXPECT_EQ(box["message"]["buttons"][0]["rect"], nlohmann::json({ok->x, ok->y, ok->w, ok->h}));
    ClickMiddle(*ok);
    const nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));

    drawn = Drawn(Picture());
    std::map<int, int> ids;  // how often each id is drawn
    for (const CDrawn& d : drawn) ++ids[d.id];
    int compared = 0;
    for (const nlohmann::json& c : s["dialog"]["controls"]) {
        const int id = c["id"].get<int>();
        if (id <= 0 || ids[id] != 1) continue;
        for (const CDrawn& d : drawn) {
            if (d.id != id) continue;
            SCOPED_TRACE(c.dump());
            EXPECT_EQ(d.x, c["x"].get<int>());
            EXPECT_EQ(d.y, c["y"].get<int>());
            EXPECT_EQ(d.w, c["w"].get<int>());
            EXPECT_EQ(d.h, c["h"].get<int>());
            ++compared;
        }
    }
    EXPECT_GE(compared, 10);
    const CDrawn* teams = Find(drawn, "button", Utf8(u8"编辑队组"));
    ASSERT_TRUE(teams);
    ClickMiddle(*teams);
    WaitFor("dialog", Utf8(u8"队别管理"));
}

// A message box takes a click on its button, Enter and Esc; a press on the button released
// away from it answers nothing, as a push button does.
TEST_F(ServePictureTest, AMessageBoxAnswersItsButtonAndItsKeys) {
    struct Case {
        const char* what;
        std::function<void(const CDrawn&)> act;
        bool answered;
    } cases[] = {
        {"a click on OK", [this](const CDrawn& ok) { ClickMiddle(ok); }, true},
        {"Enter",
         [this](const CDrawn&) {
             Input({{"kind", "key"}, {"vk", 13}});
         },
         true},
        {"Esc",
         [this](const CDrawn&) {
             Input({{"kind", "key"}, {"vk", 27}});
         },
         true},
        {"a press on OK released beside it",
         [this](const CDrawn& ok) {
             Input({{"kind", "mouse"},
                    {"what", "down"},
                    {"x", ok.x + ok.w / 2},
                    {"y", ok.y + ok.h / 2},
                    {"button", true}});
             Input({{"kind", "mouse"}, {"what", "up"}, {"x", ok.x + ok.w + 20}, {"y", ok.y}});
         },
         false},
        {"a click beside OK", [this](const CDrawn& ok) { ClickAt(ok.x - 3, ok.y + ok.h / 2); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchToTheBox();
        const std::vector<CDrawn> drawn = Drawn(Picture());
        const CDrawn* ok = Find(drawn, "button", Utf8(u8"确定"));
        ASSERT_TRUE(ok);
        c.act(*ok);
        nlohmann::json s = Settle();
        EXPECT_EQ(s["mode"], c.answered ? "dialog" : "message");
        if (!c.answered) {
            ASSERT_TRUE(Input({{"kind", "key"}, {"vk", 13}}));
        }
        s = WaitFor("dialog", Utf8(u8"计划编排"));
        int x = 0, y = 0;
        ASSERT_TRUE(Centre(s, Utf8(u8"关闭"), &x, &y));
        ClickAt(x, y);
        WaitFor("map");
    }
}

// "保存" is disabled in an editor without a plan: a click on it opens no file dialog and the
// editor stays as it was.
TEST_F(ServePictureTest, APressOnADisabledWindowDoesNothing) {
    const nlohmann::json box = LaunchToTheBox();
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", box["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    const nlohmann::json* save = nullptr;
    for (const nlohmann::json& c : s["dialog"]["controls"])
        if (c["text"] == Utf8(u8"保存")) save = &c;
    ASSERT_TRUE(save);
    ASSERT_FALSE((*save)["enabled"].get<bool>());
    const int x = (*save)["x"].get<int>() + (*save)["w"].get<int>() / 2;
    const int y = (*save)["y"].get<int>() + (*save)["h"].get<int>() / 2;
    Input({{"kind", "mouse"}, {"what", "dblclick"}, {"x", x}, {"y", y}, {"button", true}});
    ClickAt(x, y);
    const nlohmann::json after = Settle();
    EXPECT_EQ(after["mode"], "dialog");
    EXPECT_EQ(after["dialog"]["title"], Utf8(u8"计划编排"));
    EXPECT_EQ(after["note"], "");
}

}  // namespace

namespace {

// The focused edit box's caret on the screen, from the state (null without one).
const nlohmann::json* CaretOf(const nlohmann::json& s, const nlohmann::json** pControl) {
    for (const nlohmann::json& c : s["dialog"]["controls"])
        if (c["focus"] == true && c.contains("caret")) {
            *pControl = &c;
            return &c["caret"];
        }
    return nullptr;
}

// The state gives the focused edit's caret in screen pixels: it moves with what is typed, a
// click at the start of the text puts it at the text's left edge, and a window without an
// edit focused has none.
TEST_F(ServePictureTest, TheStateGivesTheFocusedEditsCaret) {
    const nlohmann::json box = LaunchToTheBox();
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", box["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    const nlohmann::json* control = nullptr;
    EXPECT_EQ(CaretOf(s, &control), nullptr) << s.dump();
    int x = 0, y = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"编辑队组"), &x, &y));
    ClickAt(x, y);
    s = WaitFor("dialog", Utf8(u8"队别管理"));
    ASSERT_TRUE(ClickTool(s, 16000, 1));
    s = Settle();
    ASSERT_TRUE(ClickCell(s, 16001, 0, 1)) << s.dump();
    ASSERT_TRUE(Input({{"kind", "text"}, {"text", "ab"}}));
    s = Settle();
    const nlohmann::json* caret = CaretOf(s, &control);
    ASSERT_TRUE(caret) << s.dump();
    const nlohmann::json edit = *control;
    const int afterTwo = (*caret)["x"].get<int>(), top = (*caret)["y"].get<int>();
    const int h = (*caret)["h"].get<int>();
    EXPECT_GT(h, 0);
    EXPECT_GE(top, edit["y"].get<int>());
    EXPECT_LE(top + h, edit["y"].get<int>() + edit["h"].get<int>());
    ASSERT_TRUE(Input({{"kind", "text"}, {"text", Utf8(u8"中")}}));
    s = Settle();
    caret = CaretOf(s, &control);
    ASSERT_TRUE(caret);
    // A byte of text is h/2 wide, a double-byte character two of them.
    const int w = h / 2;
    EXPECT_EQ((*caret)["x"].get<int>(), afterTwo + 2 * w);
    EXPECT_EQ((*caret)["y"].get<int>(), top);
    // A click left of the text's first character puts the caret at its left edge.
    ClickAt(edit["x"].get<int>() + 1, top + h / 2);
    s = Settle();
    caret = CaretOf(s, &control);
    ASSERT_TRUE(caret) << s.dump();
    EXPECT_EQ((*caret)["x"].get<int>(), afterTwo - 2 * w);
}

}  // namespace
