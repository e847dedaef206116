// Inside the GIS stand-in: the buffer that its writers (map dump, SVG) fill, handed to the
// caller's sink in pieces of about 64 KiB, so that a large map is never held as one text.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gis/quokka.h"
#include "text/gbk.h"

namespace qostub {

// A multiple of 1/16 below 10^5 in magnitude (most of a chart's numbers) has at most nine
// significant digits and four decimals, and the shortest text that reads back as it is its
// exact decimal: printf's "%.10g" writes that, and so does the dump's formatter for one
// that is not whole. Writes it at p and returns its end; null (nothing written) for any other
// value, or zero.
inline char* WriteSixteenths(char* p, double v) {
    const double sixteenths = v * 16.0;  // exact: a power of two
    if (v == 0.0 || !(std::fabs(v) < 1e5) || sixteenths != std::trunc(sixteenths)) return nullptr;
    auto n = static_cast<int64_t>(sixteenths);
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    p = std::to_chars(p, p + 8, n / 16).ptr;
    if (const int64_t rest = n % 16) {
        int64_t fraction = rest * 625;  // ten-thousandths
        char digits[4];
        for (int i = 3; i >= 0; --i, fraction /= 10)
            digits[i] = static_cast<char>('0' + fraction % 10);
        int last = 3;
        while (digits[last] == '0') --last;
        *p++ = '.';
        for (int i = 0; i <= last; ++i) *p++ = digits[i];
    }
    return p;
}

class CTextOut {
public:
    explicit CTextOut(const QoTextSink& sink) : m_sink(sink), m_buf(new char[kPiece]) {}
    CTextOut(const CTextOut&) = delete;
    CTextOut& operator=(const CTextOut&) = delete;

    void Put(std::string_view s) {
        if (s.size() > kPiece - m_used) {
            Spill();
            if (s.size() > kPiece) {  // a long text goes on as a piece of its own
                Hand(s);
                return;
            }
        }
        std::memcpy(m_buf.get() + m_used, s.data(), s.size());
        m_used += s.size();
    }
    void Put(char c) {
        if (m_used == kPiece) Spill();
        m_buf[m_used++] = c;
    }
    // An integer in decimal.
    template <typename Int>
    void PutInt(Int v) {
        char* p = Room(24);
        Commit(std::to_chars(p, p + 24, v).ptr);
    }
    // Room for `n` bytes (at most a few hundred) at the returned place; Commit says how far
    // they were written.
    char* Room(size_t n) {
        if (kPiece - m_used < n) Spill();
        return m_buf.get() + m_used;
    }
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_buf.get()); }
    // False once the sink has refused a piece; what follows is dropped.
    bool Ok() const { return m_ok; }
    // Hands over the rest; true when the sink took every piece.
    bool Finish() {
        Spill();
        return m_ok;
    }

private:
    static constexpr size_t kPiece = 64 * 1024;

    void Spill() {
        Hand(std::string_view(m_buf.get(), m_used));
        m_used = 0;
    }
    void Hand(std::string_view piece) {
        if (m_ok && !piece.empty()) m_ok = m_sink(piece);
    }

    const QoTextSink& m_sink;
    std::unique_ptr<char[]> m_buf;
    size_t m_used = 0;
    bool m_ok = true;
};

// Texts as UTF-8, each converted once: the values of a chart's cells repeat from row to
// row. Forgets everything once it holds many.
class CUtf8Cache {
public:
    const std::string& Of(const std::string& gbk) {
        if (m_texts.size() >= kMaxTexts) m_texts.clear();
        auto [it, added] = m_texts.try_emplace(gbk);
        if (added) it->second = GbkToUtf8Lossy(gbk);
        return it->second;
    }

private:
    static constexpr size_t kMaxTexts = 4096;
    std::unordered_map<std::string, std::string> m_texts;
};

}  // namespace qostub
