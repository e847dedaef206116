// A dialog dragged by its caption bar from the page: the state says where it and its picture
// now stand, held to the page's stage, and clicks reach its controls at their new pixels.
#include <nlohmann/json.hpp>

#include "serve_fixture.h"

namespace {

class ServeDragTest : public ServeFixture {
protected:
    nlohmann::json OpenEditor() {
        EXPECT_TRUE(Input({{"kind", "launch"}}));
        EXPECT_TRUE(Input({{"kind", "answer"}, {"x", WaitFor("message")["message"]["default"]}}));
        return WaitFor("dialog", Utf8(u8"计划编排"));
    }
    // Presses on the caption bar 40 pixels into it, moves with the button held by (dx, dy)
    // in two steps, releases: the state then.
    nlohmann::json Drag(const nlohmann::json& s, int dx, int dy) {
        const int x = s["dialog"]["x"].get<int>() + 40, y = s["dialog"]["y"].get<int>() - 12;
        Input({{"kind", "mouse"}, {"what", "down"}, {"x", x}, {"y", y}, {"button", true}});
        Input({{"kind", "mouse"},
               {"what", "move"},
               {"x", x + dx / 2},
               {"y", y + dy / 2},
               {"button", true}});
        Input(
            {{"kind", "mouse"}, {"what", "move"}, {"x", x + dx}, {"y", y + dy}, {"button", true}});
        Input({{"kind", "mouse"}, {"what", "up"}, {"x", x + dx}, {"y", y + dy}});
        return Settle();
    }
};

TEST_F(ServeDragTest, ADraggedDialogIsClickedAtItsNewPlace) {
    ASSERT_TRUE(Input({{"kind", "resize"}, {"x", 1024}, {"y", 600}}));
    nlohmann::json s = OpenEditor();
    const int x0 = s["dialog"]["x"], y0 = s["dialog"]["y"];
    // The picture's client area stands at the dialog's place: its top-left is the frame's.
    EXPECT_EQ(s["dialog"]["at"], nlohmann::json::array({x0 - 4, y0 - 26}));
    int cx = 0, cy = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"关闭"), &cx, &cy));

    s = Drag(s, 150, 70);
    ASSERT_EQ(s["mode"], "dialog");
    EXPECT_EQ(s["dialog"]["x"], x0 + 150);
    EXPECT_EQ(s["dialog"]["y"], y0 + 70);
    EXPECT_EQ(s["dialog"]["at"], nlohmann::json::array({x0 + 150 - 4, y0 + 70 - 26}));
    int nx = 0, ny = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"关闭"), &nx, &ny));
    EXPECT_EQ(nx, cx + 150);
    EXPECT_EQ(ny, cy + 70);

    // Dragged far up and left, the bar's grabbed point stays on the stage.
    s = Drag(s, -3000, -3000);
    EXPECT_EQ(s["dialog"]["x"], -40);
    EXPECT_EQ(s["dialog"]["y"], 12);

    ASSERT_TRUE(Centre(s, Utf8(u8"关闭"), &nx, &ny));
    ClickAt(nx, ny);
    EXPECT_EQ(Settle()["mode"], "map");
}

}  // namespace
