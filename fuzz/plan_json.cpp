// Fuzz target: plan JSON, read with the default bounds and with a small bound on its size.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::planJson, data, size);
    FuzzReader(Reader::planJsonSmall, data, size);
    return 0;
}
