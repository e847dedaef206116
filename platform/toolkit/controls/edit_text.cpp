// The caret's steps over an edit box's text.
#include "toolkit/controls/edit_text.h"

#include <cstdlib>

#include "toolkit/gdi.h"

namespace tk {

namespace {

// A high byte with nothing after it does not count as a lead, so a cut-off character is stepped
// over as one byte and no step runs past the end.
bool Lead(const std::string& s, size_t i) {
    return static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size();
}

// Kinds of characters for words: 0 a sign of its own, 1 word characters, 2 spaces,
// 3 double-byte characters.
int KindAt(const std::string& s, size_t i) {
    if (Lead(s, i)) return 3;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return 1;
    if (c == ' ' || c == '\t') return 2;
    return 0;
}

}  // namespace

// Walks from the start, since a GBK trail byte can look like a lead byte or a letter when read
// backwards. With one letter and then a double-byte character, pos 3 visits 0 and 1 and gives 1.
size_t EditPrevChar(const std::string& s, size_t pos) {
    size_t i = 0, last = 0;
    while (i < pos && i < s.size()) {
        last = i;
        i += Lead(s, i) ? 2 : 1;
    }
    return last;
}

size_t EditNextChar(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    return pos + (Lead(s, pos) ? 2 : 1);
}

size_t EditCharFromX(HFONT font, const std::string& line, int x) {
    size_t best = 0;
    // Boundary 0 is the first candidate, at distance |x|, so an empty line gives 0.
    long bestGap = std::labs(static_cast<long>(x));
    for (size_t i = 0; i < line.size();) {
        i = EditNextChar(line, i);
        const long gap =
            std::labs(static_cast<long>(x) - StandInTextExtent(font, line.substr(0, i)).cx);
        // A click just as near both boundaries goes to the later one, as on a right half.
        if (gap <= bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

size_t EditCharUnderX(HFONT font, const std::string& line, int x) {
    size_t start = 0;
    for (size_t i = 0; i < line.size(); i = EditNextChar(line, i)) {
        start = i;
        if (StandInTextExtent(font, line.substr(0, EditNextChar(line, i))).cx > x) break;
    }
    return start;
}

std::pair<size_t, size_t> EditWordAt(const std::string& s, size_t pos) {
    if (s.empty()) return {0, 0};
    // Asking for the character before pos + 1 finds the one that covers pos, even when pos is its
    // second byte: for a double-byte character at 0, pos 1 gives 0. At the end it gives the last
    // character.
    const size_t at = EditPrevChar(s, pos >= s.size() ? s.size() : pos + 1);
    const int kind = KindAt(s, at);
    size_t end = EditNextChar(s, at);
    if (kind == 0) return {at, end};
    while (end < s.size() && KindAt(s, end) == kind) end = EditNextChar(s, end);
    size_t start = at;
    while (start > 0) {
        const size_t prev = EditPrevChar(s, start);
        if (KindAt(s, prev) != kind) break;
        start = prev;
    }
    return {start, end};
}

}  // namespace tk
