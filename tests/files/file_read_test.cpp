// The file stand-in's reading side: what opening to read refuses and why, the whole-file
// read bounded by the bytes it actually reads, and what counts as the same file.
// FIFOs, links and /proc are Linux's; Windows has its device NUL.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>

#include "archive/file.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"
#include "toolkit/files.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Sets up files, folders and links in a temporary folder and checks CFile's answers for them, and
// for a device, through tables of cases. Open refuses by the kind of file or with a system error
// and keeps the reason for GetOpenError and GetOpenErrorText. ReadAll goes from a path to its
// bytes in one call and reports a status, while SameFile compares what two paths lead to. Cases
// that need Linux drop out of the tables on Windows.
const char* const kDevice = "NUL";
#else
// Can be opened but has no end, so reading it through would not return; it has to be refused for
// its kind.
const char* const kDevice = "/dev/zero";
#endif

class FileRead : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.path() + kPathSeparator + name; }
    TempDir dir;
};

TEST_F(FileRead, OpeningToReadSaysWhyItFailed) {
    WriteBytes(Path("file"), "abc");
    fs::create_directory(Path("folder"));
#ifndef _WIN32
    // Nothing writes to this FIFO, so a plain open for reading would wait for a writer; the
    // refusal has to come without that wait.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    // The link names itself, so following it never arrives at a file.
    fs::create_symlink("loop", Path("loop"));
#endif
    const struct {
        std::string path;
        // 0 means that opening must succeed; kNotRegular is CFile's own value, and the others come
        // from errno.
        int error;
        const char* text;
    } cases[] = {
        {Path("file"), 0, ""},
        {Path("folder"), CFile::kNotRegular, "not a regular file (a folder)"},
        {kDevice, CFile::kNotRegular, "not a regular file (a device)"},
        {Path("none"), ENOENT, "No such file or directory"},
#ifndef _WIN32
        {Path("fifo"), CFile::kNotRegular, "not a regular file (a FIFO)"},
        {Path("loop"), ELOOP, "Too many levels of symbolic links"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CFile f;
        EXPECT_EQ(f.Open(c.path, CFile::modeRead), c.error == 0);
        EXPECT_EQ(f.GetOpenError(), c.error);
        EXPECT_EQ(f.GetOpenErrorText(), c.text);
    }
    // A success after a failure forgets it.
    CFile f;
    EXPECT_FALSE(f.Open(Path("folder"), CFile::modeRead));
    EXPECT_TRUE(f.Open(Path("file"), CFile::modeRead));
    EXPECT_EQ(f.GetOpenError(), 0);
    // Larger than the file: getting 3 bytes where 8 were asked for is the end of the file, not a
    // failed read.
    char buffer[8];
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 3u);
    EXPECT_FALSE(f.ReadFailed());
}

// The bound holds for what is read: a file the system sizes as empty (as it does those of
// /proc) is held to it as well as one whose size tells.
TEST_F(FileRead, ReadAllIsBoundedByTheBytesRead) {
    WriteBytes(Path("ten"), "0123456789");
    WriteBytes(Path("empty"), "");
#ifndef _WIN32
    const std::string proc = "/proc/self/status";
    // If the size were not 0, the case with this path would not show that the bound holds for the
    // bytes read.
    ASSERT_EQ(fs::file_size(proc), 0u);
#endif
    const struct {
        std::string path;
        uint64_t max;
        CFile::ReadAllStatus status;
        std::string bytes;
    } cases[] = {
        {Path("ten"), 10, CFile::ReadAllStatus::ok, "0123456789"},
        {Path("ten"), 9, CFile::ReadAllStatus::tooLarge, ""},
        {Path("empty"), 0, CFile::ReadAllStatus::ok, ""},
        {Path("ten"), UINT64_MAX, CFile::ReadAllStatus::ok, "0123456789"},  // no bound
        {kDevice, 16, CFile::ReadAllStatus::cannotOpen, ""},
        {Path("none"), 16, CFile::ReadAllStatus::cannotOpen, ""},
#ifndef _WIN32
        {proc, 16, CFile::ReadAllStatus::tooLarge, ""},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.max));
        // Old content must go even when the read is refused: ten bytes against a bound of 9 leave
        // an empty string, neither this text nor the first nine bytes.
        std::string bytes = "left over";
        EXPECT_EQ(CFile::ReadAll(c.path, c.max, &bytes), c.status);
        EXPECT_EQ(bytes, c.bytes);
    }
    std::string bytes, why;
#ifndef _WIN32
    EXPECT_EQ(CFile::ReadAll(proc, 1 << 20, &bytes, &why), CFile::ReadAllStatus::ok);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
#endif
    EXPECT_EQ(CFile::ReadAll(kDevice, 16, &bytes, &why), CFile::ReadAllStatus::cannotOpen);
    EXPECT_EQ(why, "not a regular file (a device)");
}

TEST_F(FileRead, SameFileLooksThroughLinks) {
    WriteBytes(Path("a"), "a");
    // The same content as a, so equal bytes alone must not count as the same file.
    WriteBytes(Path("b"), "a");
#ifndef _WIN32
    fs::create_symlink("a", Path("link"));
#endif
    fs::create_hard_link(Path("a"), Path("hard"));
    // Needed for the path sub/../a, which leads back to a through an existing folder.
    fs::create_directory(Path("sub"));
    const struct {
        std::string other;
        bool same;
    } cases[] = {
        {Path("a"), true},
        {Path("hard"), true},
        {Path("sub") + kPathSeparator + ".." + kPathSeparator + "a", true},
        {Path("b"), false},
        {Path("none"), false},
#ifndef _WIN32
        {Path("link"), true},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        EXPECT_EQ(CFile::SameFile(Path("a"), c.other), c.same);
        EXPECT_EQ(CFile::SameFile(c.other, Path("a")), c.same);
    }
    // Equal names are not enough: a path that leads to no file is not even the same as itself.
    EXPECT_FALSE(CFile::SameFile(Path("none"), Path("none")));
}

}  // namespace
