// UTF-8 to GBK with Windows' code page 936, for the test support's Gbk() (no stand-in
// header here: <windows.h> and the toolkit's Windows-shaped names do not meet).
#include <windows.h>

#include <stdexcept>
#include <string>

std::string TestUtf8ToGbk(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), n, nullptr, 0);
    if (wide <= 0) throw std::runtime_error("not UTF-8");
    std::wstring w(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), n, w.data(), wide);
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(936, 0, w.data(), wide, nullptr, 0, nullptr, &lost);
    if (bytes <= 0 || lost) throw std::runtime_error("not convertible to GBK");
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(936, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}
