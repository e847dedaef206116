// Paths of the files beside the host's executable: its folder with the separator kept, or
// the drive root when the executable's path has no separator, then the file name.
#include "common/HostFiles.h"

#include <gtest/gtest.h>

#include "toolkit/files.h"

namespace {

TEST(HostFilePath, FolderOfTheExecutableOrTheDriveRoot) {
    struct Case {
        const char* exe;
        const char* name;
        const char* path;
    } cases[] = {
        {"/data/home/jxtp-host", "/TracerSet.cfg", "/data/home//TracerSet.cfg"},
        {"/jxtp-host", "/TracerGroup.dat", "//TracerGroup.dat"},
        {"/data/home/", "/TracerSet.cfg", "/data/home//TracerSet.cfg"},
        {"jxtp-host", "/TracerSet.cfg", "c://TracerSet.cfg"},
        {"", "/TracerGroup.dat", "c://TracerGroup.dat"},
    };
    const std::string before = StandInHostExePath();
    for (const Case& c : cases) {
        StandInSetHostExePath(c.exe);
        EXPECT_EQ(HostFilePath(c.name), c.path) << c.exe;
    }
    StandInSetHostExePath(before);
}

}  // namespace
