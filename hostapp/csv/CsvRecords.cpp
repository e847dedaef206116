// CSV records with line numbers over libcsv. The parser is fed one byte at a time, so that
// each field's first line is known when libcsv hands the field over.
#include "csv/CsvRecords.h"

#include <csv.h>

namespace {

struct Reader {
    std::vector<CsvRecord>* pRecords;
    CsvRecord record;
    int line = 1;         // line of the byte being fed
    int fieldLine = 0;    // where the field being read began
    bool pending = true;  // the next byte begins a field
    bool atRecordStart = true;
};

bool IsBreak(unsigned char c) { return c == '\r' || c == '\n'; }

void OnField(void* text, size_t length, void* data) {
    Reader& r = *static_cast<Reader*>(data);
    CsvField f;
    if (text) f.text.assign(static_cast<const char*>(text), length);
    f.line = r.fieldLine;
    if (r.record.fields.empty()) r.record.line = r.fieldLine;
    r.record.fields.push_back(std::move(f));
    r.pending = true;
    r.atRecordStart = false;
}

void OnRecord(int, void* data) {
    Reader& r = *static_cast<Reader*>(data);
    r.pRecords->push_back(std::move(r.record));
    r.record = CsvRecord{};
    r.pending = true;
    r.atRecordStart = true;
}

struct Parser {
    csv_parser p;
    bool ok;
    Parser() { ok = csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) == 0; }
    ~Parser() {
        if (ok) csv_free(&p);
    }
};

const char* const kQuoteFault =
    "a quote inside a field that is not quoted, or text after a closing quote "
    "(a field with quotes is quoted whole, its quotes doubled)";

}  // namespace

bool ReadCsvRecords(const std::string& bytes, std::vector<CsvRecord>* pRecords, int* pLine,
                    std::string* pError) {
    pRecords->clear();
    Parser parser;
    if (!parser.ok) {
        *pLine = 0;
        *pError = "cannot start the CSV reader";
        return false;
    }
    Reader r{pRecords, {}};
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t i = start; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Line breaks between records begin no field.
        if (r.pending && !(r.atRecordStart && IsBreak(c))) {
            r.fieldLine = r.line;
            r.pending = false;
        }
        if (csv_parse(&parser.p, &bytes[i], 1, &OnField, &OnRecord, &r) != 1) {
            *pLine = r.line;
            *pError = kQuoteFault;
            return false;
        }
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++r.line;
    }
    if (csv_fini(&parser.p, &OnField, &OnRecord, &r) != 0) {
        *pLine = r.fieldLine;
        *pError = csv_error(&parser.p) == CSV_EPARSE ? "a quoted field that is never closed"
                                                     : "the CSV reader ran out of memory";
        return false;
    }
    return true;
}
