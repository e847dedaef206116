// Fuzz target: The roadway CSV import.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::roadwayCsv, data, size);
    return 0;
}
