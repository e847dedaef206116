// Paths of the files beside the host's executable: its folder with the separator kept, or
// the drive root when the executable's path has no separator, then the file name.
#include "common/HostFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "toolkit/files.h"

namespace {

// The path with each '/' written as the platform's separator.
std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

TEST(HostFilePath, FolderOfTheExecutableOrTheDriveRoot) {
    struct Case {
        const char* exe;
        const char* name;
        const char* path;
    } cases[] = {
        {"/data/home/jxtp-host", "/TracerSet.cfg", "/data/home//TracerSet.cfg"},
        {"/jxtp-host", "/TracerGroup.dat", "//TracerGroup.dat"},
        {"/data/home/", "/TracerSet.cfg", "/data/home//TracerSet.cfg"},
        {"C:/Mine/Host/jxtp-host.exe", "/TracerGroup.dat", "C:/Mine/Host//TracerGroup.dat"},
        {"jxtp-host", "/TracerSet.cfg", "c://TracerSet.cfg"},
        {"", "/TracerGroup.dat", "c://TracerGroup.dat"},
    };
    const std::string before = StandInHostExePath();
    for (const Case& c : cases) {
        StandInSetHostExePath(Native(c.exe));
        EXPECT_EQ(HostFilePath(Native(c.name)), Native(c.path)) << c.exe;
    }
    StandInSetHostExePath(before);
}

// Another separator than the platform's is part of a name: the folder is the drive root.
TEST(HostFilePath, OnlyThePlatformsSeparatorEndsTheFolder) {
    const char other = kPathSeparator == '/' ? '\\' : '/';
    const std::string before = StandInHostExePath();
    StandInSetHostExePath(std::string("data") + other + "jxtp-host");
    EXPECT_EQ(HostFilePath(Native("/TracerSet.cfg")), Native("c://TracerSet.cfg"));
    StandInSetHostExePath(before);
}

// Unless the home is set, the folder is the running program's own (the process's main
// executable): this test program is in it.
// The host's path as the stand-in first finds it, before any test sets another.
const std::string g_realHostPath = StandInHostExePath();

TEST(HostFilePath, TheRunningProgramsFolder) {
    const std::string before = StandInHostExePath();
    StandInSetHostExePath(g_realHostPath);
    const std::string name = "module_tests";
    const std::string path = HostFilePath(kPathSeparator + name);
    StandInSetHostExePath(before);
    ASSERT_TRUE(path.ends_with(std::string(2, kPathSeparator) + name)) << path;
    const std::string exe = path.substr(0, path.size() - name.size() - 1) + name;
    EXPECT_TRUE(std::filesystem::exists(exe) || std::filesystem::exists(exe + ".exe")) << exe;
}

}  // namespace
