// Library loader of the window-system stand-in: the host's libraries are found by name and
// their functions by ordinal, as a program finds them at run time on the real platform.
//
// Implements: the two host libraries "pxBase" and "qmkernel" (see hostlibs.h), registered in
// the process when this library is loaded. Leaves out: loading files, names of functions,
// reference counts of libraries.
#pragma once

#include <cstdint>

using HMODULE = struct HostLibrary*;
using FARPROC = void (*)();

// An ordinal passed where a function name is expected.
inline const char* MAKEINTRESOURCE(uintptr_t ordinal) {
    return reinterpret_cast<const char*>(ordinal);
}

// The library of that name (case-insensitive, an optional ".dll" ignored), or null.
HMODULE LoadLibrary(const char* name);
// The function with that ordinal (MAKEINTRESOURCE) of a library, or null.
FARPROC GetProcAddress(HMODULE library, const char* ordinal);
// Ordinal lookups that failed since start-up; tests use it to see a missing function.
int FailedProcLookups();
