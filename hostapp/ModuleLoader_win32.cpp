// The module loader over LoadLibraryW and GetProcAddress.
#include "ModuleLoader_win32.h"

#include <windows.h>

#include <cstdio>

#include "text/wide_win32.h"

namespace win32 {

void* LoadModule(const std::string& path, std::string* why) {
    std::wstring w;
    if (!PathToWide(path, &w)) {
        *why = "the path is not GBK";
        return nullptr;
    }
    HMODULE module = LoadLibraryW(w.c_str());
    if (module) return reinterpret_cast<void*>(module);
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n && text ? std::wstring(text, n) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    char code[32];
    std::snprintf(code, sizeof code, "error %lu", static_cast<unsigned long>(error));
    *why = message.empty() ? code : PathFromWide(message) + " (" + code + ")";
    return nullptr;
}

void* FindExport(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void UnloadModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

std::string ExecutablePath() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return "";
        if (n < buf.size()) {
            buf.resize(n);
            return PathFromWide(buf);
        }
        buf.resize(buf.size() * 2);
    }
}

}  // namespace win32
