// Fuzz target: A scenario file's text.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::scenario, data, size);
    return 0;
}
