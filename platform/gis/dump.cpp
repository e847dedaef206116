// GIS stand-in: the map dump, the whole map as UTF-8 JSON, written as it is walked. The layout
// is that of nlohmann-json's dump(1): one space of indent per level, a member or element
// per line, "[]" for an empty list; doubles in that library's round-trip form (a double
// that is a whole number keeps ".0", a value that is not finite is null), strings escaped
// as it escapes them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "gis/objects.h"
#include "gis/textout.h"
#include "gis/writers.h"
#include "text/gbk.h"

using namespace qostub;

namespace {

// Writes JSON values with the indent and separators of dump(1).
class CJsonOut {
public:
    explicit CJsonOut(CTextOut& out) : m_out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The next member's key (a plain ASCII name); its value follows. Inlined, a key's copy
    // is a few moves.
    [[gnu::always_inline]] void Key(std::string_view key) {
        char* p = Separator(key.size() + 4);
        *p++ = '"';
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        std::memcpy(p, "\": ", 3);
        m_out.Commit(p + 3);
    }
    // Before each element of an array.
    void Element() { Next(); }
    // Goes on inside a list or object at `depth` (as if opened there) that holds nothing yet
    // when `first`: for a part of the text written by another CJsonOut.
    void Resume(int depth, bool first) {
        m_depth = depth;
        m_first[depth] = first;
    }

    void Int(int64_t v) { m_out.PutInt(v); }
    void UInt(uint64_t v) { m_out.PutInt(v); }
    void Bool(bool v) { m_out.Put(v ? std::string_view("true") : std::string_view("false")); }
    void Null() { m_out.Put("null"); }
    void Double(double v) {
        if (!std::isfinite(v)) {
            Null();
            return;
        }
        char* p = m_out.Room(64);
        if (v == 0.0) {  // the library's zero, with its sign
            if (std::signbit(v)) *p++ = '-';
            std::memcpy(p, "0.0", 3);
            m_out.Commit(p + 3);
            return;
        }
        if (std::fabs(v) < 1e15 && static_cast<double>(static_cast<int64_t>(v)) == v) {
            // A whole number below 10^15 (most of a chart's): its digits and ".0", as the
            // library writes it, without its digit generation.
            p = std::to_chars(p, p + 24, static_cast<int64_t>(v)).ptr;
            *p++ = '.';
            *p++ = '0';
            m_out.Commit(p);
            return;
        }
        if (char* end = WriteSixteenths(p, v)) {
            m_out.Commit(end);
            return;
        }
        // Any other value in the library's form; a chart has few of them, each many times
        // (line widths), so the last one's text is kept.
        if (!QoSameDouble(v, m_lastDouble)) {
            m_lastDouble = v;
            m_lastText.assign(p, nlohmann::detail::to_chars(p, p + 64, v));
        }
        Raw(m_lastText);
    }
    // A UTF-8 text: quote, backslash and control characters escaped, the rest as it is;
    // written straight into the buffer, in parts for a long one.
    void String(std::string_view utf8) {
        m_out.Put('"');
        for (size_t at = 0; at < utf8.size(); at += kStringPart) {
            const std::string_view part = utf8.substr(at, kStringPart);
            m_out.Commit(Escape(m_out.Room(part.size() * kMaxEscape), part));
        }
        m_out.Put('"');
    }
    // A value already in its JSON form (see Quoted).
    void Raw(std::string_view json) { m_out.Put(json); }

    // A UTF-8 text as String writes it.
    static std::string Quoted(std::string_view utf8) {
        std::string text(utf8.size() * kMaxEscape + 2, '\0');
        char* p = text.data();
        *p++ = '"';
        p = Escape(p, utf8);
        *p++ = '"';
        text.resize(static_cast<size_t>(p - text.data()));
        return text;
    }

private:
    static constexpr int kMaxDepth = 8;  // deeper than the dump goes
    static constexpr size_t kStringPart = 1024;
    static constexpr size_t kMaxEscape = 6;  // bytes written for one byte of a text

