// The list content file, read into a staging value and written through the safe writer.
#include "plan/ListContentFile.h"

#include <limits>

#include "common/SafeFile.h"
#include "plan/DataFileHead.h"

// Compared whole with the first string of a file, so changing it makes existing files read as
// otherMagic.
const char* const kListContentMagic = "ListCtrl - StoreObject - ChartTracer";

namespace {

// In bytes, and applied only when writing; the reader accepts longer titles.
constexpr size_t kTitleLimit = 259;
// The smallest records: a column (format, width, empty title) and a row's item data.
constexpr uint64_t kMinColumnBytes = 4 + 4 + 1;
constexpr uint64_t kItemDataBytes = 4;

// The longest start of a GBK text that fits in `limit` bytes without splitting a
// double-byte character.
std::string CutGbk(const std::string& text, size_t limit) {
    // Always at a character boundary and never above the limit. With a limit of 259, a title of
    // 130 double-byte characters (260 bytes) is cut to 258 bytes, not 259.
    size_t end = 0;
    while (end < text.size()) {
        // A lead byte at the very end of the text has no partner and counts as a single byte.
        const bool lead = static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < text.size();
        const size_t n = lead ? 2 : 1;
        if (end + n > limit) break;
        end += n;
    }
    return text.substr(0, end);
}

// Turns a 0-based index into the 1-based number shown in error texts: index 0 gives "column 1".
std::string Numbered(const char* what, size_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

// Reads the columns and rows after the checksum into *pContent and counts the fields read
// whole in *pFields (column records, row count, rows); FALSE with *pError at the first
// record that does not fit in the file.
BOOL ReadListBody(CCheckArchive& ar, CListContent* pContent, int* pFields, std::string* pError) {
    int& fields = *pFields;
    fields = 0;
    for (;;) {
        int32_t format = 0;
        if (!ar.ReadInt(&format)) {
            *pError = "the column records never end with -1";
            return FALSE;
        }
        // Any negative format ends the columns, not only -1. The end mark has no width or title
        // after it, so the test comes before those reads.
        if (format < 0) break;
        CListContent::Column column;
        column.nFormat = format;
        const size_t index = pContent->aColumns.size();
        if (!ar.ReadInt(&column.nWidth)) {
            *pError = Numbered("column", index) + ": the file ends inside the record";
            return FALSE;
        }
        if (!ar.ReadString(&column.strTitle)) {
            *pError = Numbered("column", index) + ": title runs past the end of the file";
            return FALSE;
        }
        // Added only when complete, so a column cut off by the end of the file is not in the
        // result.
        pContent->aColumns.push_back(std::move(column));
    }
    // All column records together with their end mark count as one field, so a body read whole
    // gives 3, however many columns and rows it has.
    ++fields;

    const size_t columns = pContent->aColumns.size();
    int32_t rows = 0;
    // An empty text still takes its one-byte length prefix, so with 3 columns a row needs at least
    // 3 + 4 = 7 bytes, and 70 bytes left allow at most 10 rows. This also bounds the reserve below
    // by the file's size.
    if (!ar.ReadCount(&rows, columns * 1 + kItemDataBytes)) {
        *pError = ar.Failed() ? "the file ends before the row count"
                              : "the row count is negative or too large for the file";
        return FALSE;
    }
    ++fields;
    pContent->aRows.reserve(static_cast<size_t>(rows));
    for (int32_t i = 0; i < rows; ++i) {
        // The row joins the content before it is filled, so after a failure the texts read so far
        // remain for the report.
        CListContent::Row& row = pContent->aRows.emplace_back();
        row.aTexts.reserve(columns);
        for (size_t k = 0; k < columns; ++k) {
            std::string text;
            if (!ar.ReadString(&text)) {
                *pError = Numbered("row", static_cast<size_t>(i)) +
                          ": text runs past the end of the file";
                return FALSE;
            }
            row.aTexts.push_back(std::move(text));
        }
        if (!ar.ReadUInt(&row.nData)) {
            *pError =
                Numbered("row", static_cast<size_t>(i)) + ": the file ends before its item data";
            return FALSE;
        }
    }
    ++fields;
    return TRUE;
}

}  // namespace

ListFileStatus ReadListContentFileReport(const std::string& path, CListContent* pContent,
                                         CDataFileReport* pReport) {
    *pContent = CListContent{};
    // The body fills the caller's content directly, so what was read before an error, or after a
    // checksum mismatch, can be shown.
    return ReadDataFileReport(
        path, kListContentMagic,
        [&](CCheckArchive& ar, int* pFields, std::string* pError) {
            return ReadListBody(ar, pContent, pFields, pError);
        },
        pReport);
}

ListFileStatus ReadListContentFile(const std::string& path, CListContent* pContent) {
    CListContent staging;
    const ListFileStatus status = ReadDataFile(
        path, kListContentMagic, [&](CCheckArchive& ar, int* pFields, std::string* pError) {
            return ReadListBody(ar, &staging, pFields, pError);
        });
    // On any failure the caller's content stays as it was and the staging value is dropped.
    if (status == ListFileStatus::ok) *pContent = std::move(staging);
    return status;
}

BOOL WriteListContentFile(const std::string& path, const CListContent& content) {
    constexpr size_t kMax = std::numeric_limits<int32_t>::max();
    // The row count is stored as a signed 32-bit value; a larger one would turn negative in the
    // cast and be refused by ReadCount.
    if (content.aColumns.size() > kMax || content.aRows.size() > kMax) return FALSE;
    return WriteFileSafely(path, [&](CFile& file) {
        CCheckArchive ar(&file, CArchive::store);
        ar.WriteString(kListContentMagic);
        // Taken after the magic and before the placeholder, so it is the position of the checksum
        // field. The short magic is still within the archive's buffer, where offset and file
        // position agree.
        const size_t checksumPos = ar.GetBufferOffset();
        ar.WriteInt(0);
        for (const CListContent::Column& c : content.aColumns) {
            ar.WriteInt(c.nFormat);
            ar.WriteInt(c.nWidth);
            ar.WriteString(CutGbk(c.strTitle, kTitleLimit));
        }
        // The end mark that ReadListBody looks for; the file holds no column count.
        ar.WriteInt(-1);
        ar.WriteInt(static_cast<int32_t>(content.aRows.size()));
        static const std::string kEmpty;
        for (const CListContent::Row& row : content.aRows) {
            // The reader takes exactly one text per column, so each row is fitted to the columns:
            // with 3 columns, a row of 2 texts gets an empty third, and a row of 5 loses its last
            // two.
            for (size_t k = 0; k < content.aColumns.size(); ++k)
                ar.WriteString(k < row.aTexts.size() ? row.aTexts[k] : kEmpty);
            ar.WriteUInt(row.nData);
        }
        // The writes above are not checked singly, because this returns FALSE if the archive
        // failed at any of them.
        return ar.StoreChecksum(checksumPos);
    });
}
