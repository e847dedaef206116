// Fuzz target: make-plan's plan CSV and plan JSON.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::planInput, data, size);
    return 0;
}
