// The names and folders the page may give: what stays inside home and what is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ServePaths.h"
#include "support/testsupport.h"

namespace {

// Gives each test its own tree under /tmp and deletes it afterwards. Home sits one level below the
// root, so "outside" is a real sibling that a ".." or a link could reach: a refusal can't be
// explained by a missing target. The listing tests spell out the full contents of home and sub, so
// a file added in SetUp can change their expected strings.
class ServePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char dir[] = "/tmp/jxtp-serve-paths-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_root = dir;
        m_home = m_root + "/home";
        std::filesystem::create_directories(m_home + "/sub/deeper");
        std::filesystem::create_directories(m_home + "/.ssh");
        std::filesystem::create_directories(m_home + "/sub/.git");
        std::ofstream(m_home + "/.ssh/id_rsa") << "key";
        std::filesystem::create_directories(m_root + "/outside");
        std::ofstream(m_root + "/outside/secret.lup") << "secret";
        std::ofstream(m_home + "/plan.lup") << "plan";
        std::ofstream(m_home + "/sub/a.LUP") << "a";
        std::ofstream(m_home + "/sub/roads.lui") << "r";
        std::ofstream(m_home + "/.hidden.lup") << "h";
        // The name on disk is in GBK bytes, while the listing test expects it back in UTF-8.
        std::ofstream(m_home + "/" + Gbk(u8"计划一.lup")) << "gbk";
        // One link leads to a folder and one to a file, both with existing targets. link.lup also
        // fits "*.lup", so only its being a link can keep it out of a listing.
        ASSERT_EQ(symlink((m_root + "/outside").c_str(), (m_home + "/outdir").c_str()), 0);
        ASSERT_EQ(symlink((m_root + "/outside/secret.lup").c_str(), (m_home + "/link.lup").c_str()),
                  0);
    }
    // remove_all deletes the links themselves and doesn't follow them.
    void TearDown() override { std::filesystem::remove_all(m_root); }
    std::string m_root, m_home;
};

// Names go in as UTF-8 and come out as GBK. A leading dot is enough for refusal, but dots further
// on are allowed: "..." fails while "a." and "a..b" pass.
TEST_F(ServePathsTest, NamesWithSeparatorsDotsOrControlsAreRefused) {
    struct Case {
        const char8_t* name;
        bool ok;
    } cases[] = {
        {u8"plan.lup", true},  {u8"计划 一.lup", true},  {u8"", false},
        {u8".", false},        {u8"..", false},          {u8"../plan.lup", false},
        {u8"a/b.lup", false},  {u8"a\\b.lup", false},    {u8"/etc", false},
        {u8"a\tb", false},     {u8"a\nb", false},        {u8"\x7f", false},
        {u8"\xff\xfe", false}, {u8"😀.lup", false},  // the last two: not UTF-8, not GBK
        {u8".ssh", false},     {u8".hidden.lup", false}, {u8"...", false},
        {u8"a.", true},        {u8"a..b", true},
    };
    for (const Case& c : cases) {
        const std::string name = Utf8(c.name);
        std::string gbk, why;
        EXPECT_EQ(ServeName(name, &gbk, &why), c.ok) << name << ": " << why;
        if (c.ok)
            EXPECT_EQ(gbk, Gbk(c.name)) << name;
        else
            EXPECT_FALSE(why.empty()) << name;
    }
}

// An empty folder means home itself. "sub/.." is refused although it would resolve to home, so the
// parts of the path count and not only where it ends up.
TEST_F(ServePathsTest, FoldersStayBelowHomeAndFollowNoLink) {
    struct Case {
        const char* folder;
        const char* path;  // below home, or null when refused
    } cases[] = {
        {"", ""},
        {"sub", "/sub"},
        {"sub/deeper", "/sub/deeper"},
        {"..", nullptr},
        {"sub/..", nullptr},
        {"sub/../..", nullptr},
        {"/", nullptr},
        {"/tmp", nullptr},
        {"outdir", nullptr},
        {"missing", nullptr},
        {"sub//deeper", nullptr},
        {"plan.lup", nullptr},
        {".ssh", nullptr},
        {"sub/.git", nullptr},
    };
    for (const Case& c : cases) {
        std::string path, why;
        const bool ok = ServeFolder(m_home, c.folder, &path, &why);
        EXPECT_EQ(ok, c.path != nullptr) << c.folder << ": " << why;
        // c.path is null for a refused folder and must not be added to a string, hence the second
        // condition.
        if (ok && c.path) {
            EXPECT_EQ(path, m_home + c.path) << c.folder;
        }
    }
}

