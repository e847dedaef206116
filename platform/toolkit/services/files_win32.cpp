// The host executable's path and temporary files over the Windows API.
#include "toolkit/services/files_win32.h"

#include <windows.h>

#include "text/wide_win32.h"

namespace win32 {

std::string MainExecutablePath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return "";
        if (n < buf.size()) {
            buf.resize(n);
            return PathFromWide(buf);
        }
        buf.resize(buf.size() * 2);  // cut short: asked again with more room
    }
}

std::string TempFolder() {
    wchar_t buf[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, buf);
    if (n == 0 || n > MAX_PATH) return "c:\\";
    std::string dir = PathFromWide(std::wstring(buf, n));
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

unsigned ProcessId() { return static_cast<unsigned>(GetCurrentProcessId()); }

bool CreateNewFile(const std::string& path) {
    std::wstring w;
    if (!PathToWide(path, &w)) return false;
    const HANDLE h = CreateFileW(w.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool DeleteNamedFile(const std::string& path) {
    std::wstring w;
    return PathToWide(path, &w) && DeleteFileW(w.c_str()) != 0;
}

}  // namespace win32
