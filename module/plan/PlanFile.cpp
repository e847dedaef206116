// The plan file, read into a staging value and written through the safe writer.
#include "plan/PlanFile.h"

#include <limits>

#include "common/SafeFile.h"
#include "plan/DataFileHead.h"

// Turns a plan grid into the checksummed plan file and back. Both readers share ReadPlanBody,
// which runs as a callback of the data file reader and takes the values in stored order, testing
// the counts before they drive an allocation or a loop. The strict reader fills a staging value
// and hands it over only on ok; the report reader fills the caller's value directly, so what was
// read before a fault stays visible. Writing first checks that counts and vectors agree, because
// the reader derives the number of header items and cells from the counts alone.
const char* const kPlanFileMagic = "GridCtrl - StoreObject - ChartTracer";

namespace {

// The smallest records: a string (its prefix), a header item (mask, row, column, empty
// text), a text cell with its user value, and the extra of a check cell over a text cell.
constexpr uint64_t kMinStringBytes = 1;
constexpr uint64_t kMinHeaderItemBytes = 4 + 4 + 4 + 1;
constexpr uint64_t kMinTextCellBytes = 1 + 4;
// A check cell takes 12 bytes (ticked, active, user value) against 5 for the smallest text cell,
// so a row that has one needs 7 more.
constexpr uint64_t kCheckCellExtraBytes = 4 + 4 - 1;

// Names a record in an error text, counting from 1: index 0 of "row" gives "row 1".
std::string Numbered(const char* what, int64_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

// Reads everything after the checksum into *pContent, the stored row count into *pRowCount
// and counts the fields read whole in *pFields; FALSE with *pError at the first value that
// is missing or does not fit.
BOOL ReadPlanBody(CCheckArchive& ar, CPlanFileContent* pContent, int32_t* pRowCount, int* pFields,
                  std::string* pError) {
    CPlanFileContent& c = *pContent;
    auto fail = [&](const std::string& error) {
        *pError = error;
        return FALSE;
    };
    int& fields = *pFields;
    // A whole body counts nine fields: team count, choices, three grid counts, header items, check
    // column, row count and data rows. A list counts as one field, and only once its last record
    // is read.
    fields = 0;
    if (!ar.ReadInt(&c.nTeamCount)) return fail("the file ends before the team count");
    ++fields;

    int32_t choices = 0;
    if (!ar.ReadCount(&choices, kMinStringBytes))
        return fail(ar.Failed() ? "the file ends before the choice count"
                                : "the choice count is negative or too large for the file");
    c.aChoices.reserve(static_cast<size_t>(choices));
    for (int32_t i = 0; i < choices; ++i) {
        std::string text;
        if (!ar.ReadString(&text))
            return fail(Numbered("choice", i) + ": text runs past the end of the file");
        c.aChoices.push_back(std::move(text));
    }
    ++fields;

    for (int32_t* pCount : {&c.nFixedColumns, &c.nFixedRows, &c.nColumnCount}) {
        if (!ar.ReadInt(pCount)) return fail("the file ends inside the grid's counts");
        ++fields;
    }
    // This has to precede the casts to unsigned below, where a negative count would become a huge
    // one.
    if (c.nFixedColumns < 0 || c.nFixedRows < 0 || c.nColumnCount < 0)
        return fail("a negative count of fixed columns, fixed rows or columns");
    if (c.nFixedColumns > c.nColumnCount) return fail("more fixed columns than columns");

    const auto columns = static_cast<uint64_t>(c.nColumnCount);
    // Widened to 64 bits before multiplying: two int32 counts can overflow 32 bits, but their
    // product always fits in 64.
    const uint64_t items = static_cast<uint64_t>(c.nFixedRows) * columns;
    // Dividing the remaining bytes, rather than multiplying the items, keeps the test free of
    // overflow. It also bounds the reserve below by the size of the file.
    if (items > ar.BytesRemaining() / kMinHeaderItemBytes)
        return fail("the header items are too many for the file");
    c.aHeader.reserve(static_cast<size_t>(items));
    for (uint64_t i = 0; i < items; ++i) {
        // The item is appended before it is read, so a report keeps the values read from a record
        // that is cut short.
        CPlanFileContent::HeaderItem& item = c.aHeader.emplace_back();
        if (!ar.ReadUInt(&item.nMask) || !ar.ReadInt(&item.nRow) || !ar.ReadInt(&item.nColumn) ||
            !ar.ReadString(&item.strText))
            return fail(Numbered("header item", static_cast<int64_t>(i)) +
                        ": the record runs past the end of the file");
    }
    ++fields;

    int32_t rowCount = 0;
    if (!ar.ReadInt(&c.nCheckColumn)) return fail("the file ends before the check column");
    ++fields;
    if (!ar.ReadInt(&rowCount)) return fail("the file ends before the row count");
    ++fields;
    *pRowCount = rowCount;
    // The stored count includes the fixed rows, so 5 rows with 1 fixed row means 4 data rows. A
    // smaller count would make the subtraction below negative.
    if (rowCount < c.nFixedRows) return fail("the row count is below the fixed rows");
    const auto rows = static_cast<uint64_t>(rowCount - c.nFixedRows);
    // Without columns a row takes no bytes, so the file size could not limit the row count and
    // minRow would be a zero divisor.
    if (rows > 0 && columns == 0) return fail("data rows without columns");
    // A check column outside the grid is not an error; every cell is then read as text.
    const bool checkCells = c.nCheckColumn >= 0 && c.nCheckColumn < c.nColumnCount;
    // With 3 columns, one of them the check column, a row needs at least 3 * 5 + 7 = 22 bytes, so
    // 100 remaining bytes allow at most 4 rows.
    const uint64_t minRow = columns * kMinTextCellBytes + (checkCells ? kCheckCellExtraBytes : 0);
    if (rows > 0 && rows > ar.BytesRemaining() / minRow)
        return fail("the row count is too large for the file");

    c.aRows.reserve(static_cast<size_t>(rows));
    for (uint64_t r = 0; r < rows; ++r) {
        CPlanFileContent::Row& row = c.aRows.emplace_back();
        row.aCells.reserve(static_cast<size_t>(columns));
        for (int32_t k = 0; k < c.nColumnCount; ++k) {
            const std::string name =
                Numbered("row", static_cast<int64_t>(r)) + ", " + Numbered("column", k);
            // The cell joins its row only once its user value is read, so a row cut short holds
            // whole cells only.
            CPlanFileContent::Cell cell;
            if (k == c.nCheckColumn) {
                if (!ar.ReadInt(&cell.bTicked) || !ar.ReadInt(&cell.bActive))
                    return fail(name + ": the check box runs past the end of the file");
            } else if (!ar.ReadString(&cell.strText)) {
                return fail(name + ": text runs past the end of the file");
            }
            if (!ar.ReadInt(&cell.nUserValue))
                return fail(name + ": the file ends before the user value");
            row.aCells.push_back(std::move(cell));
        }
    }
    ++fields;
    return TRUE;
}

// Tells whether the content can be written so that ReadPlanBody finds the same structure again.
// The check column is not tested, since both directions treat one outside the grid as none.
BOOL HoldsTogether(const CPlanFileContent& c) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (c.nFixedColumns < 0 || c.nFixedRows < 0 || c.nColumnCount < 0) return FALSE;
    if (c.nFixedColumns > c.nColumnCount) return FALSE;
    // Both counts are stored as int32, so larger ones would be cut by the casts in WritePlanFile.
    if (c.RowCount() > kMax || static_cast<int64_t>(c.aChoices.size()) > kMax) return FALSE;
    // The sign test above makes this conversion to unsigned sound.
    if (c.aHeader.size() != static_cast<uint64_t>(c.nFixedRows) * c.nColumnCount) return FALSE;
    for (const CPlanFileContent::Row& row : c.aRows)
        if (row.aCells.size() != static_cast<size_t>(c.nColumnCount)) return FALSE;
    return TRUE;
}

}  // namespace

