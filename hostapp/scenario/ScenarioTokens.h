// Scenario files of jxtp-host run: UTF-8 text, one action or expectation per line, split
// into words and quoted texts. The grammar is in docs/scenarios.md.
#pragma once

#include <string>
#include <vector>

struct ScenarioToken {
    std::string text;  // UTF-8; quotes and escapes removed
    bool quoted = false;
};

struct ScenarioLine {
    int number = 0;    // 1-based line number in the file
    std::string text;  // the line as written, without its end of line
    std::vector<ScenarioToken> tokens;
};

// The longest line read, its end of line not counted.
constexpr size_t kMaxScenarioLine = 65536;

// Splits the file's text into lines with tokens; blank lines and lines starting with '#'
// are left out. False with a message naming the line for an unterminated quote, an unknown
// escape or a line longer than kMaxScenarioLine.
bool ParseScenario(const std::string& text, std::vector<ScenarioLine>* pLines, std::string* pError);
