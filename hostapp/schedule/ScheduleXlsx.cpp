// The schedule as a spreadsheet.
#include "schedule/ScheduleXlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "archive/file.h"

namespace {

// Code points of a UTF-8 text, each with the width a spreadsheet gives it: two for the wide
// (CJK) characters, one for the others.
struct CodePoint {
    // Byte offsets into the text, end exclusive, so that substr(begin, end - begin) gives the
    // whole character.
    size_t begin, end;
    int width;
};

// Steps by the length the lead byte announces; the bytes after it are not checked. "计划A" gives
// (0,3), (3,6) and (6,7) with widths 2, 2 and 1, so TextWidth makes it 5.
std::vector<CodePoint> CodePoints(const std::string& s) {
    std::vector<CodePoint> points;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut off by the end of the text is clamped, which keeps every end within the
        // string.
        const size_t end = std::min(s.size(), i + n);
        points.push_back({i, end, n >= 3 ? 2 : 1});
        i = end;
    }
    return points;
}

int TextWidth(const std::string& s) {
    int width = 0;
    for (const CodePoint& p : CodePoints(s)) width += p.width;
    return width;
}

// Widths of a sheet's columns, widened by every text written into them.
class CWidths {
public:
    explicit CWidths(size_t columns) : m_widths(columns, 0) {}
    // The column must be below the count given to the constructor; the index is not checked.
    void Fit(size_t column, const std::string& text) {
        m_widths[column] = std::max(m_widths[column], TextWidth(text));
    }
    // Called once the sheet's texts are all in, as a later Fit would not reach the sheet. The 2
    // added leaves a margin: a widest text of 10 gives a column of 12.
    void Apply(lxw_worksheet* sheet) const {
        for (size_t c = 0; c < m_widths.size(); ++c)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 m_widths[c] + 2, nullptr);
    }

private:
    std::vector<int> m_widths;
};

class CWorkbook {
public:
    explicit CWorkbook(const std::string& path) : m_book(workbook_new(path.c_str())) {}
    ~CWorkbook() {
        if (m_book) workbook_close(m_book);  // on a failure only: Close() takes it otherwise
    }
    // The pointer is owned, and a copy would close the same workbook twice.
    CWorkbook(const CWorkbook&) = delete;
    CWorkbook& operator=(const CWorkbook&) = delete;
    lxw_workbook* Book() const { return m_book; }
    // workbook_close writes the file and frees the workbook even when it reports an error, so the
    // pointer is cleared whatever the result and the destructor does not close it again.
    lxw_error Close() {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e;
    }

private:
    lxw_workbook* m_book;
};

void Header(lxw_worksheet* sheet, const std::vector<std::string>& headers, lxw_format* bold,
            CWidths& widths) {
    for (size_t c = 0; c < headers.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[c].c_str(), bold);
        widths.Fit(c, headers[c]);
    }
    worksheet_freeze_panes(sheet, 1, 0);
}

void Date(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const ScheduleDate& date,
          lxw_format* format, CWidths& widths) {
    const std::string text = FormatDate(date);
    widths.Fit(col, text);
    // A spreadsheet's dates run from 1900 to 9999; a date outside stays a text.
    if (date.year < 1900 || date.year > 9999) {
        worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
        return;
    }
    lxw_datetime dt = {static_cast<int>(date.year), date.month, date.day, 0, 0, 0.0};
    worksheet_write_datetime(sheet, row, col, &dt, format);
}

// An empty text leaves its cell unwritten.
void String(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text,
            CWidths& widths) {
    widths.Fit(col, text);
    if (!text.empty()) worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
}

void Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, double value, CWidths& widths) {
    char buf[32];
    // Formatted only to measure the digits, 120 being 3 wide; the cell itself gets the number, so
    // it can be summed and sorted.
    std::snprintf(buf, sizeof buf, "%.0f", value);
    widths.Fit(col, buf);
    worksheet_write_number(sheet, row, col, value, nullptr);
}

}  // namespace

