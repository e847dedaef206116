// Feeds one fuzz input to a reader and stops the run when the reader breaks what it must
// keep on any input (see ReaderFault).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "hostile/hostile_readers.h"

inline void FuzzReader(Reader reader, const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string fault = ReaderFault(reader, bytes);
    if (fault.empty()) return;
    std::fprintf(stderr, "reader fault: %s\n", fault.c_str());
    __builtin_trap();
}
