// The command's data files as JSON (or a list file's rows as CSV), read with the module's
// own readers, for jxtp-host inspect and the scenarios' "expect file ... inspect".
#include "inspect/Inspect.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "archive/archive.h"
#include "csv/CsvLine.h"
#include "dialogs/SettingsFile.h"
#include "plan/ListContentFile.h"
#include "plan/PlanFile.h"
#include "text/gbk.h"

using json = nlohmann::ordered_json;

namespace {

// Turns a data file into JSON or CSV in two passes over the path. DetectKind opens the file and
// compares its first string with the known magics; the reader for that kind then opens it again
// and fills a content object and a record of how far it got. The JSON shows just the parts that
// this record says were read, so a damaged file still gives a partial object. The status
// out-parameter carries the outcome beside the returned text.
enum class Kind { unknown, settings, list, plan };

// The kind of file by its first string. False with *pError when the file cannot be opened:
// "not a regular file (a folder)", or "cannot open the file (REASON)".
bool DetectKind(const std::string& path, Kind* pKind, std::string* pError) {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        *pError = file.GetOpenError() == CFile::kNotRegular
                      ? file.GetOpenErrorText()
                      : "cannot open the file (" + file.GetOpenErrorText() + ")";
        return false;
    }
    // Declared after the file, so it is destroyed before the file it reads from.
    CArchive ar(&file, CArchive::load);
    std::string magic;
    ar.ReadString(magic, 255);
    *pKind = magic == kSettingsMagic      ? Kind::settings
             : magic == kListContentMagic ? Kind::list
             : magic == kPlanFileMagic    ? Kind::plan
                                          : Kind::unknown;
    // True says that the file could be opened, not that its kind is known: a first string that
    // matches no magic gives Kind::unknown, and the callers refuse that themselves.
    return true;
}

