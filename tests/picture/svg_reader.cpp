// The tests' XML reader and the rsvg-convert check.
#include "picture/svg_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Parses a small XML subset by recursive descent over one string, with a single cursor that all
// steps share. ParseSvg runs SkipMarkup, then Element for the root, and then accepts nothing but
// white space; Element calls itself for each child. A step that fails returns false and its
// callers pass that up, while the message waits in the reader until ParseSvg copies it out. Groups
// and ParseRect take data from the finished tree, and RenderWithRsvg separately has the external
// converter judge the written picture.
struct Reader {
    const std::string& s;
    size_t i = 0;
    std::string error;

    // Keeps the first message only and returns false, so that a caller can fail in one return
    // statement. The position is the cursor: for a bad entity that is the start of the text or the
    // opening quote, since Unescape works on a copy and does not move it.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why + " at byte " + std::to_string(i);
        return false;
    }
    void SkipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    }
    // Returns an empty string, without moving, when the cursor is not on a name character; where a
    // name is needed the callers take that as an error.
    std::string Name() {
        const size_t from = i;
        // isalnum is undefined for negative values, which the bytes of UTF-8 text are where char
        // is signed, hence the cast.
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' ||
                                s[i] == ':' || s[i] == '_'))
            ++i;
        return s.substr(from, i - from);
    }
    bool Unescape(const std::string& in, std::string* out) {
        out->clear();
        for (size_t k = 0; k < in.size(); ++k) {
            if (in[k] != '&') {
                *out += in[k];
                continue;
            }
            const size_t semi = in.find(';', k);
            if (semi == std::string::npos) return Fail("an unended entity");
            // In "a&lt;b" k is 1 and semi is 4, so e is "lt"; k then moves to the semicolon and
            // the loop's ++k goes on to "b".
            const std::string e = in.substr(k + 1, semi - k - 1);
            if (e == "amp")
                *out += '&';
            else if (e == "lt")
                *out += '<';
            else if (e == "gt")
                *out += '>';
            else if (e == "quot")
                *out += '"';
            else if (e == "apos")
                *out += '\'';
            else if (!e.empty() && e[0] == '#')
                *out += static_cast<char>(std::atoi(e.c_str() + 1));
            else
                return Fail("an unknown entity &" + e + ";");
            k = semi;
        }
        return true;
    }
    // Skips <?...?>, <!--...--> and <!...>.
    bool SkipMarkup() {
        while (true) {
            SkipSpace();
            // At the end of the text compare sees an empty rest, so neither opening matches and
            // the loop ends.
            if (s.compare(i, 2, "<?") == 0) {
                const size_t end = s.find("?>", i);
                if (end == std::string::npos) return Fail("an unended declaration");
                i = end + 2;
            } else if (s.compare(i, 4, "<!--") == 0) {
                const size_t end = s.find("-->", i);
                if (end == std::string::npos) return Fail("an unended comment");
                i = end + 3;
            } else {
                return true;
            }
        }
    }
    // Starts on the '<' and ends just past the element's last '>'. After a failure the node may be
    // half filled, and ParseSvg drops the whole tree.
    bool Element(SvgNode* node) {
        if (i >= s.size() || s[i] != '<') return Fail("an element expected");
        ++i;
        node->name = Name();
        if (node->name.empty()) return Fail("an element name expected");
        while (true) {
            SkipSpace();
            if (s.compare(i, 2, "/>") == 0) {
                i += 2;
                return true;
            }
            if (i < s.size() && s[i] == '>') {
                ++i;
                break;
            }
            const std::string key = Name();
            if (key.empty()) return Fail("an attribute expected");
            SkipSpace();
            if (i >= s.size() || s[i] != '=') return Fail("'=' expected");
            ++i;
            SkipSpace();
            if (i >= s.size() || s[i] != '"') return Fail("a quoted value expected");
            // The raw quote ends the value, so the value is cut out first and unescaped
            // afterwards; a &quot; inside it therefore does not end it.
            const size_t end = s.find('"', i + 1);
            if (end == std::string::npos) return Fail("an unended value");
            std::string value;
            if (!Unescape(s.substr(i + 1, end - i - 1), &value)) return false;
            if (node->attrs.count(key)) return Fail("attribute " + key + " twice");
            node->attrs[key] = value;
            i = end + 1;
        }
        // Each round takes the text up to the next '<', then an end tag or a child. For
        // "<g>a<b/>c</g>" the text becomes "ac", so where the child stood within it is not kept.
        while (true) {
            const size_t lt = s.find('<', i);
            if (lt == std::string::npos) return Fail("</" + node->name + "> missing");
            std::string text;
            if (!Unescape(s.substr(i, lt - i), &text)) return false;
            node->text += text;
            i = lt;
            if (s.compare(i, 2, "</") == 0) {
                i += 2;
                if (Name() != node->name) return Fail("</" + node->name + "> expected");
                SkipSpace();
                if (i >= s.size() || s[i] != '>') return Fail("'>' expected");
                ++i;
                return true;
            }
            auto child = std::make_unique<SvgNode>();
            if (!Element(child.get())) return false;
            node->children.push_back(std::move(child));
        }
    }
};

}  // namespace

