// The safe writer: the target holds all or nothing of a write, no temporary file is left
// behind whatever fails, and a read-only target is refused and left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/FileCopy.h"
#include "common/SafeFile.h"
#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
protected:
    void TearDown() override { SetFileWriteFaultHook(nullptr); }

    std::string Target() const { return dir.path() + "/data.dat"; }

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
    EXPECT_EQ(ReadBytes(Target()), "keep me");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"data.dat"});
    EXPECT_EQ(fs::status(Target()).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(SafeFileTest, AMissingFolderIsAFailure) {
    bool called = false;
    EXPECT_FALSE(WriteFileSafely(dir.path() + "/no/such/data.dat", [&](CFile&) {
        called = true;
        return TRUE;
    }));
    EXPECT_FALSE(called);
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
    fs::create_symlink(dir.path() + "/nowhere", kept + ".2");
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
