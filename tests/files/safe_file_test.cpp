// The safe writer: the target holds all or nothing of a write, no temporary file is left
// behind whatever fails, a read-only target or one that is not a regular file is refused and
// left as it was, links are written through, the replaced file's mode and owner are kept,
// and the leftovers of killed writers go with the next save.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/FileCopy.h"
#include "common/SafeFile.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    void TearDown() override { SetFileWriteFaultHook(nullptr); }

    std::string Target() const { return dir.path() + kPathSeparator + "data.dat"; }

    // Writes "one", "two", "three" in three writes, then fills the first byte in place.
    static BOOL WriteThree(CFile& f) {
        return f.Write("one", 3) && f.Write("two", 3) && f.Write("three", 5) &&
               f.Seek(0, CFile::begin) && f.Write("O", 1);
    }

    TempDir dir;
};

TEST_F(SafeFileTest, WritesANewFileAndReplacesAnOldOne) {
    ASSERT_TRUE(WriteFileSafely(Target(), WriteThree));
    EXPECT_EQ(ReadBytes(Target()), "Onetwothree");
    ASSERT_TRUE(WriteFileSafely(Target(), [](CFile& f) { return f.Write("x", 1); }));
    EXPECT_EQ(ReadBytes(Target()), "x");  // replaced, not overwritten in place
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"data.dat"});
}

TEST_F(SafeFileTest, EveryFailedWriteLeavesTheOldFile) {
    WriteBytes(Target(), "previous content");
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        SetFileWriteFaultHook([failing](int n) { return n != failing; });
        const BOOL ok = WriteFileSafely(Target(), WriteThree);
        SetFileWriteFaultHook(nullptr);
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"data.dat"});
        if (ok) {
            EXPECT_EQ(failing, 5);  // four writes, all of which failed in turn before
            EXPECT_EQ(ReadBytes(Target()), "Onetwothree");
            break;
        }
        EXPECT_EQ(ReadBytes(Target()), "previous content");
        ASSERT_LT(failing, 5);
    }
}

TEST_F(SafeFileTest, AWriterThatGivesUpLeavesTheOldFile) {
    WriteBytes(Target(), "previous");
    EXPECT_FALSE(WriteFileSafely(Target(), [](CFile& f) {
        f.Write("partial", 7);
        return FALSE;
    }));
    EXPECT_FALSE(WriteFileSafely(Target(), [](CFile& f) {
        f.Write("closed", 6);
        f.Close();  // the file must stay open: this cannot be synced
        return TRUE;
    }));
    EXPECT_EQ(ReadBytes(Target()), "previous");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"data.dat"});
}

