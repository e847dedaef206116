// Fuzz target: A list content file: team, roadway and companion files share one reader.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::listFile, data, size);
    return 0;
}
