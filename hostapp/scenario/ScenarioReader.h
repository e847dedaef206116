// Reading one scenario statement word by word: keywords, numbers, quoted texts and control
// names, each taken with what it stands for, so that a mistake names what was wrong and
// shows the forms the statement takes.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "scenario/ScenarioTokens.h"
#include "toolkit/types.h"

// A line that cannot be played: why (UTF-8, may span lines) and, when something is on the
// screen that explains it, what appeared (UTF-8).
class CScenarioError : public std::runtime_error {
public:
    explicit CScenarioError(const std::string& why, std::string appeared = "")
        : std::runtime_error(why), m_appeared(std::move(appeared)) {}
    const std::string& Appeared() const { return m_appeared; }

private:
    std::string m_appeared;
};

// A control as a scenario names it: #ID, a path #ID/#ID/... (each a child of the one
// before, the first a control of the dialog), or its caption in quotes.
struct ScenarioControlName {
    std::vector<UINT> path;  // empty when named by caption
    std::string caption;     // UTF-8
    std::string written;     // as written, for messages
};

// Bounds of what scenario numbers can mean: a person scrolls or presses no more than
// kMaxScenarioCount times at once, a window is nowhere near kMaxScenarioPixel pixels away,
// and map coordinates stay within kMaxScenarioDecimal.
constexpr long kMaxScenarioCount = 10000;
constexpr long kMaxScenarioPixel = 1000000;
constexpr double kMaxScenarioDecimal = 1e15;

class CScenarioReader {
public:
    // usage: the forms of the statement, one per line, shown with every mistake.
    CScenarioReader(const ScenarioLine& line, std::string usage = "");

    const ScenarioLine& Line() const { return m_line; }
    // The first word of the line.
    const std::string& Statement() const { return m_line.tokens[0].text; }
    void SetUsage(std::string usage) { m_usage = std::move(usage); }

    bool AtEnd() const { return m_next >= m_line.tokens.size(); }
    // True when the next token is this unquoted word (Take also consumes it).
    bool Peek(const std::string& word) const;
    bool Take(const std::string& word);
    bool PeekQuoted() const { return !AtEnd() && m_line.tokens[m_next].quoted; }
    bool PeekNumber() const;

    // An unquoted word; `what` names it in messages ("a key", "on or off").
    std::string Word(const std::string& what);
    // One of these unquoted words.
    std::string OneOf(const std::vector<std::string>& words, const std::string& what);
    // A whole number from `low` to `high`; without bounds, one that fits 32 bits.
    long Number(const std::string& what);
    long Number(const std::string& what, long low, long high);
    // A pixel position: within kMaxScenarioPixel either way.
    int Coordinate(const std::string& what);
    // How many times something is done: 1 to kMaxScenarioCount.
    long Count(const std::string& what);
    // A decimal number (as strtod reads it) within kMaxScenarioDecimal either way.
    double Decimal(const std::string& what);
    // A quoted text, as written (UTF-8), and converted to GBK as the module holds texts.
    std::string Text(const std::string& what);
    std::string GbkText(const std::string& what);
    ScenarioControlName Control();
    // No more tokens may follow.
    void End();

    // Fails the line: why, then the statement's forms.
    [[noreturn]] void Problem(const std::string& why) const;
    // Converts a UTF-8 text of the scenario to GBK, or fails.
    std::string ToGbk(const std::string& utf8) const;

private:
    const ScenarioToken& Next(const std::string& what);

    const ScenarioLine& m_line;
    std::string m_usage;
    size_t m_next = 1;
};

// Whole numbers as scenarios write them (decimal, or 0x hexadecimal); false for anything else.
// A number beyond long is held as LONG_MIN or LONG_MAX, which every bound refuses.
bool ScenarioNumber(const std::string& s, long* pValue);
// Words joined for a message: "a, b or c".
std::string ScenarioList(const std::vector<std::string>& words);
// Quotes a UTF-8 text as a scenario writes it, with \" \\ \n \r escaped.
std::string ScenarioQuote(const std::string& utf8);
