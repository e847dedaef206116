// GBK <-> UTF-8 over iconv.
#include "gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// Converts all of `in`; on an invalid or unconvertible sequence, stops and returns false,
// unless `lossy` is set, in which case one byte is skipped and `replacement` is written.
bool Convert(const char* to, const char* from, const std::string& in, std::string* out, bool lossy,
             const std::string& replacement) {
    out->clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out->append(buf.data(), dst - buf.data());
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        if (!lossy) {
            ok = false;
            break;
        }
        out->append(replacement);
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    if (!ok) out->clear();
    return ok;
}

}  // namespace

bool Utf8ToGbk(const std::string& utf8, std::string* out) {
    return Convert("GBK", "UTF-8", utf8, out, false, "");
}

bool GbkToUtf8(const std::string& gbk, std::string* out) {
    return Convert("UTF-8", "GBK", gbk, out, false, "");
}

std::string GbkToUtf8Lossy(const std::string& gbk) {
    std::string out;
    Convert("UTF-8", "GBK", gbk, &out, true, "\xEF\xBF\xBD");
    return out;
}