TEST_F(ServePathsTest, FilesMayBeNewButNeverLinksOrFolders) {
    struct Case {
        const char* folder;
        const char* name;
        bool ok;
    } cases[] = {
        {"", "plan.lup", true},
        {"", "new.lup", true},
        {"sub", "a.LUP", true},
        {"", "link.lup", false},
        {"outdir", "secret.lup", false},
        {"", "sub", false},
        {"", "../outside/secret.lup", false},
        {"sub/..", "plan.lup", false},
        {"", ".hidden.lup", false},
        {".ssh", "id_rsa", false},
        {"sub/.git", "x.lup", false},
    };
    for (const Case& c : cases) {
        std::string path, why;
        EXPECT_EQ(ServeFile(m_home, c.folder, c.name, &path, &why), c.ok)
            << c.folder << " " << c.name << ": " << why;
    }
}

TEST_F(ServePathsTest, ListingsFilterByPatternAndLeaveOutLinksAndHiddenNames) {
    // Joins the entries in the order received, folders in brackets and a space after each, so the
    // comparisons below check order as well as content.
    auto names = [](const std::vector<CServeEntry>& list) {
        std::string out;
        for (const CServeEntry& e : list) out += (e.bFolder ? "[" + e.name + "]" : e.name) + " ";
        return out;
    };
    // sub is listed although it doesn't fit "*.lup": patterns filter files, not folders.
    EXPECT_EQ(names(ServeList(m_home, "*.lup")), "[sub] plan.lup " + Utf8(u8"计划一.lup") + " ");
    // a.LUP fits "*.lup", so case is ignored here.
    EXPECT_EQ(names(ServeList(m_home + "/sub", "*.lup")), "[deeper] a.LUP ");
    // The order of the patterns doesn't order the result: a.LUP precedes roads.lui though "*.lui"
    // is given first.
    EXPECT_EQ(names(ServeList(m_home + "/sub", "*.lui;*.lup")), "[deeper] a.LUP roads.lui ");
    EXPECT_EQ(names(ServeList(m_home + "/sub", "*.*")), "[deeper] a.LUP roads.lui ");
}

// The safe writer's temporary names, NAME.~ and 1 to 8 lowercase hex digits and .tmp, are
// left out of every listing; names that only look like them are listed.
TEST_F(ServePathsTest, ListingsLeaveOutTheLeftoversOfSaves) {
    // Only the end of a name decides: "x.~1.tmp.~2.tmp" is left out for its last part, while
    // "plan.lup.~1f.tmp.lup" is listed. Nine digits, an uppercase F or an uppercase .TMP also keep
    // a name listed.
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"plan.lup.~1.tmp", false},        {"plan.lup.~1f.tmp", false},
        {"plan.lup.~abcdef01.tmp", false}, {"plan.~0.tmp", false},
        {"x.~deadbeef.tmp", false},        {"plan.lup.~123456789.tmp", true},
        {"plan.lup.~1F.tmp", true},        {"plan.lup.~.tmp", true},
        {"plan.lup.~1g.tmp", true},        {"plan.lup.1f.tmp", true},
        {"plan.lup~1f.tmp", true},         {"plan.lup.~1f.TMP", true},
        {"plan.lup.~1f.tmp.lup", true},    {"a.tmp", true},
        {"x.~1.tmp.~2.tmp", false},
    };
    std::filesystem::create_directories(m_home + "/left");
    // Each temporary stream closes at the end of its statement, so the files are all there before
    // the listing is read.
    for (const Case& c : cases) std::ofstream(m_home + "/left/" + c.name) << "x";
    const std::vector<CServeEntry> list = ServeList(m_home + "/left", "*.*");
    for (const Case& c : cases) {
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const CServeEntry& e) { return e.name == c.name; });
        EXPECT_EQ(listed, c.listed) << c.name;
    }
}

// The closing "||" adds no third, empty filter, and an empty string still yields one filter that
// takes "*.*".
TEST(ServeFilters, PairsOfLabelAndPatterns) {
    const std::vector<CServeFilter> f =
        ServeFilters(Gbk(u8"计划文件(*.lup)|*.lup|所有文件(*.*)|*.*||"));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].label, Utf8(u8"计划文件(*.lup)"));
    EXPECT_EQ(f[0].patterns, "*.lup");
    EXPECT_EQ(f[1].patterns, "*.*");
    ASSERT_EQ(ServeFilters("").size(), 1u);
    EXPECT_EQ(ServeFilters("")[0].patterns, "*.*");
    // The blank after the semicolon isn't part of the second pattern.
    EXPECT_TRUE(ServeMatches("x.lup", "*.lui; *.lup"));
    // A pattern has to cover the whole name, so the extra "e" is enough to fail.
    EXPECT_FALSE(ServeMatches("x.lupe", "*.lup"));
    EXPECT_FALSE(ServeMatches("lup", "*.lup"));
    EXPECT_TRUE(ServeMatches("ab.lup", "a?.lup"));
}

}  // namespace
