// jxtp-bench's entry: the benchmarks, or with --write-plan ROWS TEAMS FILE the generator's
// plan as plan JSON in FILE ("-" for standard output), for timing jxtp-host on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "PlanJsonText.h"

namespace {

int WritePlan(int argc, char** argv) {
    const int rows = argc == 5 ? std::atoi(argv[2]) : 0;
    const int teams = argc == 5 ? std::atoi(argv[3]) : 0;
    if (rows < 0 || teams < 1) {
        std::fprintf(stderr, "usage: jxtp-bench --write-plan ROWS TEAMS FILE\n");
        return 2;
    }
    const std::string text = bench::MakePlanJson(rows, teams);
    if (std::strcmp(argv[4], "-") == 0) {
        std::cout << text << std::flush;
        return std::cout ? 0 : 1;
    }
    std::ofstream out(argv[4], std::ios::binary);
    out << text;
    out.close();
    if (out) return 0;
    std::fprintf(stderr, "jxtp-bench: cannot write %s\n", argv[4]);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--write-plan") == 0) return WritePlan(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
