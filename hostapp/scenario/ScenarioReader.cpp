// Reading a scenario statement's words with messages that say what the statement expects.
#include "scenario/ScenarioReader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/gbk.h"

// Turns the tokens of one statement into checked values. A CScenarioReader walks its line from
// left to right: Next() consumes a token, the typed readers build on it, Peek() and Take() test
// for optional words, and End() refuses leftovers. Whatever does not fit goes to Problem(), which
// throws CScenarioError with the usage text, so callers get a valid value or none at all.
// SetUsage() therefore has to come before the words are read.
bool ScenarioNumber(const std::string& s, long* pValue) {
    if (s.empty()) return false;
    // "0x1F" is 31, while "0x" alone is read as decimal and refused at the x. Base 10 is fixed for
    // the rest, so "010" is 10 and not octal 8.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    char* end = nullptr;
    // A value too large for long is clamped to its limit and accepted; ranges are the callers'
    // concern.
    const long v = std::strtol(s.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0') return false;
    *pValue = v;
    return true;
}

// Three words become "a, b or c", one word stands alone, and an empty list gives an empty string.
std::string ScenarioList(const std::vector<std::string>& words) {
    std::string s;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) s.append(i + 1 == words.size() ? " or " : ", ");
        s.append(words[i]);
    }
    return s;
}

// Works byte by byte without splitting characters, since the bytes of a multibyte UTF-8 character
// are all above the ASCII range.
std::string ScenarioQuote(const std::string& utf8) {
    std::string out(1, '"');
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            out.append(1, '\\').append(1, c);
        else if (c == '\n')
            out.append("\\n");
        else if (c == '\r')
            out.append("\\r");
        else
            out.push_back(c);
    }
    return out + '"';
}

CScenarioReader::CScenarioReader(const ScenarioLine& line, std::string usage)
    : m_line(line), m_usage(std::move(usage)) {}

void CScenarioReader::Problem(const std::string& why) const {
    std::string s = why;
    if (!m_usage.empty()) {
        // The nine spaces added after a line break match the width of "  usage: ", so further
        // forms line up under the first.
        s.append("\n  usage: ");
        for (char c : m_usage) {
            s += c;
            if (c == '\n') s.append("         ");
        }
    }
    throw CScenarioError(s);
}

// Conversion is strict: a character that GBK lacks fails the line instead of being replaced.
std::string CScenarioReader::ToGbk(const std::string& utf8) const {
    std::string out;
    if (!Utf8ToGbk(utf8, &out))
        Problem("the text " + ScenarioQuote(utf8) + " is not convertible to GBK");
    return out;
}

const ScenarioToken& CScenarioReader::Next(const std::string& what) {
    if (AtEnd()) Problem(what + " is missing");
    return m_line.tokens[m_next++];
}

// A quoted token never matches, so a text can be spelled like a keyword without being taken for
// one.
bool CScenarioReader::Peek(const std::string& word) const {
    return !AtEnd() && !m_line.tokens[m_next].quoted && m_line.tokens[m_next].text == word;
}

bool CScenarioReader::Take(const std::string& word) {
    if (!Peek(word)) return false;
    ++m_next;
    return true;
}

bool CScenarioReader::PeekNumber() const {
    long v;
    return !AtEnd() && !m_line.tokens[m_next].quoted &&
           ScenarioNumber(m_line.tokens[m_next].text, &v);
}

std::string CScenarioReader::Word(const std::string& what) {
    const ScenarioToken& t = Next(what);
    if (t.quoted) Problem(what + " is needed here, not the text " + ScenarioQuote(t.text));
    return t.text;
}

std::string CScenarioReader::OneOf(const std::vector<std::string>& words, const std::string& what) {
    const ScenarioToken& t = Next(what);
    if (!t.quoted)
        for (const std::string& w : words)
            if (t.text == w) return w;
    Problem((t.quoted ? ScenarioQuote(t.text) : t.text) + " is not " + what + ": " +
            ScenarioList(words));
}

