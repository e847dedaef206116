// jxtp-host run and pictures: --pictures DIR takes one of each dialog, message box and file
// dialog as it appears and of the dialog after each action; a failing line names the
// picture of what appeared; "show picture FILE" writes the open dialog's picture.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/files_fixture.h"
#include "picture/svg_reader.h"
#include "run_fixture.h"

namespace {

// The kinds and texts of a picture's top group: "dialog 试验", "messagebox 试验程序".
std::string TopOf(const std::string& svg) {
    std::string error;
    const auto root = ParseSvg(svg, &error);
    if (!root) return "not a picture: " + error;
    const auto groups = Groups(*root, "window");
    return groups.empty() ? "no window"
                          : groups[0]->Attr("data-kind") + " " + groups[0]->Attr("data-text");
}

// The check state a picture gives a control ("" when it has none).
std::string CheckOf(const std::string& svg, int id) {
    std::string error;
    const auto root = ParseSvg(svg, &error);
    if (root)
        for (const SvgNode* g : Groups(*root, "window"))
            if (g->Attr("data-ctrl-id") == std::to_string(id)) return g->Attr("data-check");
    return "";
}

}  // namespace

TEST_F(Run, PicturesOfEveryDialogBoxAndActionGoIntoTheFolder) {
    const std::string pics = dir.path() + "/pics";
    const Outcome o = Trial(Utf8(u8"launch\ndialog \"试验\"\n  tick \"备注\" on\n  click #140\n"
                                 u8"message \"打开文件吗？\" yes\nopen \"a.lui\"\n  close\n"),
                            "--pictures " + pics + " ");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> expected = {"001-line2-dialog.svg", "002-line3-action.svg",
                                               "003-line5-message.svg", "004-line6-open.svg",
                                               "005-line4-action.svg"};
    ASSERT_EQ(FolderNames(pics), expected);
    const std::vector<std::string> tops = {Utf8(u8"dialog 试验"), Utf8(u8"dialog 试验"),
                                           Utf8(u8"messagebox 试验程序"), Utf8(u8"filedialog 打开"),
                                           Utf8(u8"dialog 试验")};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string svg = ReadBytes(pics + "/" + expected[i]);
        EXPECT_EQ(TopOf(svg), tops[i]);
        EXPECT_EQ(RenderWithRsvg(svg, dir.path(), expected[i].substr(0, 3)), "");
    }
    // The tick shows in the picture after it.
    EXPECT_EQ(CheckOf(ReadBytes(pics + "/001-line2-dialog.svg"), 101), "0");
    EXPECT_EQ(CheckOf(ReadBytes(pics + "/002-line3-action.svg"), 101), "1");
}

TEST_F(Run, AFailingLineNamesThePictureOfWhatAppeared) {
    struct Case {
        const char* what;
        const char8_t* scenario;
        const char* options;
        std::string picture;  // relative to the home folder
        const char8_t* top;
    };
    const Case cases[] = {
        {"an expectation in a dialog", u8"launch\ndialog \"试验\"\n  expect #100 text \"9\"\n", "",
         "jxtp-s-failure-line3.svg", u8"dialog 试验"},
        {"another dialog than the one that appeared", u8"launch\ndialog \"别的\"\n", "",
         "jxtp-s-failure-line2.svg", u8"dialog 试验"},
        {"a message box answered wrong",
         u8"launch\ndialog \"试验\"\n  click #140\nmessage \"别的\" yes\n", "",
         "jxtp-s-failure-line4.svg", u8"messagebox 试验程序"},
        {"the scenario ended in a dialog", u8"launch\ndialog \"试验\"\n", "",
         "jxtp-s-failure-end.svg", u8"dialog 试验"},
        {"with a folder of pictures", u8"launch\ndialog \"试验\"\n  expect #100 text \"9\"\n",
         "--pictures pics ", "pics/failure-line3.svg", u8"dialog 试验"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string options = c.options;
        if (!options.empty()) options = "--pictures " + dir.path() + "/pics ";
        const Outcome o = Trial(Utf8(c.scenario), options);
        EXPECT_EQ(o.status, 1) << o.err;
        const std::string path = dir.path() + "/" + c.picture;
        EXPECT_NE(o.err.find("\n  picture: " + path), std::string::npos) << o.err;
        EXPECT_EQ(TopOf(ReadBytes(path)), Utf8(c.top));
    }
    // Outside a dialog nothing is shown, and no picture is named.
    const Outcome o = Trial("expect status 5\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err.find("picture:"), std::string::npos) << o.err;
}

TEST_F(Run, AFailurePictureOfATestGoesIntoTheTestProgramsOwnFolder) {
    // Every test program runs with a temporary folder of its own, which the programs it
    // starts inherit, so that two runs of the tests never overwrite each other's pictures.
    const char* tmp = std::getenv("TMPDIR");
    ASSERT_NE(tmp, nullptr);
    const std::string folder = tmp;
    EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind("jxtp-run-", 0), 0u)
        << folder;
    const std::string path = dir.path() + "/s.txt";
    std::ofstream(path) << Utf8(u8"launch\ndialog \"试验\"\n  expect #100 text \"9\"\n");
    int status = 0;
    const std::string err = RunCommand(std::string(JXTP_HOST_PATH) + " --module " +
                                           JXTP_TRIAL_MODULE_PATH + " run " + path + " 2>&1",
                                       &status);
    EXPECT_EQ(status, 1) << err;
    const std::string picture = folder + "/jxtp-s-failure-line3.svg";
    EXPECT_NE(err.find("\n  picture: " + picture), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(Run, ShowPictureWritesTheOpenDialogsPicture) {
    const Outcome o =
        Trial(Utf8(u8"launch\ndialog \"试验\"\n  tick \"备注\" on\n"
                   u8"  show picture \"shown.svg\"\n  close\n"));
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string svg = ReadBytes(dir.path() + "/shown.svg");
    EXPECT_EQ(TopOf(svg), Utf8(u8"dialog 试验"));
    EXPECT_EQ(CheckOf(svg, 101), "1");
    // A file that cannot be written fails the line.
    const Outcome bad =
        Trial(Utf8(u8"launch\ndialog \"试验\"\n  show picture \"no/such/folder/x.svg\"\n"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot write " + dir.path() + "/no/such/folder/x.svg"),
              std::string::npos)
        << bad.err;
}