void SvgNode::FindAll(const std::string& element, std::vector<const SvgNode*>& out) const {
    // Adding the node before going into its children gives document order. Results are appended;
    // the vector is not cleared first.
    if (name == element) out.push_back(this);
    for (const auto& c : children) c->FindAll(element, out);
}

std::unique_ptr<SvgNode> ParseSvg(const std::string& xml, std::string* pError) {
    Reader r{xml, 0, {}};
    auto root = std::make_unique<SvgNode>();
    if (!r.SkipMarkup() || !r.Element(root.get())) {
        *pError = r.error;
        return nullptr;
    }
    r.SkipSpace();
    // Element stops right after the root, so a second root or stray text shows up here.
    if (r.i != xml.size()) {
        *pError = "bytes after the root element";
        return nullptr;
    }
    return root;
}

std::vector<const SvgNode*> Groups(const SvgNode& root, const std::string& cls) {
    std::vector<const SvgNode*> all, out;
    root.FindAll("g", all);
    for (const SvgNode* g : all)
        if (g->Attr("class") == cls) out.push_back(g);
    return out;
}

CRect ParseRect(const std::string& text) {
    long l = 0, t = 0, r = 0, b = 0;
    // sscanf returns how many numbers it converted: "1,2,3" gives 3, and the caller gets the
    // rectangle of -1s.
    if (std::sscanf(text.c_str(), "%ld,%ld,%ld,%ld", &l, &t, &r, &b) != 4)
        return CRect(-1, -1, -1, -1);
    return CRect(l, t, r, b);
}

std::string RenderWithRsvg(const std::string& svg, const std::string& folder,
                           const std::string& name) {
    const std::string in = folder + "/" + name + ".svg", out = folder + "/" + name + ".png";
    {
        std::ofstream f(in, std::ios::binary);
        f << svg;
        if (!f) return "cannot write " + in;
    }
    const std::string cmd =
        "rsvg-convert '" + in + "' -o '" + out + "' 2>'" + folder + "/" + name + ".err'";
    const int rc = std::system(cmd.c_str());
    std::ifstream err(folder + "/" + name + ".err");
    const std::string message((std::istreambuf_iterator<char>(err)),
                              std::istreambuf_iterator<char>());
    // Any output on the error stream counts as a failure, even with exit code 0, so warnings fail
    // the check too.
    if (rc != 0 || !message.empty())
        return "rsvg-convert failed (" + std::to_string(rc) + "): " + message;
    // Opened at its end, the file reports its size through tellg, so an empty PNG is refused like
    // a missing one.
    std::ifstream png(out, std::ios::binary | std::ios::ate);
    if (!png || png.tellg() <= 0) return "rsvg-convert wrote no PNG";
    return "";
}
