// Whole-or-nothing writing of data files through a temporary file beside the target.
#include "common/SafeFile.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace {

// Where this process's temporary names start: a random point, so that the names do not
// follow those that an earlier process, killed while it wrote, left behind.
unsigned NameBase() {
    try {
        return std::random_device()();
    } catch (...) {
        return static_cast<unsigned>(std::time(nullptr));
    }
}

// A name beside the target that no other file has; the file is created by opening it.
BOOL OpenNewTemp(const std::string& path, CFile* pFile, std::string* pTemp) {
    static unsigned s_nCounter = NameBase();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[16];
        std::snprintf(unique, sizeof unique, "%x", ++s_nCounter);
        *pTemp = path + ".~" + unique + ".tmp";
        if (pFile->Open(*pTemp, CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite))
            return TRUE;
        if (!CFile::Exists(*pTemp)) return FALSE;  // the folder refuses, not a name taken
    }
    return FALSE;
}

}  // namespace

BOOL WriteFileSafely(const std::string& path, const std::function<BOOL(CFile&)>& write) {
    if (CFile::IsReadOnly(path)) return FALSE;
    CFile file;
    std::string temp;
    if (!OpenNewTemp(path, &file, &temp)) return FALSE;
    bool ok = write(file) && file.Sync();
    ok = file.Close() && ok;
    if (ok && CFile::Rename(temp, path)) return TRUE;
    CFile::Remove(temp);
    return FALSE;
}