TEST_F(SafeFileTest, AReadOnlyTargetIsRefused) {
    WriteBytes(Target(), "keep me");
    fs::permissions(Target(), fs::perms::owner_read | fs::perms::group_read);
    bool called = false;
    EXPECT_FALSE(WriteFileSafely(Target(), [&](CFile& f) {
        called = true;
        return f.Write("new", 3);
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(SafeFileProblem(), "it is read-only");
    EXPECT_EQ(ReadBytes(Target()), "keep me");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"data.dat"});
#ifdef _WIN32
    EXPECT_TRUE(CFile::IsReadOnly(Target()));  // the read-only attribute, which has no groups
#else
    EXPECT_EQ(fs::status(Target()).permissions(), fs::perms::owner_read | fs::perms::group_read);
#endif
}

TEST_F(SafeFileTest, AMissingFolderIsAFailure) {
    bool called = false;
    EXPECT_FALSE(WriteFileSafely(dir.path() + "/no/such/data.dat", [&](CFile&) {
        called = true;
        return TRUE;
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(SafeFileProblem(),
              "no new file can be made in its folder: No such file or directory");
    ASSERT_TRUE(WriteFileSafely(Target(), [](CFile& f) { return f.Write("x", 1); }));
    EXPECT_EQ(SafeFileProblem(), "");
}

#ifndef _WIN32
// Links, FIFOs, sockets, devices, modes and owners are Linux's.

// What is at a path, told apart as lstat tells it: the kind, the mode bits and, for a link,
// what it names.
std::string Kind(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    char mode[16];
    std::snprintf(mode, sizeof mode, " %04o", static_cast<unsigned>(st.st_mode & 07777));
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISDIR(st.st_mode)) return std::string("folder") + mode;
    if (S_ISFIFO(st.st_mode)) return std::string("fifo") + mode;
    if (S_ISCHR(st.st_mode)) return std::string("device") + mode;
    if (S_ISSOCK(st.st_mode)) return std::string("socket") + mode;
    return std::string("file") + mode + " " + ReadBytes(path);
}

// Anything but a regular file or a free name is refused untouched, with the reason; so is
// a link that leads to one of them or to nothing.
TEST_F(SafeFileTest, WhatIsNotARegularFileIsRefused) {
    const bool root = geteuid() == 0;
    int socketFd = -1;
    const struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* problem;
        bool needsRoot = false;
    } cases[] = {
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "it is a folder"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"device",
         [](const std::string& p) {
             ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         "it is not a regular file", true},
        {"socket",
         [&](const std::string& p) {
             socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.size(), sizeof address.sun_path);
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
             ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         },
         "it is not a regular file"},
        {"link to a fifo",
         [](const std::string& p) {
             ASSERT_EQ(mkfifo((p + ".fifo").c_str(), 0644), 0);
             fs::create_symlink(fs::path(p).filename().string() + ".fifo", p);
         },
         "it is not a regular file"},
        {"link to a folder",
         [](const std::string& p) {
             fs::create_directory(p + ".d");
             fs::create_symlink(p + ".d", p);
         },
         "it is a folder"},
        {"dangling link", [](const std::string& p) { fs::create_symlink("missing.dat", p); },
         "it is a link to a file that does not exist"},
        {"link loop",
         [](const std::string& p) {
             fs::create_symlink(fs::path(p).filename().string() + ".b", p);
             fs::create_symlink(fs::path(p).filename().string(), p + ".b");
         },
         "its links go round in a loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            std::printf("skipped %s: mknod needs root\n", c.name);
            continue;
        }
        TempDir here;
        const std::string path = here.path() + "/d.dat";
        c.make(path);
        const std::vector<std::string> names = FolderNames(here.path());
        std::vector<std::string> kinds;
        for (const std::string& n : names) kinds.push_back(Kind(here.path() + "/" + n));
        bool called = false;
        EXPECT_FALSE(WriteFileSafely(path, [&](CFile& f) {
            called = true;
            return f.Write("new", 3);
        }));
        EXPECT_FALSE(called);
        EXPECT_EQ(SafeFileProblem(), c.problem);
        EXPECT_EQ(FolderNames(here.path()), names);
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Kind(here.path() + "/" + names[i]), kinds[i]) << names[i];
        if (socketFd >= 0) close(socketFd);
        socketFd = -1;
    }
}

// A save through links replaces the file at their end, in its own folder, and keeps the
// links: the temporary file is made beside that file, not beside the link.
TEST_F(SafeFileTest, ALinkIsWrittenThrough) {
    TempDir other;
    const std::string real = other.path() + "/real.dat";
    WriteBytes(real, "old");
    fs::create_directory(dir.path() + "/sub");
    const std::string link = dir.path() + "/sub/link.dat", chain = Target();
    fs::create_symlink(fs::relative(real, dir.path() + "/sub"), link);  // a relative link
    fs::create_symlink(link, chain);                                    // a link to the link
    // Left by killed saves: beside the file, and beside the link by writers that did not
    // follow it.
    WriteBytes(real + ".~1.tmp", "partial");
    WriteBytes(chain + ".~2.tmp", "partial");
    std::vector<std::string> during, beside;
    ASSERT_TRUE(WriteFileSafely(chain, [&](CFile& f) {
        during = FolderNames(other.path());
        beside = FolderNames(dir.path());
        return f.Write("new", 3);
    }));
    ASSERT_EQ(during.size(), 3u);
    EXPECT_EQ(during[0], "real.dat");
    EXPECT_EQ(during[1], "real.dat.~1.tmp");
    EXPECT_EQ(during[2].rfind("real.dat.~", 0), 0u) << during[2];
    EXPECT_EQ(beside, (std::vector<std::string>{"data.dat", "data.dat.~2.tmp", "sub"}));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(Kind(link), "link to " + fs::relative(real, dir.path() + "/sub").string());
    EXPECT_EQ(Kind(chain), "link to " + link);
    EXPECT_EQ(FolderNames(other.path()), std::vector<std::string>{"real.dat"});
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"data.dat", "sub"}));
    EXPECT_EQ(FolderNames(dir.path() + "/sub"), std::vector<std::string>{"link.dat"});

    // A failed save through the link leaves all three as they were.
    EXPECT_FALSE(WriteFileSafely(chain, [](CFile& f) {
        f.Write("partial", 7);
        return FALSE;
    }));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(Kind(chain), "link to " + link);
    EXPECT_EQ(FolderNames(other.path()), std::vector<std::string>{"real.dat"});
}

