// Names on the disk in GBK or UTF-8, as the page shows them and finds them again.
#include "ServeNames.h"

#include <sys/stat.h>

#include <filesystem>

#include "text/gbk.h"

namespace {

// The code points of UTF-8 bytes already known to be valid.
template <typename F>
void EachCodePoint(std::string_view s, F f) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(cp);
        i += len;
    }
}

// Characters a Chinese file name is written with beyond ASCII.
bool ChineseNameCharacter(char32_t c) {
    return (c >= 0x2010 && c <= 0x203F) ||  // dashes, quotation marks, ellipsis
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // CJK extensions B and later
}

bool ReadsAsChineseUtf8(std::string_view s) {
    bool all = true;
    EachCodePoint(s, [&](char32_t c) {
        if (c >= 0x80 && !ChineseNameCharacter(c)) all = false;
    });
    return all;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool IsGbkBytes(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) continue;
        if (c == 0x80 || c == 0xFF || i + 1 >= s.size()) return false;
        const unsigned char t = static_cast<unsigned char>(s[++i]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
    }
    return true;
}

bool IsUtf8Bytes(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        char32_t min = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, min = 0x10000;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool ServeShownName(const std::string& disk, std::string* pUtf8) {
    if (disk.empty()) return false;
    const bool utf8 = IsUtf8Bytes(disk);
    if (utf8 && (!IsGbkBytes(disk) || ReadsAsChineseUtf8(disk))) {
        *pUtf8 = disk;
        return true;
    }
    if (IsGbkBytes(disk) && GbkToUtf8(disk, pUtf8)) return true;
    // GBK by its structure but with pairs the codec has no character for.
    if (utf8) {
        *pUtf8 = disk;
        return true;
    }
    return false;
}

bool ServeDiskName(const std::string& dir, const std::string& utf8, std::string* pDisk) {
    std::string gbk;
    const bool holdsGbk = Utf8ToGbk(utf8, &gbk);
    if (holdsGbk && Exists(dir + "/" + gbk)) {
        *pDisk = gbk;
        return true;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string disk = it->path().filename().string();
        std::string shown;
        if (ServeShownName(disk, &shown) && shown == utf8) {
            *pDisk = disk;
            return true;
        }
    }
    if (!holdsGbk) return false;
    *pDisk = gbk;
    return true;
}
