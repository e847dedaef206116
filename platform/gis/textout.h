// Inside the GIS stand-in: the buffer that its writers (map dump, SVG) fill, handed to the
// caller's sink in pieces of about 64 KiB, so that a large map is never held as one text; or,
// for a block written on another thread, kept as held pieces until its turn comes.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

constexpr size_t kTextPiece = 64 * 1024;

// A block of a text written apart from the sink (on another thread), kept as the pieces it
// was written in until it is handed on. Cleared, it keeps its buffers for the next block.
class CHeldText {
public:
    // Keeps a full buffer of `size` bytes and gives back an empty one to write on.
    std::unique_ptr<char[]> Keep(std::unique_ptr<char[]> buf, size_t size) {
        if (m_count == m_pieces.size()) m_pieces.emplace_back();
        CPiece& piece = m_pieces[m_count++];
        piece.data.swap(buf);
        piece.size = size;
        if (!buf) buf.reset(new char[kTextPiece]);
        return buf;
    }
    template <typename F>
    void ForEach(F each) const {
        for (size_t i = 0; i < m_count; ++i)
            each(std::string_view(m_pieces[i].data.get(), m_pieces[i].size));
    }
    void Clear() { m_count = 0; }
    // Makes `buffers` buffers ready beforehand.
    void Stock(size_t buffers) {
        while (m_pieces.size() < buffers) m_pieces.emplace_back().data.reset(new char[kTextPiece]);
    }

private:
    struct CPiece {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };
    std::vector<CPiece> m_pieces;
    size_t m_count = 0;  // pieces in use; the others are spare buffers
};

class CTextOut {
public:
    explicit CTextOut(const QoTextSink& sink) : m_pSink(&sink), m_buf(new char[kPiece]) {}
    // Keeps what it writes in `pHeld` (then in the one given to Hold) instead of a sink.
    explicit CTextOut(CHeldText* pHeld) : m_pHeld(pHeld), m_buf(new char[kPiece]) {}
    CTextOut(const CTextOut&) = delete;
    CTextOut& operator=(const CTextOut&) = delete;

    void Put(std::string_view s) {
        if (s.size() > kPiece - m_used) {
            Spill();
            if (s.size() > kPiece) {
                PutLong(s);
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
    // Room for `n` bytes (at most a few KiB) at the returned place; Commit says how far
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
    // A writer into held text writes its next block into `pHeld`, after Finish.
    void Hold(CHeldText* pHeld) { m_pHeld = pHeld; }
    // Hands over what is written so far, then the held pieces, in order.
    void PutHeld(const CHeldText& held) {
        Spill();
        held.ForEach([this](std::string_view piece) { Hand(piece); });
    }

private:
    static constexpr size_t kPiece = kTextPiece;

    void Spill() {
        if (m_pHeld) {
            if (m_used) m_buf = m_pHeld->Keep(std::move(m_buf), m_used);
        } else {
            Hand(std::string_view(m_buf.get(), m_used));
        }
        m_used = 0;
    }
    // After Spill: a text longer than a piece goes to the sink as a piece of its own; held,
    // it is copied in pieces.
    void PutLong(std::string_view s) {
        if (!m_pHeld) {
            Hand(s);
            return;
        }
        for (; s.size() > kPiece; s.remove_prefix(kPiece)) {
            std::memcpy(m_buf.get(), s.data(), kPiece);
            m_used = kPiece;
            Spill();
        }
        std::memcpy(m_buf.get(), s.data(), s.size());
        m_used = s.size();
    }
    void Hand(std::string_view piece) {
        if (m_ok && !piece.empty()) m_ok = (*m_pSink)(piece);
    }

    const QoTextSink* m_pSink = nullptr;
    CHeldText* m_pHeld = nullptr;
    std::unique_ptr<char[]> m_buf;
    size_t m_used = 0;
    bool m_ok = true;
};

// The whole text that `write` (a callable taking a QoTextSink) hands to its sink.
template <typename Write>
std::string WholeText(Write write) {
    std::string text;
    write([&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

// Texts as UTF-8, each converted once: the values of a chart's cells repeat from row to
// row. Forgets everything once it holds `maxTexts`.
class CUtf8Cache {
public:
    static constexpr size_t kMaxTexts = 4096;
    // For one of `share` writers of a text on threads of their own: a worker thread's heap
    // grows the process by all it holds, and the texts that repeat often are few.
    static constexpr size_t MaxTexts(unsigned share) { return share > 1 ? 256 : kMaxTexts; }
    explicit CUtf8Cache(size_t maxTexts = kMaxTexts) : m_maxTexts(maxTexts) {}

    const std::string& Of(const std::string& gbk) {
        return Of(gbk, [](std::string utf8) { return utf8; });
    }
    // The UTF-8 in the form `form` gives it (a writer's escaped text), kept in that form.
    template <typename Form>
    const std::string& Of(const std::string& gbk, Form form) {
        if (m_texts.size() >= m_maxTexts) m_texts.clear();
        auto [it, added] = m_texts.try_emplace(gbk);
        if (added) it->second = form(GbkToUtf8Lossy(gbk));
        return it->second;
    }

private:
    size_t m_maxTexts;
    std::unordered_map<std::string, std::string> m_texts;
};

}  // namespace qostub