// The limits are fixed at 32 bits, so the accepted range does not depend on the width of long.
long CScenarioReader::Number(const std::string& what) { return Number(what, INT32_MIN, INT32_MAX); }

long CScenarioReader::Number(const std::string& what, long low, long high) {
    const ScenarioToken& t = Next(what);
    long v = 0;
    if (t.quoted || !ScenarioNumber(t.text, &v))
        Problem(what + " must be a whole number, not " +
                (t.quoted ? ScenarioQuote(t.text) : t.text));
    if (v < low || v > high)
        Problem(what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not " + t.text);
    return v;
}

int CScenarioReader::Coordinate(const std::string& what) {
    return static_cast<int>(Number(what, -kMaxScenarioPixel, kMaxScenarioPixel));
}

long CScenarioReader::Count(const std::string& what) {
    // The full range of long is allowed here so that the two tests below give their own messages.
    const long v = Number(what, LONG_MIN, LONG_MAX);
    if (v < 1) Problem(what + " must be 1 or more");
    if (v > kMaxScenarioCount)
        Problem(what + " must be at most " + std::to_string(kMaxScenarioCount) + ", not " +
                m_line.tokens[m_next - 1].text);
    return v;
}

double CScenarioReader::Decimal(const std::string& what) {
    const std::string word = Word(what);
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // strtod also reads "nan" and "inf": NaN is refused here, because it would pass the comparison
    // below, and infinity is refused there.
    if (word.empty() || *end != '\0' || std::isnan(v))
        Problem(what + " must be a number, not " + word);
    if (std::fabs(v) > kMaxScenarioDecimal)
        Problem(what + " must be from -1e15 to 1e15, not " + word);
    return v;
}

std::string CScenarioReader::Text(const std::string& what) {
    const ScenarioToken& t = Next(what);
    if (!t.quoted) Problem(what + " must be a text in double quotes, not " + t.text);
    return t.text;
}

std::string CScenarioReader::GbkText(const std::string& what) { return ToGbk(Text(what)); }

ScenarioControlName CScenarioReader::Control() {
    const std::string kForms = "#ID, a path of ids like #120/#103, or a caption in quotes";
    const ScenarioToken& t = Next("a control (" + kForms + ")");
    ScenarioControlName name;
    name.written = t.quoted ? ScenarioQuote(t.text) : t.text;
    if (t.quoted) {
        name.caption = t.text;
        return name;
    }
    long v = 0;
    // A bare number gets its own hint, as the missing # is the likely slip.
    if (ScenarioNumber(t.text, &v))
        Problem(t.text + " is not a control: write #" + t.text + " for the control with id " +
                t.text + " (a control is " + kForms + ")");
    size_t start = 0;
    // "#120/#103" gives 120, then 103. The <= gives a trailing slash one more round with an empty
    // part, so "#120/" is refused.
    while (start <= t.text.size()) {
        size_t slash = t.text.find('/', start);
        if (slash == std::string::npos) slash = t.text.size();
        const std::string part = t.text.substr(start, slash - start);
        // Signs are refused by hand because strtol accepts them, and "#-1" would otherwise turn
        // into a huge id.
        if (part.size() < 2 || part[0] != '#' || part[1] == '-' || part[1] == '+' ||
            !ScenarioNumber(part.substr(1), &v) || static_cast<unsigned long>(v) > UINT32_MAX)
            Problem(t.text + " is not a control: a control is " + kForms);
        name.path.push_back(static_cast<UINT>(v));
        start = slash + 1;
    }
    return name;
}

// Belongs after the last expected word; without it, extra words would be ignored silently.
void CScenarioReader::End() {
    if (AtEnd()) return;
    const ScenarioToken& t = m_line.tokens[m_next];
    Problem("unexpected " + (t.quoted ? ScenarioQuote(t.text) : t.text) + " at the end");
}
