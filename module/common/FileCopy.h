// Copying a file's bytes to another file through the safe writer.
#pragma once

#include <string>

#include "toolkit/types.h"

// Reads the whole file at `from` and writes its bytes to `to` through WriteFileSafely: `to`
// is replaced only once the copy is whole. FALSE when `from` cannot be read whole or `to`
// cannot be written (a read-only `to` included); `to` is then as it was.
BOOL CopyFileSafely(const std::string& from, const std::string& to);
