// Inside the GIS stand-in: the buffer that its writers (map dump, SVG) fill, handed to the
// caller's sink in pieces of about 64 KiB, so that a large map is never held as one text.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "gis/quokka.h"

namespace qostub {

class CTextOut {
public:
    explicit CTextOut(const QoTextSink& sink) : m_sink(sink) { m_buf.reserve(kPiece + 256); }

    void Put(std::string_view s) {
        m_buf.append(s);
        if (m_buf.size() >= kPiece) Spill();
    }
    void Put(char c) {
        m_buf.push_back(c);
        if (m_buf.size() >= kPiece) Spill();
    }
    // An integer in decimal.
    template <typename Int>
    void PutInt(Int v) {
        char buf[24];
        Put(std::string_view(
            buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf)));
    }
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
        if (m_ok && !m_buf.empty()) m_ok = m_sink(m_buf);
        m_buf.clear();
    }

    const QoTextSink& m_sink;
    std::string m_buf;
    bool m_ok = true;
};

}  // namespace qostub