// Works by code point, so the cut never splits a character: "A/B'" becomes "A_B_". The apostrophes
// are looked at after the cut, since it can leave one at the end, and the comparison with the
// second sheet's title comes last, on the finished name.
std::string ScheduleSheetName(const std::string& planName) {
    std::string name;
    int count = 0;
    for (const CodePoint& p : CodePoints(planName)) {
        if (count == 31) break;
        std::string piece = planName.substr(p.begin, p.end - p.begin);
        if (piece.size() == 1 && std::string("[]:*?/\\").find(piece[0]) != std::string::npos)
            piece = "_";
        name += piece;
        ++count;
    }
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    if (name.empty() || name == kLeftOutTitle) name = "计划";
    return name;
}

bool ScheduleXlsx(const Schedule& schedule, std::string* pBytes, std::string* pError) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/jxtp-schedule-XXXXXX";
    // mkstemp fills in the X's in place, so from here on path names the file it created.
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        *pError = "no temporary file for the workbook";
        return false;
    }
    // Only the name is needed: libxlsxwriter opens the file by its path.
    close(fd);
    // Declared before the workbook and so destroyed after it: on an early return the book's
    // destructor may still write the file, and only then is it unlinked.
    struct Remove {
        const std::string& path;
        ~Remove() { unlink(path.c_str()); }
    } remove{path};

    CWorkbook book(path);
    if (!book.Book()) {
        *pError = "libxlsxwriter cannot begin a workbook";
        return false;
    }
    lxw_format* bold = workbook_add_format(book.Book());
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book.Book());
    format_set_num_format(date, "yyyy-mm-dd");

    lxw_worksheet* sheet =
        workbook_add_worksheet(book.Book(), ScheduleSheetName(schedule.name).c_str());
    lxw_worksheet* left = workbook_add_worksheet(book.Book(), kLeftOutTitle);
    // A sheet comes back null when its name is refused, for instance as a duplicate, which is why
    // ScheduleSheetName avoids the second sheet's title.
    if (!sheet || !left) {
        *pError = "libxlsxwriter cannot add the sheets";
        return false;
    }
    CWidths widths(ScheduleHeaders().size());
    Header(sheet, ScheduleHeaders(), bold, widths);
    // Row 0 holds the headers.
    lxw_row_t row = 1;
    for (const ScheduleRow& r : schedule.rows) {
        Number(sheet, row, 0, r.row, widths);
        String(sheet, row, 1, r.team, widths);
        String(sheet, row, 2, r.work, widths);
        // The cell stays blank for a work that is not split, as in the CSV.
        if (r.segment) Number(sheet, row, 3, r.segment, widths);
        String(sheet, row, 4, r.parallel, widths);
        Number(sheet, row, 5, static_cast<double>(r.days), widths);
        Date(sheet, row, 6, r.start, date, widths);
        Date(sheet, row, 7, r.end, date, widths);
        ++row;
    }
    widths.Apply(sheet);

    CWidths leftWidths(LeftOutHeaders().size());
    Header(left, LeftOutHeaders(), bold, leftWidths);
    row = 1;
    for (const ScheduleLeftOut& l : schedule.leftOut) {
        Number(left, row, 0, l.row, leftWidths);
        String(left, row, 1, l.reason, leftWidths);
        ++row;
    }
    leftWidths.Apply(left);

    // The file is complete only after the close, so this has to come before it is read back.
    const lxw_error e = book.Close();
    if (e != LXW_NO_ERROR) {
        *pError = std::string("libxlsxwriter: ") + lxw_strerror(e);
        return false;
    }
    constexpr uint64_t kLargest = 1ull << 30;  // far more than any schedule
    if (CFile::ReadAll(path, kLargest, pBytes) != CFile::ReadAllStatus::ok) {
        *pError = "the workbook written cannot be read back";
        return false;
    }
    return true;
}
