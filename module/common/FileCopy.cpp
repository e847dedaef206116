// Copying a file's bytes through the safe writer.
#include "common/FileCopy.h"

#include <vector>

#include "archive/file.h"
#include "common/SafeFile.h"

BOOL CopyFileSafely(const std::string& from, const std::string& to) {
    CFile in;
    if (!in.Open(from, CFile::modeRead)) return FALSE;
    const int64_t length = in.GetLength();
    if (length < 0) return FALSE;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (!bytes.empty() && in.Read(bytes.data(), bytes.size()) != bytes.size()) return FALSE;
    // Bytes past the length taken first (the file grew meanwhile) would make a copy that
    // is not the file's.
    char extra;
    if (in.Read(&extra, 1) != 0) return FALSE;
    in.Close();
    return WriteFileSafely(to, [&](CFile& out) {
        return bytes.empty() || out.Write(bytes.data(), bytes.size()) ? TRUE : FALSE;
    });
}
