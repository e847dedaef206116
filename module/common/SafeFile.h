// The one routine that writes the module's data files: whole or not at all. The content
// goes to a new temporary file beside the target (target + ".~" + a unique part + ".tmp"),
// which is flushed, synced and closed, and only then renamed over the target. A failed
// write leaves the previous file byte for byte as it was and no temporary file behind. A
// target that carries the read-only mark is refused and left alone.
#pragma once

#include <functional>
#include <string>

#include "archive/file.h"
#include "toolkit/types.h"

// Calls `write` on the temporary file, open for writing at its start; `write` returns FALSE
// when it failed and leaves the file open. It may seek inside the file (to fill in a
// checksum field). TRUE when the target now holds what `write` wrote.
BOOL WriteFileSafely(const std::string& path, const std::function<BOOL(CFile&)>& write);
