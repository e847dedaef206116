// Reading scenario files: the bounds on a file's size and a line's length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenario/ScenarioLoader.h"
#include "scenario/ScenarioTokens.h"
#include "support/testsupport.h"

namespace {

// The longest line is read, one more byte is refused with its line number; the end of
// line does not count.
TEST(ScenarioFile, LinesLongerThanTheBoundAreRefused) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string longest = "click " + std::string(kMaxScenarioLine - 6, 'x');
    const Case cases[] = {
        {longest + "\r\n", ""},
        {"\n" + longest + "\n", ""},
        {"# note\n" + longest + "x\n", "line 2: longer than 65536 bytes"},
        {"# " + std::string(kMaxScenarioLine, '#') + "\n", "line 1: longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        std::vector<ScenarioLine> lines;
        std::string error;
        EXPECT_EQ(ParseScenario(c.text, &lines, &error), c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScenarioFile, FileLargerThan256MiBIsNotRead) {
    TempDir dir;
    const std::string path = dir.path() + "/large.txt";
    std::ofstream(path) << "click\n";
    std::filesystem::resize_file(path, (uint64_t{256} << 20) + 1);
    std::vector<ScenarioLine> lines;
    std::string base, error;
    EXPECT_FALSE(LoadScenarioFile(path, &lines, &base, &error));
    EXPECT_EQ(error, path + ": the file is larger than 256 MiB");
    EXPECT_FALSE(LoadScenarioFile(dir.path() + "/none.txt", &lines, &base, &error));
    EXPECT_EQ(error, "cannot read " + dir.path() + "/none.txt");
}

}  // namespace
