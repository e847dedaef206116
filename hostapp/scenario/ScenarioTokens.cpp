// Splitting scenario files into lines and tokens.
#include "scenario/ScenarioTokens.h"

namespace {

// A carriage return counts as a blank, so one in the middle of a line separates words like a space
// does.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Appends the line's tokens to `out`. A quote opens a text only at the start of a token, and its
// closing quote ends the token even without a blank: `"a"b` gives the text a and the word b, while
// `a"b"` stays one word with its quotes.
bool Tokenize(const std::string& line, std::vector<ScenarioToken>* out, std::string* why) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i])) ++i;
        if (i >= line.size()) break;
        ScenarioToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                // A backslash as the last character leaves `closed` false, so it is reported as an
                // unterminated quote.
                if (i >= line.size()) break;
                const char e = line[i++];
                if (e == 'n')
                    t.text += '\n';
                else if (e == 'r')
                    t.text += '\r';
                else if (e == '"' || e == '\\')
                    t.text += e;
                else {
                    *why = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            if (!closed) {
                *why = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && !Blank(line[i])) t.text += line[i++];
        }
        // An empty pair of quotes is pushed too, as a quoted token with no text.
        out->push_back(t);
    }
    return true;
}

}  // namespace

bool ParseScenario(const std::string& text, std::vector<ScenarioLine>* pLines,
                   std::string* pError) {
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // Dropped before the length test, so CRLF and LF files have the same limit.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > kMaxScenarioLine) {
            *pError = "line " + std::to_string(number) + ": longer than " +
                      std::to_string(kMaxScenarioLine) + " bytes";
            return false;
        }
        size_t first = 0;
        while (first < raw.size() && Blank(raw[first])) ++first;
        // A '#' further along belongs to a token, as in #ID. A line that passes here has a
        // non-blank character and so at least one token, which CScenarioReader::Statement() needs
        // when it takes tokens[0].
        if (first >= raw.size() || raw[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        ScenarioLine line;
        line.number = number;
        line.text = raw.substr(first);
        std::string why;
        if (!Tokenize(raw, &line.tokens, &why)) {
            *pError = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        pLines->push_back(line);
        if (end == text.size()) break;
    }
    return true;
}
