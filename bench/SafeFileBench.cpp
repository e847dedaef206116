// Writing a large output the crash-safe way, as the host writes a chart's dump or SVG: N MiB
// in 64 KiB pieces to a temporary file, synced to the disk, then moved over the target.
// The target is removed before each run (not timed), so that the time is the writing's and
// not the file system's freeing of the previous output.
// Replacing a small data file (4 KiB, as a team file) in a folder of N other files: what the
// look at the target, its mode and owner, the lock and the search for leftovers cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/file.h"
#include "common/SafeFile.h"

namespace {

void BM_WriteFileSafely(benchmark::State& state) {
    const size_t mib = static_cast<size_t>(state.range(0));
    const std::vector<char> piece(64 * 1024, 'x');
    const auto folder = std::filesystem::temp_directory_path() /
                        ("jxtp-bench-safefile-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "out.json").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
        const BOOL written = WriteFileSafely(target, [&](CFile& file) {
            for (size_t i = 0; i < mib * 16; ++i)
                if (!file.Write(piece.data(), piece.size())) return FALSE;
            return TRUE;
        });
        if (!written) state.SkipWithError("the file could not be written");
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mib) << 20);
}
BENCHMARK(BM_WriteFileSafely)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaceSmallFile(benchmark::State& state) {
    const auto others = static_cast<int>(state.range(0));
    const std::vector<char> bytes(4096, 'x');
    const auto folder =
        std::filesystem::temp_directory_path() / ("jxtp-bench-replace-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < others; ++i)
        CFile().Open((folder / ("plan" + std::to_string(i) + ".lup")).string(), CFile::modeCreate);
    const std::string target = (folder / "TracerGroup.dat").string();
    const auto write = [&](CFile& file) { return file.Write(bytes.data(), bytes.size()); };
    if (!WriteFileSafely(target, write)) state.SkipWithError("the file could not be written");
    for (auto _ : state) {
        if (!WriteFileSafely(target, write)) state.SkipWithError("the file could not be written");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReplaceSmallFile)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
