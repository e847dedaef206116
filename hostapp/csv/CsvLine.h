// A CSV line as the host program writes its CSV (RFC 4180): fields quoted when they hold a
// comma, a quote, CR or LF, quotes doubled, the line ended by CRLF.
#pragma once

#include <string>
#include <vector>

// One field, quoted when it must be.
inline std::string CsvQuoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

inline std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvQuoted(fields[i]);
    }
    return line + "\r\n";
}