// The JSON library throws when it dumps a string that is not valid UTF-8, so GBK texts from a file
// pass through here before they enter an object.
std::string Text(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

json Unreadable(const std::string& path, const std::string& error, int* pStatus) {
    *pStatus = 2;
    // A braced list made up of two-item lists that begin with a string becomes a JSON object, not
    // an array.
    return json{{"file", path}, {"ok", false}, {"error", error}};
}

// Handles a file cut short as well as a whole one: `read` counts the values obtained from the
// front, and the JSON holds that many.
json InspectSettings(const std::string& path, int* pStatus) {
    CSettingsValues v;
    int read = 0;
    std::string magic;
    const SettingsFileStatus st = ReadSettingsFile(path, &v, &read, &magic);
    if (st == SettingsFileStatus::cannotOpen || st == SettingsFileStatus::otherMagic)
        return Unreadable(path, "cannot read the settings file", pStatus);
    // The entries must stand in the order in which ReadSettingsFile counts the values, because the
    // loop below takes the first `read` of them. With read == 3 the object holds char_height,
    // row_spacing and period. If kSettingsValueCount grows, a name must be added here, or the last
    // elements have a null name.
    const std::pair<const char*, json> all[kSettingsValueCount] = {
        {"char_height", v.dCharHeight},
        {"row_spacing", v.dRowSpacing},
        {"period", v.nPeriod},
        {"day_length", v.dDayLength},
        {"year", v.nYear},
        {"end_month", v.nEndMonth},
        {"start_month", v.nStartMonth},
        {"start_day", v.nStartDay},
        {"name_char_height", v.dNameCharHeight},
        {"remark_column", v.bRemarkColumn},
        {"remark_row", v.bRemarkRow}};
    json values = json::object();
    for (int i = 0; i < read; ++i) values[all[i].first] = all[i].second;

    json j{{"file", path}, {"kind", "settings"}, {"magic", Text(magic)}, {"values", values}};
    std::error_code ec;
    // With an error_code this call does not throw; on failure it returns the largest unsigned
    // value, which the cast turns into -1.
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    j["ok"] = st == SettingsFileStatus::ok;
    // cannotOpen and otherMagic have returned above, so whatever status is left besides ok is
    // reported as a file that ends early.
    if (st != SettingsFileStatus::ok) {
        j["error"] = "the file ends after " + std::to_string(read) + " of its " +
                     std::to_string(kSettingsValueCount) + " values (" + std::to_string(size) +
                     " bytes of " + std::to_string(kSettingsFileSize) + ")";
    } else if (!ec && size > kSettingsFileSize) {
        // Extra bytes are reported but are no damage: "ok" stays true and the status 0.
        j["trailing_bytes"] = size - kSettingsFileSize;
    }
    *pStatus = st == SettingsFileStatus::ok ? 0 : 1;
    return j;
}

// The fields that every checksummed file shares; *pStatus from the report.
json ChecksummedHead(const std::string& path, const char* kind, const CDataFileReport& r,
                     int* pStatus) {
    // A checksum that was not obtained leaves its key out, which tells a file that ended early
    // from one whose two numbers differ.
    json checksum = json::object();
    if (r.bChecksumRead) checksum["stored"] = r.nStoredChecksum;
    if (r.bChecksumComputed) checksum["computed"] = r.nComputedChecksum;
    // Both flags are tested first, since two numbers that were never set could be equal by chance.
    checksum["ok"] =
        r.bChecksumRead && r.bChecksumComputed && r.nStoredChecksum == r.nComputedChecksum;
    json j{{"file", path},
           {"kind", kind},
           {"magic", Text(r.strMagic)},
           {"checksum", checksum},
           {"ok", r.status == DataFileStatus::ok}};
    if (r.status != DataFileStatus::ok) j["error"] = r.strError;
    if (r.nTrailingBytes > 0) j["trailing_bytes"] = r.nTrailingBytes;
    *pStatus = r.status == DataFileStatus::ok ? 0 : 1;
    return j;
}

json InspectList(const std::string& path, int* pStatus) {
    CListContent content;
    CDataFileReport r;
    ReadListContentFileReport(path, &content, &r);
    if (r.status == DataFileStatus::cannotOpen || r.status == DataFileStatus::otherMagic)
        return Unreadable(path, r.strError, pStatus);
    json j = ChecksummedHead(path, "list", r, pStatus);
    // Without the stored checksum the object ends with the shared head: neither "columns" nor
    // "rows" appears.
    if (!r.bChecksumRead) return j;
    json columns = json::array();
    for (const CListContent::Column& c : content.aColumns)
        columns.push_back(
            {{"format", c.nFormat}, {"width", c.nWidth}, {"title", Text(c.strTitle)}});
    j["columns"] = columns;
    // A missing "rows" therefore means that the count was not reached, while an empty array means
    // that it was reached and no row followed.
    if (r.nFieldsRead >= 2) {  // the row count was read
        json rows = json::array();
        for (const CListContent::Row& row : content.aRows) {
            // A row cut short shows the texts it got, so this array can be shorter than "columns".
            // InspectListCsv leaves such rows out.
            json texts = json::array();
            for (const std::string& t : row.aTexts) texts.push_back(Text(t));
            rows.push_back({{"texts", texts}, {"data", row.nData}});
        }
        j["rows"] = rows;
    }
    return j;
}

json InspectPlan(const std::string& path, int* pStatus) {
    CPlanFileContent c;
    CDataFileReport r;
    int32_t rowCount = -1;
    ReadPlanFileReport(path, &c, &r, &rowCount);
    if (r.status == DataFileStatus::cannotOpen || r.status == DataFileStatus::otherMagic)
        return Unreadable(path, r.strError, pStatus);
    json j = ChecksummedHead(path, "plan", r, pStatus);
    if (!r.bChecksumRead) return j;
    // Fields in file order; one being read when the file gave out shows what it got.
    const int f = r.nFieldsRead;
    // The choices share the first field's test, so a file that fails among them shows those
    // obtained. The header shares column_count's test and the rows share row_count's in the same
    // way. With f == 4 the object ends at fixed_rows.
    if (f >= 1) {
        j["team_count"] = c.nTeamCount;
        json choices = json::array();
        for (const std::string& s : c.aChoices) choices.push_back(Text(s));
        j["choices"] = choices;
    }
    if (f >= 3) j["fixed_columns"] = c.nFixedColumns;
    if (f >= 4) j["fixed_rows"] = c.nFixedRows;
    if (f >= 5) {
        j["column_count"] = c.nColumnCount;
        json header = json::array();
        for (const CPlanFileContent::HeaderItem& item : c.aHeader)
            header.push_back(Text(item.strText));
        j["header"] = header;
    }
    if (f >= 7) j["check_column"] = c.nCheckColumn;
    if (f >= 8) {
        // Taken from the reader's separate count and not from aRows.size(), so that the two can be
        // compared in a damaged file.
        j["row_count"] = rowCount;
        json rows = json::array();
        for (const CPlanFileContent::Row& row : c.aRows) {
            json cells = json::array(), values = json::array();
            for (size_t k = 0; k < row.aCells.size(); ++k) {
                const CPlanFileContent::Cell& cell = row.aCells[k];
                // Compared as signed numbers, so a negative nCheckColumn matches no cell and the
                // whole row is shown as texts.
                if (static_cast<int64_t>(k) == c.nCheckColumn)
                    cells.push_back({{"ticked", cell.bTicked != 0}, {"active", cell.bActive != 0}});
                else
                    cells.push_back(Text(cell.strText));
                // Added for tick cells and text cells alike, which keeps user_values[k] in step
                // with cells[k].
                values.push_back(cell.nUserValue);
            }
            rows.push_back({{"cells", cells}, {"user_values", values}});
        }
        j["rows"] = rows;
    }
    return j;
}

// A line of GBK fields as UTF-8 CSV.
std::string Utf8CsvLine(const std::vector<std::string>& fields) {
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (const std::string& f : fields) texts.push_back(Text(f));
    return CsvLine(texts);
}

}  // namespace

