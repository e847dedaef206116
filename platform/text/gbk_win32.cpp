// The codec and the path conversions over the Windows API, code page 936 (GBK).
//
// GBK is read one character at a time, so that a lossy conversion replaces exactly the bytes
// that iconv's GBK would, and a character that code page 936 maps to the private use area
// (GBK's user-defined rows, which iconv's GBK refuses) counts as no character.
#include <windows.h>

#include "text/wide_win32.h"

namespace {

constexpr UINT kGbk = 936;

bool IsPrivateUse(wchar_t c) { return c >= 0xE000 && c <= 0xF8FF; }

bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The one UTF-16 unit of the GBK character at `s` (1 or 2 bytes), or 0 for none.
wchar_t GbkChar(const char* s, int n) {
    wchar_t w[2] = {};
    if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, s, n, w, 2) != 1) return 0;
    return IsPrivateUse(w[0]) || w[0] == 0xFFFD ? 0 : w[0];
}

bool WideToUtf8(const std::wstring& w, std::string* out) {
    out->clear();
    if (w.empty()) return true;
    const int n = static_cast<int>(w.size());
    const int len = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    if (len <= 0) return false;
    out->resize(static_cast<size_t>(len));
    WideCharToMultiByte(CP_UTF8, 0, w.data(), n, out->data(), len, nullptr, nullptr);
    return true;
}

}  // namespace

namespace win32 {

bool GbkToUtf8(const std::string& gbk, std::string* out, bool lossy,
               const std::string& replacement) {
    out->clear();
    std::wstring run;  // the characters converted since the last replacement
    std::string part;
    const size_t size = gbk.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = static_cast<unsigned char>(gbk[i]);
        wchar_t w = 0;
        size_t used = 1;
        if (c < 0x80) {
            w = c;
        } else if (c == 0x80) {
            w = GbkChar(gbk.data() + i, 1);
        } else if (c < 0xFF && i + 1 < size && IsTrail(static_cast<unsigned char>(gbk[i + 1]))) {
            w = GbkChar(gbk.data() + i, 2);
            used = 2;
        }
        if (w == 0 && c != 0) {
            if (!lossy) {
                out->clear();
                return false;
            }
            if (!WideToUtf8(run, &part)) return false;
            *out += part;
            *out += replacement;
            run.clear();
            ++i;
            continue;
        }
        run += w;
        i += used;
    }
    if (!WideToUtf8(run, &part)) {
        out->clear();
        return false;
    }
    *out += part;
    return true;
}

bool Utf8ToGbk(const std::string& utf8, std::string* out) {
    out->clear();
    if (utf8.empty()) return true;
    const int n = static_cast<int>(utf8.size());
    const int len = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), n, nullptr, 0);
    if (len <= 0) return false;
    std::wstring w(static_cast<size_t>(len), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), n, w.data(), len);
    for (wchar_t c : w)
        if (IsPrivateUse(c) || (c >= 0xD800 && c <= 0xDFFF)) return false;
    BOOL usedDefault = FALSE;
    const int glen = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, w.data(), len, nullptr, 0,
                                         nullptr, &usedDefault);
    if (glen <= 0 || usedDefault) return false;
    out->resize(static_cast<size_t>(glen));
    WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, w.data(), len, out->data(), glen, nullptr,
                        &usedDefault);
    if (usedDefault) {
        out->clear();
        return false;
    }
    return true;
}

bool PathToWide(const std::string& path, std::wstring* out) {
    out->clear();
    if (path.empty()) return true;
    const int n = static_cast<int>(path.size());
    const int len = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, path.data(), n, nullptr, 0);
    if (len <= 0) return false;
    out->resize(static_cast<size_t>(len));
    MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, path.data(), n, out->data(), len);
    return true;
}

std::string PathFromWide(const std::wstring& path) {
    if (path.empty()) return "";
    const int n = static_cast<int>(path.size());
    const int len = WideCharToMultiByte(kGbk, 0, path.data(), n, nullptr, 0, nullptr, nullptr);
    if (len <= 0) return "";
    std::string out(static_cast<size_t>(len), '\0');
    WideCharToMultiByte(kGbk, 0, path.data(), n, out.data(), len, nullptr, nullptr);
    return out;
}

}  // namespace win32
