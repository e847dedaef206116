// Copying a file's bytes to another file through the safe writer, and keeping a data file
// that could not be taken beside it before it is replaced.
#pragma once

#include <string>

#include "toolkit/types.h"

// Reads the whole file at `from` and writes its bytes to `to` through WriteFileSafely: `to`
// is replaced only once the copy is whole. FALSE when `from` cannot be read whole or `to`
// cannot be written (a read-only `to` included); `to` is then as it was.
BOOL CopyFileSafely(const std::string& from, const std::string& to);

// Something is at `path`, a dangling link included; a name that cannot even be looked at
// counts as taken.
BOOL AnythingAt(const std::string& path);

// The first of `path`.damaged, `path`.damaged.1, `path`.damaged.2, ... at which nothing
// exists (a dangling link counts as something), so that a kept copy never replaces an
// earlier one.
std::string FreeDamagedName(const std::string& path);

// Copies the bytes of the file at `path` to FreeDamagedName(path). FALSE when it cannot be
// read or the copy cannot be written; *pCopy (when given) receives the copy's name.
BOOL KeepDamagedCopy(const std::string& path, std::string* pCopy = nullptr);

// Moves whatever is at `path` (a file that cannot be read, a folder) to
// FreeDamagedName(path), for a file whose bytes cannot be copied. FALSE when it cannot be
// moved; *pMoved (when given) receives the new name.
BOOL MoveDamagedAside(const std::string& path, std::string* pMoved = nullptr);