    // Writes `utf8` escaped at p (room for kMaxEscape bytes per byte); returns the end.
    static char* Escape(char* p, std::string_view utf8) {
        static const char kHex[] = "0123456789abcdef";
        for (char ch : utf8) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = ch;
                continue;
            }
            *p++ = '\\';
            switch (c) {
                case '"':
                case '\\':
                    *p++ = ch;
                    break;
                case '\b':
                    *p++ = 'b';
                    break;
                case '\t':
                    *p++ = 't';
                    break;
                case '\n':
                    *p++ = 'n';
                    break;
                case '\f':
                    *p++ = 'f';
                    break;
                case '\r':
                    *p++ = 'r';
                    break;
                default:
                    *p++ = 'u';
                    *p++ = '0';
                    *p++ = '0';
                    *p++ = kHex[c >> 4];
                    *p++ = kHex[c & 0xF];
            }
        }
        return p;
    }

    void Open(char c) {
        m_out.Put(c);
        m_first[++m_depth] = true;
    }
    void Close(char c) {
        const bool empty = m_first[m_depth--];
        char* p = m_out.Room(kMaxDepth + 2);
        if (!empty) {
            *p++ = '\n';
            std::memset(p, ' ', kMaxDepth);
            p += m_depth;
        }
        *p++ = c;
        m_out.Commit(p);
    }
    void Next() { m_out.Commit(Separator(0)); }
    // Writes what comes before a member or an element (a comma after the one before, the
    // line break and the indent) and leaves room for `more` bytes after it.
    [[gnu::always_inline]] char* Separator(size_t more) {
        char* p = m_out.Room(kMaxDepth + 2 + more);
        *p = ',';
        p += !m_first[m_depth];
        *p++ = '\n';
        m_first[m_depth] = false;
        std::memset(p, ' ', kMaxDepth);  // the indent is m_depth of them
        return p + m_depth;
    }

    CTextOut& m_out;
    // The last value Double wrote in the library's form, and its text; at first a value
    // that Double never formats there.
    double m_lastDouble = std::nan("");
    std::string m_lastText;
    bool m_first[kMaxDepth + 1] = {};
    int m_depth = 0;
};

// A GBK text as a JSON string, remembered for the next call with the same text: names and
// face names repeat from one object to the next.
class CQuotedMemo {
public:
    const std::string& Of(const std::string& gbk) {
        if (!m_valid || gbk != m_gbk) {
            m_gbk = gbk;
            m_json = CJsonOut::Quoted(GbkToUtf8Lossy(gbk));
            m_valid = true;
        }
        return m_json;
    }

private:
    bool m_valid = false;
    std::string m_gbk, m_json;
};

struct CMemos {
    explicit CMemos(size_t maxTexts) : text(maxTexts) {}
    CQuotedMemo name, faceName, latinFaceName;
    CUtf8Cache text;  // as JSON strings
};

// The class name of a feature class as a JSON string.
const std::string& QuotedClassName(QoFeatureClass cls) {
    static const std::string names[] = {CJsonOut::Quoted(QoClassName(QoFeatureClass::Line)),
                                        CJsonOut::Quoted(QoClassName(QoFeatureClass::FoldLine)),
                                        CJsonOut::Quoted(QoClassName(QoFeatureClass::Annotation))};
    return names[static_cast<size_t>(cls)];
}

void Point(CJsonOut& j, const QoPoint3D& p) {
    j.BeginArray();
    j.Element();
    j.Double(p.x);
    j.Element();
    j.Double(p.y);
    j.Element();
    j.Double(p.z);
    j.EndArray();
}

void Feature(CJsonOut& j, const QoFeatureData& f, CMemos& memos) {
    const bool text = f.cls == QoFeatureClass::Annotation;
    j.BeginObject();
    j.Key("handle");
    j.Int(f.handle);
    j.Key("class");
    j.Raw(QuotedClassName(f.cls));
    j.Key("name");
    j.Raw(memos.name.Of(f.name));
    j.Key("layer");
    j.Int(f.layer);
    j.Key("committed");
    j.Bool(f.committed);
    j.Key("color");
    j.Int(f.color);
    j.Key("color2");
    if (f.cls == QoFeatureClass::FoldLine)
        j.Null();
    else
        j.Int(f.color2);
    j.Key("flags");
    j.Int(f.flags);
    if (text) {
        j.Key("line_width");
        j.Null();
        j.Key("line_style");
        j.Null();
        j.Key("points");
        j.Null();
        j.Key("text");
        j.Raw(memos.text.Of(f.text, CJsonOut::Quoted));
        j.Key("position");
        Point(j, f.position);
        j.Key("font");
        j.BeginObject();
        j.Key("height");
        j.Double(f.font->height);
        j.Key("width");
        j.Double(f.font->width);
        j.Key("angle");
        j.Double(f.font->angle);
        j.Key("face_name");
        j.Raw(memos.faceName.Of(f.font->faceName));
        j.Key("latin_face_name");
        j.Raw(memos.latinFaceName.Of(f.font->latinFaceName));
        j.EndObject();
    } else {
        j.Key("line_width");
        j.Double(f.lineWidth);
        j.Key("line_style");
        j.BeginObject();
        j.Key("key1");
        j.Int(f.lineStyle->key1);
        j.Key("key2");
        j.Int(f.lineStyle->key2);
        j.Key("key3");
        j.Int(f.lineStyle->key3);
        j.Key("extent_x");
        j.Double(f.lineStyle->extentX);
        j.Key("extent_y");
        j.Double(f.lineStyle->extentY);
        j.EndObject();
        j.Key("points");
        j.BeginArray();
        for (const QoPoint3D& p : f.points) {
            j.Element();
            Point(j, p);
        }
        j.EndArray();
        j.Key("text");
        j.Null();
        j.Key("position");
        j.Null();
        j.Key("font");
        j.Null();
    }
    j.EndObject();
}

