// The roadway list of a spreadsheet's CSV export: the header's columns found by name, each
// row's values checked and turned into GBK.
#include "csv/MakeRoadways.h"

#include <cstdio>
#include <optional>
#include <unordered_map>

#include "csv/CsvRecords.h"
#include "text/gbk.h"

namespace {

enum Field { kName, kQuantity, kLithology, kSlope, kFieldCount };

struct FieldName {
    const char8_t* chinese;
    const char* english;
};
constexpr FieldName kFieldNames[kFieldCount] = {
    {u8"名称", "name"}, {u8"工程量", "quantity"}, {u8"岩性", "lithology"}, {u8"坡度", "slope"}};

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsBlank(const CsvRecord& r) {
    for (const CsvField& f : r.fields)
        if (!Trim(f.text).empty()) return false;
    return true;
}

// Digits with an optional fraction, or a fraction alone.
bool IsDecimal(const std::string& s) {
    size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    return digits > 0 && i == s.size();
}

// Length of the UTF-8 sequence that begins at s[i], 0 when none does. Overlong forms,
// surrogates and code points beyond U+10FFFF are not UTF-8: the second byte's range
// depends on the first.
size_t Utf8Length(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    }
    if (n == 0 || i + n > s.size()) return 0;
    const unsigned char second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// The CSV's text in UTF-8. A spreadsheet saves it in UTF-8 (with or without a byte order
// mark) or, on a Chinese system, in GBK: text that is not UTF-8 but reads whole as GBK is
// GBK. Chinese text in GBK is almost never valid UTF-8, so UTF-8 is tried first; anything
// that is neither stays as it is, for the rows' checks to name its first bad byte.
std::string Utf8Text(const std::string& bytes) {
    if (IsUtf8(bytes)) return bytes;
    std::string utf8;
    return GbkToUtf8(bytes, &utf8) ? utf8 : bytes;
}

template <typename... T>
std::string Cat(const T&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}

std::string Line(int line) { return Cat("line ", std::to_string(line)); }

// A value in quotes for a message of one line: line breaks and tabs shown as \r, \n, \t.
std::string Shown(const std::string& value) {
    std::string s = "\"";
    for (char c : value) {
        if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n";
        else if (c == '\t')
            s += "\\t";
        else
            s += c;
    }
    return s + "\"";
}

// Why the UTF-8 text has no GBK form: its first byte that is not UTF-8, or its first
// character that GBK lacks.
std::string WhyNotGbkText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "byte 0x%02X is not UTF-8",
                          static_cast<unsigned char>(text[i]));
            return buf;
        }
        std::string gbk;
        if (!Utf8ToGbk(text.substr(i, n), &gbk))
            return Cat(Shown(text.substr(i, n)), " has no GBK form");
        i += n;
    }
    return "it is not UTF-8 text that GBK can hold";
}

struct Header {
    std::optional<size_t> column[kFieldCount];
    std::vector<std::string> titles;  // as written, blanks dropped
};

// "line 4, column 3 (工程量)"
std::string At(const Header& h, int line, size_t column) {
    return Cat(Line(line), ", column ", std::to_string(column + 1), " (", h.titles[column], ")");
}

bool ReadHeader(const CsvRecord& r, Header* pHeader, std::string* pError) {
    for (size_t c = 0; c < r.fields.size(); ++c) {
        const std::string title = Trim(r.fields[c].text);
        pHeader->titles.push_back(title);
        for (int k = 0; k < kFieldCount; ++k) {
            if (title != U8(kFieldNames[k].chinese) && Lower(title) != kFieldNames[k].english)
                continue;
            if (pHeader->column[k]) {
                *pError =
                    Cat(Line(r.line), ": columns ", std::to_string(*pHeader->column[k] + 1),
                        " and ", std::to_string(c + 1), " both name the ", kFieldNames[k].english);
                return false;
            }
            pHeader->column[k] = c;
        }
    }
    if (!pHeader->column[kName]) {
        *pError = Cat(Line(r.line), ": the header has no name column (\"", U8(u8"名称"),
                      "\" or \"name\")");
        return false;
    }
    return true;
}