// The replaced file's mode and owner go to the new file before its content does; a new file
// has the default mode.
TEST_F(SafeFileTest, AReplacedFileKeepsItsModeAndOwner) {
    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(WriteFileSafely(Target(), [](CFile& f) { return f.Write("a", 1); }));
    char fresh[16];
    std::snprintf(fresh, sizeof fresh, "file %04o a", static_cast<unsigned>(0666 & ~mask));
    EXPECT_EQ(Kind(Target()), fresh);

    const bool root = geteuid() == 0;
    const uid_t owner = root ? 65534 : geteuid();
    const gid_t group = root ? 65534 : getegid();
    ASSERT_EQ(chmod(Target().c_str(), 02640), 0);
    if (root) {
        ASSERT_EQ(chown(Target().c_str(), owner, group), 0);
    }
    ASSERT_EQ(chmod(Target().c_str(), 0600), 0);  // after chown, which clears set-id bits
    struct stat during {};
    ASSERT_TRUE(WriteFileSafely(Target(), [&](CFile& f) {
        for (const std::string& name : FolderNames(dir.path()))
            if (name != "data.dat") stat((dir.path() + "/" + name).c_str(), &during);
        return f.Write("b", 1);
    }));
    EXPECT_EQ(during.st_mode & 07777, 0600u);
    EXPECT_EQ(Kind(Target()), "file 0600 b");
    struct stat after {};
    ASSERT_EQ(stat(Target().c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    if (!root) std::printf("owner kept only as the user's own: not root\n");
}

// The temporary files that killed saves of this target left are removed by its next save
// that succeeds; those of other targets, those of other forms, and one whose lock a live
// writer holds stay.
#endif

TEST_F(SafeFileTest, TheNextSaveRemovesTheTargetsDeadLeftovers) {
    WriteBytes(Target(), "old");
    const std::vector<std::string> dead = {"data.dat.~1.tmp", "data.dat.~abc.tmp",
                                           "data.dat.~ffffffff.tmp"};
    const std::vector<std::string> kept = {"data.dat",
                                           "data.dat.bak.~4.tmp",
                                           "data.dat.~.tmp",
                                           "data.dat.~1.tmp.x",
                                           "data.dat.~123456789.tmp",
#ifndef _WIN32  // a name that differs only in case is the same name on Windows
                                           "data.dat.~ABC.tmp",
#endif
                                           "data.dat.~held.tmp" /* not a hex name */,
                                           "data.dat.~2.tmp" /* locked */,
                                           "data.dat.~xyz.tmp",
                                           "other.dat.~3.tmp",
                                           "~1.tmp"};
    for (const auto* names : {&dead, &kept})
        for (const std::string& n : *names)
            if (n != "data.dat") WriteBytes(dir.path() + "/" + n, "partial");
    fs::create_directory(dir.path() + "/data.dat.~5.tmp");  // a folder is never removed
    CFileLock live;
    ASSERT_TRUE(live.Take(dir.path() + "/data.dat.~2.tmp"));

    std::vector<std::string> all = kept;
    all.insert(all.end(), dead.begin(), dead.end());
    all.push_back("data.dat.~5.tmp");
    std::sort(all.begin(), all.end());
    // A save that fails removes nothing.
    EXPECT_FALSE(WriteFileSafely(Target(), [](CFile&) { return FALSE; }));
    EXPECT_EQ(FolderNames(dir.path()), all);

    ASSERT_TRUE(WriteFileSafely(Target(), [](CFile& f) { return f.Write("new", 3); }));
    std::vector<std::string> left = kept;
    left.push_back("data.dat.~5.tmp");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(FolderNames(dir.path()), left);
    EXPECT_EQ(ReadBytes(dir.path() + "/data.dat.~2.tmp"), "partial");

    // Once its writer is gone, the next save removes it too.
    live.Release();
    ASSERT_TRUE(WriteFileSafely(Target(), [](CFile& f) { return f.Write("newer", 5); }));
    left.erase(std::find(left.begin(), left.end(), "data.dat.~2.tmp"));
    EXPECT_EQ(FolderNames(dir.path()), left);
    EXPECT_EQ(ReadBytes(Target()), "newer");
}

// The writer's lock is held by one holder at a time, and a file is removed as a leftover
// only once nobody holds it.
TEST_F(SafeFileTest, ALockHasOneHolderAtATime) {
    const std::string temp = Target() + ".~7.tmp";
    WriteBytes(temp, "partial");
    CFileLock first, second;
    ASSERT_TRUE(first.Take(temp));
    EXPECT_TRUE(first.Names(temp));
    EXPECT_FALSE(second.Take(temp));
    EXPECT_FALSE(second.Names(temp));
    EXPECT_FALSE(RemoveUnlockedFile(temp));
    EXPECT_EQ(ReadBytes(temp), "partial");
    first.Release();
    EXPECT_FALSE(first.Names(temp));
    ASSERT_TRUE(second.Take(temp));
    second.Release();
    EXPECT_TRUE(RemoveUnlockedFile(temp));
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(RemoveUnlockedFile(temp));
}

// A kept copy of a damaged file never replaces an earlier one: each goes to the first free
// name, and a dangling link or a folder holds its name as a file does.
TEST_F(SafeFileTest, DamagedFilesAreKeptUnderNamesOfTheirOwn) {
    const std::string kept = Target() + ".damaged";
    WriteBytes(Target(), "first");
    std::string copy;
    ASSERT_TRUE(KeepDamagedCopy(Target(), &copy));
    EXPECT_EQ(copy, kept);
    WriteBytes(Target(), "second");
    ASSERT_TRUE(KeepDamagedCopy(Target(), &copy));
    EXPECT_EQ(copy, kept + ".1");
#ifdef _WIN32
    fs::create_directory(kept + ".2");
#else
    fs::create_symlink(dir.path() + "/nowhere", kept + ".2");
#endif
    fs::create_directory(kept + ".3");
    WriteBytes(Target(), "third");
    ASSERT_TRUE(KeepDamagedCopy(Target(), &copy));
    EXPECT_EQ(copy, kept + ".4");
    EXPECT_EQ(ReadBytes(kept), "first");
    EXPECT_EQ(ReadBytes(kept + ".1"), "second");
    EXPECT_EQ(ReadBytes(kept + ".4"), "third");
    EXPECT_FALSE(KeepDamagedCopy(dir.path() + "/missing", &copy));
    EXPECT_FALSE(fs::exists(dir.path() + "/missing.damaged"));
}

// What cannot be copied (a folder, a file nobody may read) is moved aside whole.
TEST_F(SafeFileTest, WhatCannotBeCopiedIsMovedAside) {
    WriteBytes(Target() + ".damaged", "earlier");
    fs::create_directory(Target());
    WriteBytes(Target() + "/inside", "x");
    std::string moved;
    ASSERT_TRUE(MoveDamagedAside(Target(), &moved));
    EXPECT_EQ(moved, Target() + ".damaged.1");
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_EQ(ReadBytes(moved + "/inside"), "x");
    EXPECT_EQ(ReadBytes(Target() + ".damaged"), "earlier");
    EXPECT_FALSE(MoveDamagedAside(Target(), &moved));
}

}  // namespace