// Objects per block of the list: about 100 KiB of text.
constexpr size_t kBlockObjects = 256;
// Below this many objects the list is written on the calling thread alone: starting
// threads costs more than they save.
constexpr size_t kParallelFrom = 2048;
// The depth of the object list's elements.
constexpr int kObjectsDepth = 2;

// The elements of the object list, from one thread, with that thread's memos.
class CObjectsFormatter : public CBlockFormatter {
public:
    CObjectsFormatter(CTextOut& out, unsigned share, const std::vector<CQoFeature*>& features,
                      size_t firstLive)
        : m_out(out),
          m_j(out),
          m_features(features),
          m_firstLive(firstLive),
          m_memos(CUtf8Cache::MaxTexts(share)) {}

    void Format(size_t begin, size_t end) override {
        // The list's first element has no comma before it.
        m_j.Resume(kObjectsDepth, begin <= m_firstLive);
        for (size_t i = begin; i < end; ++i) {
            const CQoFeature* p = m_features[i];
            if (!p) continue;
            if (!m_out.Ok()) break;
            m_j.Element();
            Feature(m_j, p->data, m_memos);
        }
    }

private:
    CTextOut& m_out;
    CJsonOut m_j;
    const std::vector<CQoFeature*>& m_features;
    const size_t m_firstLive;
    CMemos m_memos;
};

}  // namespace

bool qostub::QoWriteDump(const QoMapState& s, const QoTextSink& sink, const QoWriterThreads& how) {
    CTextOut out(sink);
    CJsonOut j(out);
    j.BeginObject();
    j.Key("map");
    j.BeginObject();
    j.Key("scale");
    j.Double(s.scale);
    j.Key("current_layer");
    j.Int(s.currentLayer);
    j.Key("modified");
    j.Bool(s.modified);
    j.Key("action");
    j.Int(s.action);
    j.Key("command_status");
    j.BeginObject();
    j.Key("status");
    j.Int(s.status);
    j.Key("step");
    j.Int(s.step);
    j.EndObject();
    j.Key("prompt");
    j.String(GbkToUtf8Lossy(s.prompt));
    j.EndObject();

    j.Key("layers");
    j.BeginArray();
    for (size_t i = 0; i < s.layers.size(); ++i) {
        const QoLayerData& l = s.layers[i]->data;
        j.Element();
        j.BeginObject();
        j.Key("index");
        j.UInt(i);
        j.Key("name");
        j.String(GbkToUtf8Lossy(l.name));
        j.Key("color");
        j.Int(l.color);
        j.Key("line_width");
        j.Double(l.lineWidth);
        j.Key("line_style");
        j.BeginArray();
        for (int32_t key : {l.key1, l.key2, l.key3}) {
            j.Element();
            j.Int(key);
        }
        j.EndArray();
        j.EndObject();
    }
    j.EndArray();

    j.Key("objects");
    j.BeginArray();
    const std::vector<CQoFeature*>& features = s.features;
    const auto live = std::find_if(features.begin(), features.end(),
                                   [](const CQoFeature* p) { return p != nullptr; });
    const auto firstLive = static_cast<size_t>(live - features.begin());
    WriteInBlocks(out, {features.size(), kBlockObjects, kParallelFrom}, how,
                  [&](CTextOut& to, unsigned share) -> std::unique_ptr<CBlockFormatter> {
                      return std::make_unique<CObjectsFormatter>(to, share, features, firstLive);
                  });
    j.Resume(kObjectsDepth, live == features.end());
    j.EndArray();
    j.EndObject();
    out.Put('\n');
    return out.Finish();
}

bool CQuokkaMapControl::DumpJsonTo(const QoTextSink& sink) const {
    return QoWriteDump(*m_pState, sink, QoWriterThreads{});
}

std::string CQuokkaMapControl::DumpJson() const {
    // A text held whole is made on the calling thread alone: grown while writer threads
    // run, its memory is mapped afresh on every call, which costs more than they save.
    return WholeText([this](const QoTextSink& sink) {
        return QoWriteDump(*m_pState, sink, QoWriterThreads{1, 0});
    });
}