// One roadway row from a record: the serial number, then name, quantity, lithology and
// slope in GBK. *pNameLines holds the names taken so far, with their lines.
bool ReadRow(const Header& header, const CsvRecord& r, size_t serial,
             std::unordered_map<std::string, int>* pNameLines, CListContent::Row* pRow,
             std::string* pError) {
    for (size_t c = header.titles.size(); c < r.fields.size(); ++c) {
        if (Trim(r.fields[c].text).empty()) continue;
        *pError = Cat(Line(r.fields[c].line), ", column ", std::to_string(c + 1),
                      ": a value beyond the header's ", std::to_string(header.titles.size()),
                      " columns (a field with commas is quoted whole)");
        return false;
    }
    pRow->aTexts = {std::to_string(serial)};
    for (int k = 0; k < kFieldCount; ++k) {
        if (!header.column[k]) {
            pRow->aTexts.emplace_back();
            continue;
        }
        const size_t column = *header.column[k];
        // A field the row lacks is empty, on the row's line.
        const bool present = column < r.fields.size();
        const std::string value = present ? Trim(r.fields[column].text) : std::string();
        const int line = present ? r.fields[column].line : r.line;
        if (k == kName && value.empty()) {
            *pError = Cat(At(header, line, column), ": the name is empty");
            return false;
        }
        if (k == kQuantity && !value.empty() && !IsDecimal(value)) {
            *pError = Cat(At(header, line, column), ": ", Shown(value),
                          " is not a quantity (a decimal number of metres, or empty)");
            return false;
        }
        std::string gbk;
        if (!Utf8ToGbk(value, &gbk)) {
            *pError = Cat(At(header, line, column), ": ", WhyNotGbkText(value));
            return false;
        }
        if (k == kName) {
            const auto [it, fresh] = pNameLines->emplace(gbk, line);
            if (!fresh) {
                *pError = Cat(At(header, line, column), ": ", Shown(value),
                              " is already the name on line ", std::to_string(it->second));
                return false;
            }
        }
        pRow->aTexts.push_back(std::move(gbk));
    }
    return true;
}

}  // namespace

std::vector<CListContent::Column> RoadwayFileColumns() {
    return {{2, 40, "序号"}, {0, 160, "名称"}, {1, 70, "工程量"}, {2, 60, "岩性"}, {2, 60, "坡度"}};
}

std::string TrimCsvValue(const std::string& value) { return Trim(value); }
bool IsDecimalQuantity(const std::string& value) { return IsDecimal(value); }
std::string WhyNotGbk(const std::string& utf8) { return WhyNotGbkText(utf8); }
bool IsBlankCsvRecord(const CsvRecord& record) { return IsBlank(record); }

bool ReadCsvTable(const std::string& bytes, std::vector<CsvRecord>* pRecords, size_t* pHeader,
                  std::string* pError) {
    int line = 0;
    std::string fault;
    if (!ReadCsvRecords(Utf8Text(bytes), pRecords, &line, &fault)) {
        *pError = Cat(Line(line), ": ", fault);
        return false;
    }
    size_t next = 0;
    while (next < pRecords->size() && IsBlank((*pRecords)[next])) ++next;
    if (next == pRecords->size()) {
        *pError = "line 1: no header line (the file holds no text)";
        return false;
    }
    *pHeader = next;
    return true;
}

bool RoadwaysFromCsv(const std::string& bytes, CListContent* pContent, std::string* pError) {
    std::vector<CsvRecord> records;
    size_t next = 0;
    if (!ReadCsvTable(bytes, &records, &next, pError)) return false;
    Header header;
    if (!ReadHeader(records[next], &header, pError)) return false;

    CListContent content;
    content.aColumns = RoadwayFileColumns();
    std::unordered_map<std::string, int> nameLines;
    for (++next; next < records.size(); ++next) {
        if (IsBlank(records[next])) continue;
        CListContent::Row row;
        if (!ReadRow(header, records[next], content.aRows.size() + 1, &nameLines, &row, pError))
            return false;
        content.aRows.push_back(std::move(row));
    }
    *pContent = std::move(content);
    return true;
}