json InspectDataFile(const std::string& path, int* pStatus) {
    Kind kind = Kind::unknown;
    std::string error;
    if (!DetectKind(path, &kind, &error)) return Unreadable(path, error, pStatus);
    // There is no default case, so a compiler that checks enum switches can warn when a new Kind
    // is not handled here.
    switch (kind) {
        case Kind::settings:
            return InspectSettings(path, pStatus);
        case Kind::list:
            return InspectList(path, pStatus);
        case Kind::plan:
            return InspectPlan(path, pStatus);
        case Kind::unknown:
            break;
    }
    return Unreadable(path, "not a data file of the command (no known magic at its start)",
                      pStatus);
}

// The status is set to 2 before anything is read, and the early returns rely on that. An empty
// result with status 2 means that no CSV was made.
std::string InspectListCsv(const std::string& path, int* pStatus, std::string* pError) {
    Kind kind = Kind::unknown;
    pError->clear();
    *pStatus = 2;
    if (!DetectKind(path, &kind, pError)) return "";
    if (kind != Kind::list) {
        *pError = "--csv shows list files (team and roadway files) only";
        return "";
    }
    CListContent content;
    CDataFileReport r;
    ReadListContentFileReport(path, &content, &r);
    // The reader opens the file anew after DetectKind has closed it, so opening can still fail
    // here.
    if (!r.bChecksumRead || r.status == DataFileStatus::cannotOpen) {
        *pError = r.strError;
        return "";
    }
    *pStatus = r.status == DataFileStatus::ok ? 0 : 1;
    // A damaged list gives both results: the CSV of its complete rows and the message, with status
    // 1.
    if (*pStatus != 0) *pError = r.strError;
    std::vector<std::string> titles;
    for (const CListContent::Column& c : content.aColumns) titles.push_back(c.strTitle);
    std::string csv = Utf8CsvLine(titles);
    // A row cut short in a damaged file is left out; a row's item data is not shown.
    for (const CListContent::Row& row : content.aRows)
        if (row.aTexts.size() == titles.size()) csv += Utf8CsvLine(row.aTexts);
    return csv;
}
