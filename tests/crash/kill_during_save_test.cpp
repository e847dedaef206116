// A writer killed at random moments while it saves: a child process stores two contents in
// turn, without end, through the list content file's writer, and is killed with SIGKILL a
// short pseudo-random delay after its first save, then started anew. After every kill the file
// holds one of the two contents exactly and reads back with a good checksum. A temporary file a
// killed writer leaves is never the target, and the next save that succeeds removes it; that
// of a writer still alive stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "archive/file.h"
#include "common/SafeFile.h"
#include "files/files_fixture.h"
#include "plan/ListContentFile.h"
#include "support/testsupport.h"

namespace {

// Kills, and the longest delay after the first save: a few saves' time (a save takes about
// 0.7 ms in Release, 3.5 ms under the sanitizers, whose forks also cost far more).
#ifdef JXTP_SANITIZE_BUILD
constexpr int kKills = 200;
constexpr long kMaxDelayNs = 8000000;
#else
constexpr int kKills = 1000;
constexpr long kMaxDelayNs = 2000000;
#endif

// Large enough that a save takes many buffered writes.
CListContent Content(int version) {
    CListContent c;
    c.aColumns = {{0, 60, Gbk(u8"名称")}, {1, 70, Gbk(u8"工程量")}};
    for (int i = 0; i < 2000 + 500 * version; ++i)
        c.aRows.push_back({{Gbk(u8"巷道") + std::to_string(i), std::to_string(version)},
                           static_cast<uint32_t>(version)});
    return c;
}

double Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Bytes(const std::string& path, const CListContent& content) {
    if (!WriteListContentFile(path, content)) return "";
    const std::string bytes = ReadBytes(path);
    CFile::Remove(path);
    return bytes;
}

TEST(KillDuringSave, TheFileIsAlwaysTheOldOrTheNewContent) {
    TempDir dir;
    const std::string path = dir.path() + "/TracerGroup.dat";
    const CListContent contents[2] = {Content(0), Content(1)};
    const std::string bytes[2] = {Bytes(path, contents[0]), Bytes(path, contents[1])};
    ASSERT_FALSE(bytes[0].empty());
    ASSERT_NE(bytes[0], bytes[1]);
    ASSERT_TRUE(WriteListContentFile(path, contents[0]));

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> delay(0, kMaxDelayNs);
    int seen[2] = {0, 0}, leftovers = 0, changes = 0;
    std::string last = bytes[0];
    const double start = Seconds();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two contents in turn; tells the parent when the first save is done.
            close(ready[0]);
            for (int n = kill;; ++n) {
                const BOOL saved = WriteListContentFile(path, contents[(n + 1) % 2]);
                if (n == kill && write(ready[1], saved ? "s" : "f", 1) != 1) _exit(1);
            }
        }
        close(ready[1]);
        // The kill falls at a random moment of the saves that follow the first, so that
        // both contents reach the file however long a save takes.
        char done = 0;
        const ssize_t got = read(ready[0], &done, 1);
        close(ready[0]);
        const timespec pause{0, got == 1 ? delay(random) : 0};
        nanosleep(&pause, nullptr);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the child did not finish its first save";
        ASSERT_EQ(done, 's') << "the child's first save failed";
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string now = ReadBytes(path);
        const int which = now == bytes[0] ? 0 : now == bytes[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "a partial file of " << now.size() << " bytes";
        ++seen[which];
        changes += now != last;
        last = now;
        CListContent back;
        ASSERT_EQ(ReadListContentFile(path, &back), ListFileStatus::ok);
        ASSERT_EQ(back.aRows.size(), contents[which].aRows.size());
    }
    // Each writer's saves removed the leftovers of the writers killed before it: at most the
    // last one's is left, and the next save that succeeds removes it.
    for (const std::string& name : FolderNames(dir.path())) leftovers += name != "TracerGroup.dat";
    EXPECT_LE(leftovers, 1);
    ASSERT_TRUE(WriteListContentFile(path, contents[0]));
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"TracerGroup.dat"});
    const double seconds = Seconds() - start;
    // Both contents must have been on the file, or the saves never got through.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    RecordProperty("kills", kKills);
    RecordProperty("leftover_temporaries", leftovers);
    RecordProperty("changes", changes);
    std::printf(
        "kills survived: %d (old/new content %d/%d, %d changes), leftover temporaries: "
        "%d, %.2f s\n",
        kKills, seen[0], seen[1], changes, leftovers, seconds);
}

TEST(KillDuringSave, LeftoversOfKilledWritersNeverStopASave) {
    // Processes killed while they saved, each time with the next of a run of names.
    TempDir dir;
    const std::string path = dir.path() + "/plan.lup";
    for (unsigned n = 1; n <= 4096; ++n) {
        char unique[16];
        std::snprintf(unique, sizeof unique, "%x", n);
        WriteBytes(dir.path() + "/plan.lup.~" + unique + ".tmp", "partial");
    }
    ASSERT_TRUE(WriteFileSafely(path, [](CFile& f) { return f.Write("whole", 5); }));
    EXPECT_EQ(ReadBytes(path), "whole");
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"plan.lup"});
}

// A writer that is still saving (stopped in the middle of its write) keeps its temporary file
// through another process's save of the same target; once it has been killed, the next save
// removes the file.
TEST(KillDuringSave, TheTemporaryFileOfALiveWriterStays) {
    TempDir dir;
    const std::string path = dir.path() + "/TracerGroup.dat";
    WriteBytes(path, "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        WriteFileSafely(path, [&](CFile& f) {
            if (!f.Write("half", 4) || !f.Flush() || write(ready[1], "w", 1) != 1) _exit(1);
            for (;;) pause();
            return TRUE;
        });
        _exit(1);
    }
    close(ready[1]);
    char done = 0;
    const ssize_t got = read(ready[0], &done, 1);
    close(ready[0]);
    ASSERT_EQ(got, 1);
    std::vector<std::string> names = FolderNames(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string temp = names[0] == "TracerGroup.dat" ? names[1] : names[0];
    EXPECT_EQ(temp.rfind("TracerGroup.dat.~", 0), 0u) << temp;

    ASSERT_TRUE(WriteFileSafely(path, [](CFile& f) { return f.Write("mine", 4); }));
    EXPECT_EQ(FolderNames(dir.path()), names);
    EXPECT_EQ(ReadBytes(dir.path() + "/" + temp), "half");

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WriteFileSafely(path, [](CFile& f) { return f.Write("next", 4); }));
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"TracerGroup.dat"});
    EXPECT_EQ(ReadBytes(path), "next");
}

}  // namespace
