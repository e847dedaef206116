// Fuzz target: The drawing settings file.
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader(Reader::settingsFile, data, size);
    return 0;
}