PlanFileStatus ReadPlanFileReport(const std::string& path, CPlanFileContent* pContent,
                                  CDataFileReport* pReport, int32_t* pStoredRowCount) {
    *pContent = CPlanFileContent{};
    int32_t rowCount = -1;
    // Lets the callback store the row count without a null test when the caller does not want it.
    if (!pStoredRowCount) pStoredRowCount = &rowCount;
    *pStoredRowCount = -1;
    return ReadDataFileReport(
        path, kPlanFileMagic,
        [&](CCheckArchive& ar, int* pFields, std::string* pError) {
            return ReadPlanBody(ar, pContent, pStoredRowCount, pFields, pError);
        },
        pReport);
}

PlanFileStatus ReadPlanFile(const std::string& path, CPlanFileContent* pContent) {
    CPlanFileContent staging;
    int32_t rowCount = 0;
    const PlanFileStatus status = ReadDataFile(
        path, kPlanFileMagic, [&](CCheckArchive& ar, int* pFields, std::string* pError) {
            return ReadPlanBody(ar, &staging, &rowCount, pFields, pError);
        });
    if (status == PlanFileStatus::ok) *pContent = std::move(staging);
    return status;
}

BOOL WritePlanFile(const std::string& path, const CPlanFileContent& content) {
    // Checked before the safe writer starts, so refused content never touches the target. The
    // loops below rely on it too: they index one cell per column unchecked.
    if (!HoldsTogether(content)) return FALSE;
    return WriteFileSafely(path, [&](CFile& file) {
        CCheckArchive ar(&file, CArchive::store);
        ar.WriteString(kPlanFileMagic);
        const size_t checksumPos = ar.GetBufferOffset();
        // Holds the place of the checksum, which can only be known after the last byte;
        // StoreChecksum gets this position at the end.
        ar.WriteInt(0);
        ar.WriteInt(content.nTeamCount);
        ar.WriteInt(static_cast<int32_t>(content.aChoices.size()));
        for (const std::string& choice : content.aChoices) ar.WriteString(choice);
        ar.WriteInt(content.nFixedColumns);
        ar.WriteInt(content.nFixedRows);
        ar.WriteInt(content.nColumnCount);
        for (const CPlanFileContent::HeaderItem& item : content.aHeader) {
            ar.WriteUInt(item.nMask);
            ar.WriteInt(item.nRow);
            ar.WriteInt(item.nColumn);
            ar.WriteString(item.strText);
        }
        ar.WriteInt(content.nCheckColumn);
        ar.WriteInt(static_cast<int32_t>(content.RowCount()));
        for (const CPlanFileContent::Row& row : content.aRows) {
            for (int32_t k = 0; k < content.nColumnCount; ++k) {
                const CPlanFileContent::Cell& cell = row.aCells[static_cast<size_t>(k)];
                if (k == content.nCheckColumn) {
                    // BOOL is an integer type, so another nonzero value is brought to the 1 the
                    // format expects.
                    ar.WriteInt(cell.bTicked ? 1 : 0);
                    ar.WriteInt(cell.bActive ? 1 : 0);
                } else {
                    ar.WriteString(cell.strText);
                }
                ar.WriteInt(cell.nUserValue);
            }
        }
        return ar.StoreChecksum(checksumPos);
    });
}
