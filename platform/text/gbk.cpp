// GBK <-> UTF-8 over iconv (over code page 936 of the Windows API on Windows).
//
// Texts of ASCII only are the same bytes in both: they are copied without iconv. Opening a
// conversion costs far more than converting a short text, so each thread keeps one open
// descriptor per direction for as long as it runs.
#include "gbk.h"

#ifdef _WIN32

#include "text/wide_win32.h"

namespace {

bool IsAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

bool Utf8ToGbk(const std::string& utf8, std::string* out) {
    if (IsAscii(utf8)) {
        *out = utf8;
        return true;
    }
    return win32::Utf8ToGbk(utf8, out);
}

bool GbkToUtf8(const std::string& gbk, std::string* out) {
    if (IsAscii(gbk)) {
        *out = gbk;
        return true;
    }
    return win32::GbkToUtf8(gbk, out, false, "");
}

std::string GbkToUtf8Lossy(const std::string& gbk) {
    if (IsAscii(gbk)) return gbk;
    std::string out;
    win32::GbkToUtf8(gbk, &out, true, "\xEF\xBF\xBD");
    return out;
}

#else

#include <iconv.h>

#include <cerrno>

namespace {

class CConversion {
public:
    CConversion(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CConversion() {
        if (Open()) iconv_close(m_cd);
    }
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;

    bool Open() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

enum class Direction { ToGbk, ToUtf8 };

iconv_t Descriptor(Direction d) {
    thread_local CConversion toGbk("GBK", "UTF-8");
    thread_local CConversion toUtf8("UTF-8", "GBK");
    const CConversion& c = d == Direction::ToGbk ? toGbk : toUtf8;
    return c.Open() ? c.Get() : reinterpret_cast<iconv_t>(-1);
}

bool IsAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Converts all of `in`; on an invalid or unconvertible sequence, stops and returns false,
// unless `lossy` is set, in which case one byte is skipped and `replacement` is written.
bool Convert(Direction d, const std::string& in, std::string* out, bool lossy,
             const std::string& replacement) {
    if (IsAscii(in)) {
        *out = in;
        return true;
    }
    out->clear();
    iconv_t cd = Descriptor(d);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial state
    // Room for the whole result in the common case: a GBK byte gives at most three bytes of
    // UTF-8 (a replacement too), a UTF-8 byte at most one of GBK.
    out->resize(in.size() * 3 + 16);
    size_t used = 0;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    bool ok = true;
    while (srcLeft > 0) {
        if (out->size() - used < 16) out->resize(out->size() * 2);
        char* dst = out->data() + used;
        size_t dstLeft = out->size() - used;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = static_cast<size_t>(dst - out->data());
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            out->resize(out->size() * 2);
            continue;
        }
        if (!lossy) {
            ok = false;
            break;
        }
        out->resize(used);
        out->append(replacement);
        used = out->size();
        out->resize(used + srcLeft * 3 + 16);
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out->resize(ok ? used : 0);
    return ok;
}

}  // namespace

bool Utf8ToGbk(const std::string& utf8, std::string* out) {
    return Convert(Direction::ToGbk, utf8, out, false, "");
}

bool GbkToUtf8(const std::string& gbk, std::string* out) {
    return Convert(Direction::ToUtf8, gbk, out, false, "");
}

std::string GbkToUtf8Lossy(const std::string& gbk) {
    std::string out;
    Convert(Direction::ToUtf8, gbk, &out, true, "\xEF\xBF\xBD");
    return out;
}

#endif
