// Fuzz target: A plan file.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::planFile, data, size);
    return 0;
}
