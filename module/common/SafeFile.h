// The one routine that writes the module's data files: whole or not at all. The content
// goes to a new temporary file beside the target (target + ".~" + a unique part + ".tmp"),
// which is flushed, synced and closed, and only then renamed over the target. A failed
// write leaves the previous file byte for byte as it was and no temporary file behind.
//
// What is replaced:
//  - A regular file, or nothing (a new file, with the default mode). Anything else at the
//    path (a folder, a device, a pipe, a socket) is refused and left alone, as is a target
//    that carries the read-only mark.
//  - Through a symbolic link, the file the links lead to: the temporary file goes beside
//    it, and the links stay as they are. A link that leads to nothing (dangling, or round in
//    a loop) is refused: the file it names may be on a drive that is not there now, and a
//    save should not put the data where nobody will look for it.
//  - The replaced file's permission bits are kept, and its owner and group where the process
//    may set them (as root); they are given to the temporary file before any content is.
//
// The writer holds an advisory lock on its temporary file while it writes. After a save
// that succeeded, the temporary files of the same target that earlier writers left behind
// (killed while they saved) and that no live process holds locked are removed, beside the
// file and, for a link, beside the link; those of other targets are not looked at.
#pragma once

#include <functional>
#include <string>

#include "archive/file.h"
#include "toolkit/types.h"

// Calls `write` on the temporary file, open for writing at its start; `write` returns FALSE
// when it failed and leaves the file open. It may seek inside the file (to fill in a
// checksum field). TRUE when the target now holds what `write` wrote.
BOOL WriteFileSafely(const std::string& path, const std::function<BOOL(CFile&)>& write);

// Why the calling thread's last WriteFileSafely failed, as words that follow "cannot write
// PATH: " ("it is not a regular file", "it is read-only", ...); empty after a success.
const std::string& SafeFileProblem();
