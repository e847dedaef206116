// The table of hostile inputs: files cut at every field boundary, counts and lengths at the
// ends of their range, magics in the wrong letter case, checksums that match malformed
// content, texts GBK cannot hold, JSON too large or too deep, CSV with unbalanced quotes
// and scenarios with unterminated texts.
#include "hostile/hostile_cases.h"

#include <cctype>
#include <cstring>
#include <map>

#include "files/files_fixture.h"
#include "support/testsupport.h"

namespace {

// A file built field by field, remembering where each field ends.
class FileBuilder {
public:
    // Appends one field and records the offset just past it, so the order of the calls is the
    // layout of the file. The names are the keys by which AddCuts finds the outcomes, and they
    // become part of the case names, so renaming a field means renaming its outcome too.
    FileBuilder& Add(const std::string& field, const std::string& bytes) {
        m_bytes += bytes;
        m_aEnds.emplace_back(field, m_bytes.size());
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }
    const std::vector<std::pair<std::string, size_t>>& Ends() const { return m_aEnds; }

private:
    std::string m_bytes;
    // Offsets from the start of the file, in rising order; the last one equals the size of
    // m_bytes.
    std::vector<std::pair<std::string, size_t>> m_aEnds;
};

// One length byte and the 36 bytes of the magic come first: 1 + 36 = 37. The checksum itself takes
// four bytes, so the content starts at 41.
constexpr size_t kChecksumAt = 37;  // both checksummed magics are 36 bytes long
// The list and plan magics differ in their first word but not in length, so a plan handed to the
// list reader can be told apart by the letters alone. These strings are built at run time before
// main, so HostileCases must not be called from another file's static initialiser.
const std::string kListMagic = "ListCtrl - StoreObject - ChartTracer";
const std::string kPlanMagic = "GridCtrl - StoreObject - ChartTracer";
const std::string kSettingsMagic = "ChartTracer - Set - 1.0";

// The part that lists and plans share. The length byte and the magic are added as two fields so
// that a cut falls between them. The checksum is left at 0 here and must be filled in by
// FixChecksum once the content is complete.
FileBuilder ChecksummedStart(const std::string& magic) {
    FileBuilder b;
    b.Add("MagicLength", std::string(1, static_cast<char>(magic.size())))
        .Add("Magic", magic)
        .Add("Checksum", I32(0));
    return b;
}

// Two columns and two rows.
FileBuilder GoodList() {
    // A column record is format, width and title; a row is one text for each column and then its
    // item data.
    FileBuilder b = ChecksummedStart(kListMagic);
    b.Add("Column1Format", I32(2))
        .Add("Column1Width", I32(40))
        .Add("Column1Title", Str(Gbk(u8"序号")));
    b.Add("Column2Format", I32(0))
        .Add("Column2Width", I32(160))
        .Add("Column2Title", Str(Gbk(u8"名称")));
    // The -1 stands where the next column's format would be and ends the column records, as no
    // count of columns is stored.
    b.Add("ColumnsEnd", I32(-1)).Add("RowCount", I32(2));
    b.Add("Row1Text1", Str("1")).Add("Row1Text2", Str(Gbk(u8"回风巷"))).Add("Row1Data", I32(7));
    // The empty second text still takes its length byte, so the cut after it is a different file
    // from the cut before it.
    b.Add("Row2Text1", Str("2")).Add("Row2Text2", Str("")).Add("Row2Data", I32(0));
    return b;
}

// One fixed row, two columns of which the second holds check boxes, one data row.
FileBuilder GoodPlan() {
    // After the common start come the team count, the choices with their count, the grid's counts,
    // the header items, the check column and the rows.
    FileBuilder b = ChecksummedStart(kPlanMagic);
    b.Add("TeamCount", I32(2)).Add("ChoiceCount", I32(1)).Add("Choice1", Str(Gbk(u8"切眼")));
    b.Add("FixedColumns", I32(0)).Add("FixedRows", I32(1)).Add("Columns", I32(2));
    // One fixed row over two columns makes two header items, each with a mask, its row and column
    // counted from 0, and its text.
    for (int k = 1; k <= 2; ++k) {
        const std::string item = "Header" + std::to_string(k);
        b.Add(item + "Mask", I32(1)).Add(item + "Row", I32(0)).Add(item + "Column", I32(k - 1));
        b.Add(item + "Text", Str(k == 1 ? Gbk(u8"名称") : Gbk(u8"平行")));
    }
    // Column 1, counted from 0, is the second one. The row count includes the fixed row, so 2
    // means a single data row.
    b.Add("CheckColumn", I32(1)).Add("RowCount", I32(2));
    b.Add("Cell1Text", Str("a")).Add("Cell1Value", I32(5));
    // A cell of the check column stores two integers, ticked and active, where another cell has
    // its text.
    b.Add("Cell2Ticked", I32(1)).Add("Cell2Active", I32(0)).Add("Cell2Value", I32(-3));
    return b;
}

// Copies the bytes of the double as they lie in memory, in the byte order of the machine the tests
// run on.
std::string Double(double d) {
    std::string s(sizeof d, '\0');
    std::memcpy(s.data(), &d, sizeof d);
    return s;
}

// There is no checksum here, and the magic goes in with its length byte as one field, so the
// number of a later field equals the count of values up to and including it: Period is 3.
FileBuilder GoodSettings() {
    FileBuilder b;
    b.Add("Magic", Str(kSettingsMagic));
    b.Add("CharHeight", Double(4)).Add("RowSpacing", Double(7)).Add("Period", I32(3));
    b.Add("DayLength", Double(2)).Add("Year", I32(2010)).Add("EndMonth", I32(12));
    b.Add("StartMonth", I32(1)).Add("StartDay", I32(5)).Add("NameCharHeight", Double(6));
    b.Add("RemarkColumn", I32(0)).Add("RemarkRow", I32(1));
    return b;
}

// What a reader's result looks like as text: each column as title/format/width, then each row as
// its texts joined by "|" and its item data after "#". The second row's empty text shows as
// nothing between "|" and "#".
const std::string kGoodListContent = "columns " + Gbk(u8"序号") + "/2/40|" + Gbk(u8"名称") +
                                     "/0/160; rows 1|" + Gbk(u8"回风巷") + "#7, 2|#0";
// Columns are given as fixed/total and each cell as text, ticked and active, value. So "a/00/5" is
// the first cell, and "/10/-3" the second, which has no text, is ticked, is not active and has the
// value -3.
const std::string kGoodPlanContent = "teams 2; choices " + Gbk(u8"切眼") +
                                     "; columns 0/2; header " + Gbk(u8"名称") + "|" +
                                     Gbk(u8"平行") + "; check 1; rows a/00/5|/10/-3";

// The file cut after each of its fields; past the checksum the checksum is fixed up, so
// that the cut reaches the reader's parsing.
void AddCuts(std::vector<HostileCase>* pCases, const char* prefix, Reader reader,
             const FileBuilder& good, bool checksummed,
             const std::map<std::string, std::string>& outcomes) {
    // The empty file is no field of the builder, so it is put in front as a cut at offset 0.
    std::vector<std::pair<std::string, size_t>> ends = {{"Nothing", 0}};
    ends.insert(ends.end(), good.Ends().begin(), good.Ends().end());
    for (const auto& [field, end] : ends) {
        std::string bytes = good.Bytes().substr(0, end);
        // The cut right after the checksum ends at 37 + 4 = 41 and keeps the 0 written there, so
        // it tests a checksum that does not match. Later cuts get a matching one; without it they
        // would stop at the checksum and not test the parsing.
        if (checksummed && end > kChecksumAt + 4) bytes = FixChecksum(bytes, kChecksumAt);
        // A field with no outcome in the map still gets its case, with a marker text in place of
        // the outcome, so a field newly added to a builder is not passed over in silence.
        const auto it = outcomes.find(field);
        pCases->push_back({std::string(prefix) + "_CutAfter" + field, reader, bytes,
                           it == outcomes.end() ? "(no outcome given)" : it->second});
    }
}

// The magic with each one letter's case flipped in turn.
void AddMagicFlips(std::vector<HostileCase>* pCases, const char* prefix, Reader reader,
                   const std::string& good, const std::string& magic, size_t magicAt,
                   const std::string& outcome) {
    for (size_t i = 0; i < magic.size(); ++i) {
        // The character functions are defined for unsigned char values only, hence the cast before
        // they are called.
        const unsigned char c = static_cast<unsigned char>(magic[i]);
        // Spaces, hyphens, digits and the dot have no case to flip; the 23 bytes of the settings
        // magic therefore give 14 cases.
        if (!std::isalpha(c)) continue;
        // Each case starts again from the good file, so exactly one letter is wrong in it.
        std::string bytes = good;
        bytes[magicAt + i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
        // The position is part of the name because letters repeat within a magic; the letter shown
        // is the one before the flip.
        pCases->push_back({std::string(prefix) + "_MagicCase" + std::to_string(i) + "_" +
                               std::string(1, static_cast<char>(c)),
                           reader, bytes, outcome});
    }
}

// Length prefixes of the archive's strings: 2^31 - 1 and 2^32 - 1 (a length of -1).
const std::string kLengthMax = std::string("\xff\xff\xff", 3) + I32(INT32_MAX);
// The length byte 0xFF says that a two-byte length follows, and 0xFFFF there that a four-byte one
// does, so a large length is reached only behind these three bytes.
const std::string kLengthMinus1 = std::string("\xff\xff\xff", 3) + I32(-1);

// Wraps a hand-made body in a sound start and a matching checksum, so that the body is the one
// thing left for the reader to object to. Str writes the length byte, which gives the same layout
// as ChecksummedStart.
std::string ListWith(const std::string& body) {
    return FixChecksum(Str(kListMagic) + I32(0) + body, kChecksumAt);
}
std::string PlanWith(const std::string& body) {
    return FixChecksum(Str(kPlanMagic) + I32(0) + body, kChecksumAt);
}
// A plan's grid part from its counts on: fixed columns, fixed rows, columns.
std::string PlanGrid(int64_t fixedColumns, int64_t fixedRows, int64_t columns) {
    // Two teams and no choices, so that the grid's counts follow at once. No header items are
    // added: a caller that asks for fixed rows gets a file that lacks them. What comes next is for
    // the caller to append: the check column, the row count and the cells.
    return I32(2) + I32(0) + I32(fixedColumns) + I32(fixedRows) + I32(columns);
}
// The smallest useful column: format 0, width 50 and a title of one letter. A row under it is one
// text and its item data.
const std::string kListColumn = I32(0) + I32(50) + Str("A");

}  // namespace

// Joins the generated cases, which are the cuts and the magics with a flipped letter, with a table
// written by hand. A case names the reader that gets the bytes and the exact text expected of it:
// "ok" with the content read, or the kind of refusal with its reason.
std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    const FileBuilder list = GoodList();
    const FileBuilder plan = GoodPlan();
    const FileBuilder settings = GoodSettings();
    // The complete files with matching checksums, for the flips and the table. AddCuts takes the
    // builders instead, since every cut needs a checksum of its own.
    const std::string goodList = FixChecksum(list.Bytes(), kChecksumAt);
    const std::string goodPlan = FixChecksum(plan.Bytes(), kChecksumAt);

    // Expected alike of an empty file, a lone length byte, a magic with one letter in the wrong
    // case and the magic of the other kind of file.
    const std::string otherMagic = "otherMagic: not a file of this kind: another first string";
    const std::string inChecksum = "badChecksum: the file ends inside its checksum field";
    // The row count is checked against the bytes left before a row is read. Two rows of two texts
    // and item data need at least 2 * (1 + 1 + 4) = 12 bytes. After Row1Text2 there are 2 + 7 = 9,
    // so the count is refused; after Row1Data there are 13, so the fault is found in row 2 itself.
    AddCuts(&cases, "List", Reader::listFile, list, true,
            {{"Nothing", otherMagic},
             {"MagicLength", otherMagic},
             {"Magic", inChecksum},
             {"Checksum", "badChecksum: checksum mismatch; the column records never end with -1"},
             {"Column1Format", "malformed: column 1: the file ends inside the record"},
             {"Column1Width", "malformed: column 1: title runs past the end of the file"},
             {"Column1Title", "malformed: the column records never end with -1"},
             {"Column2Format", "malformed: column 2: the file ends inside the record"},
             {"Column2Width", "malformed: column 2: title runs past the end of the file"},
             {"Column2Title", "malformed: the column records never end with -1"},
             {"ColumnsEnd", "malformed: the file ends before the row count"},
             {"RowCount", "malformed: the row count is negative or too large for the file"},
             {"Row1Text1", "malformed: the row count is negative or too large for the file"},
             {"Row1Text2", "malformed: the row count is negative or too large for the file"},
             {"Row1Data", "malformed: row 2: text runs past the end of the file"},
             {"Row2Text1", "malformed: row 2: text runs past the end of the file"},
             {"Row2Text2", "malformed: row 2: the file ends before its item data"},
             {"Row2Data", "ok: " + kGoodListContent}});
    // A header item needs at least 4 + 4 + 4 + 1 = 13 bytes, two of them 26. The cut after
    // Header2Row leaves 17 + 4 + 4 = 25 and is refused by the count; the one after Header2Column
    // leaves 29, so reading starts and fails inside item 2.
    const std::string headerItems = "malformed: the header items are too many for the file";
    // The data row needs at least 5 bytes for its text cell and 12 for its check box cell, 17 in
    // all. The cut after Cell2Active leaves 14, so even the last of these cuts is refused by the
    // count and not by a cell.
    const std::string rowCount = "malformed: the row count is too large for the file";
    AddCuts(
        &cases, "Plan", Reader::planFile, plan, true,
        {{"Nothing", otherMagic},
         {"MagicLength", otherMagic},
         {"Magic", inChecksum},
         {"Checksum", "badChecksum: checksum mismatch; the file ends before the team count"},
         {"TeamCount", "malformed: the file ends before the choice count"},
         {"ChoiceCount", "malformed: the choice count is negative or too large for the file"},
         {"Choice1", "malformed: the file ends inside the grid's counts"},
         {"FixedColumns", "malformed: the file ends inside the grid's counts"},
         {"FixedRows", "malformed: the file ends inside the grid's counts"},
         {"Columns", headerItems},
         {"Header1Mask", headerItems},
         {"Header1Row", headerItems},
         {"Header1Column", headerItems},
         {"Header1Text", headerItems},
         {"Header2Mask", headerItems},
         {"Header2Row", headerItems},
         {"Header2Column", "malformed: header item 2: the record runs past the end of the file"},
         {"Header2Text", "malformed: the file ends before the check column"},
         {"CheckColumn", "malformed: the file ends before the row count"},
         {"RowCount", rowCount},
         {"Cell1Text", rowCount},
         {"Cell1Value", rowCount},
         {"Cell2Ticked", rowCount},
         {"Cell2Active", rowCount},
         {"Cell2Value", "ok: " + kGoodPlanContent}});
    // The settings reader reports how many values it got before the file ended. The magic is field
    // 0, so a field's index is that count: a cut after Period gives "shortFile: 3". RemarkRow, the
    // last, is index 11 and makes the file whole.
    std::map<std::string, std::string> settingsCuts = {{"Nothing", "otherMagic"}};
    for (size_t i = 0; i < settings.Ends().size(); ++i)
        settingsCuts[settings.Ends()[i].first] =
            i + 1 < settings.Ends().size() ? "shortFile: " + std::to_string(i) : "ok";
    // With no checksum in this file, the cuts are used just as they are.
    AddCuts(&cases, "Settings", Reader::settingsFile, settings, false, settingsCuts);

    // The letters start at offset 1, behind the length byte. The checksum is not made again for
    // the changed file.
    AddMagicFlips(&cases, "List", Reader::listFile, goodList, kListMagic, 1,
                  "otherMagic: not a file of this kind: another first string");
    AddMagicFlips(&cases, "Plan", Reader::planFile, goodPlan, kPlanMagic, 1,
                  "otherMagic: not a file of this kind: another first string");
    AddMagicFlips(&cases, "Settings", Reader::settingsFile, settings.Bytes(), kSettingsMagic, 1,
                  "otherMagic");

    // The object around the value counts as a level too, so 64 arrays inside it make the 65 that
    // are refused.
    const std::string tooDeep = "refused: arrays and objects are nested deeper than 64 levels";
    // The wording after "not valid JSON" is that of nlohmann::json, so another release of the
    // library may need these texts changed. The cases add the column and the rest of the message.
    const std::string notJson =
        "refused: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column ";
    // Texts with a NUL inside are built with an explicit length, as a plain literal would end at
    // the NUL; that number must follow every change of the text. In the two size cases the JSON
    // itself is 16 bytes, so 64 - 16 = 48 spaces bring it to the bound of 64 and 64 - 15 = 49
    // spaces to 65, one too many.
    const std::vector<HostileCase> table = {
        // List content files.
        {"List_Good", Reader::listFile, goodList, "ok: " + kGoodListContent},
        {"List_TrailingBytesInTheChecksum", Reader::listFile,
         FixChecksum(list.Bytes() + "tail", kChecksumAt), "ok: " + kGoodListContent},
        {"List_ChecksumOffByOne", Reader::listFile,
         [&] {
             std::string bytes = goodList;
             // Flipping the lowest bit changes the stored byte by exactly one whatever its value,
             // without a carry. The content stays sound, so the expected message names no second
             // fault.
             bytes[kChecksumAt] = static_cast<char>(bytes[kChecksumAt] ^ 1);
             return bytes;
         }(),
         "badChecksum: checksum mismatch"},
        {"List_RowCountMax", Reader::listFile, ListWith(kListColumn + I32(-1) + I32(INT32_MAX)),
         "malformed: the row count is negative or too large for the file"},
        {"List_RowCountMinus1", Reader::listFile, ListWith(kListColumn + I32(-1) + I32(-1)),
         "malformed: the row count is negative or too large for the file"},
        {"List_TitleLengthMax", Reader::listFile, ListWith(I32(0) + I32(50) + kLengthMax + "A"),
         "malformed: column 1: title runs past the end of the file"},
        {"List_TitleLengthMinus1", Reader::listFile,
         ListWith(I32(0) + I32(50) + kLengthMinus1 + "A"),
         "malformed: column 1: title runs past the end of the file"},
        {"List_TitleLengthNeverWritten", Reader::listFile,
         ListWith(I32(0) + I32(50) + "\xff\xfe\xff" + I32(-1) + I32(0)),
         "malformed: column 1: title runs past the end of the file"},
        {"List_RowTextLengthMax", Reader::listFile,
         ListWith(kListColumn + I32(-1) + I32(1) + kLengthMax + I32(0)),
         "malformed: row 1: text runs past the end of the file"},
        {"List_RowTextLengthMinus1", Reader::listFile,
         ListWith(kListColumn + I32(-1) + I32(1) + kLengthMinus1 + I32(0)),
         "malformed: row 1: text runs past the end of the file"},
        {"List_ColumnsNeverEnd", Reader::listFile, ListWith(kListColumn + kListColumn),
         "malformed: the column records never end with -1"},
        // Values the list takes as they are.
        {"List_OddFormatAndWidth", Reader::listFile,
         ListWith(I32(99) + I32(-5) + Str(std::string("a\0b", 3)) + I32(-1) + I32(1) + Str("") +
                  I32(-1)),
         std::string("ok: columns a\0b/99/-5; rows #4294967295", 39)},
        {"List_MagicLengthMax", Reader::listFile, kLengthMax + kListMagic, otherMagic},
        {"List_PlanMagic", Reader::listFile, goodPlan, otherMagic},
        // Plan files.
        {"Plan_Good", Reader::planFile, goodPlan, "ok: " + kGoodPlanContent},
        {"Plan_ChoiceCountMax", Reader::planFile, PlanWith(I32(2) + I32(INT32_MAX) + Str("x")),
         "malformed: the choice count is negative or too large for the file"},
        {"Plan_ChoiceCountMinus1", Reader::planFile, PlanWith(I32(2) + I32(-1) + Str("x")),
         "malformed: the choice count is negative or too large for the file"},
        {"Plan_ChoiceLengthMax", Reader::planFile, PlanWith(I32(2) + I32(1) + kLengthMax + "x"),
         "malformed: choice 1: text runs past the end of the file"},
        {"Plan_ChoiceLengthMinus1", Reader::planFile,
         PlanWith(I32(2) + I32(1) + kLengthMinus1 + "x"),
         "malformed: choice 1: text runs past the end of the file"},
        {"Plan_TeamCountMinus1", Reader::planFile,
         PlanWith(I32(-1) + I32(0) + I32(0) + I32(0) + I32(0) + I32(-1) + I32(0)),
         "ok: teams -1; choices ; columns 0/0; header ; check -1; rows "},
        {"Plan_FixedColumnsMax", Reader::planFile,
         PlanWith(PlanGrid(INT32_MAX, 0, INT32_MAX) + I32(-1) + I32(0)),
         "ok: teams 2; choices ; columns 2147483647/2147483647; header ; check -1; rows "},
        {"Plan_ColumnsMinus1", Reader::planFile, PlanWith(PlanGrid(0, 0, -1) + I32(-1) + I32(0)),
         "malformed: a negative count of fixed columns, fixed rows or columns"},
        {"Plan_FixedRowsMax", Reader::planFile,
         PlanWith(PlanGrid(0, INT32_MAX, 2) + I32(-1) + I32(0)), headerItems},
        {"Plan_FixedColumnsAboveColumns", Reader::planFile,
         PlanWith(PlanGrid(3, 0, 2) + I32(-1) + I32(0)),
         "malformed: more fixed columns than columns"},
        {"Plan_ColumnsMaxWithoutRows", Reader::planFile,
         PlanWith(PlanGrid(0, 0, INT32_MAX) + I32(-1) + I32(0)),
         "ok: teams 2; choices ; columns 0/2147483647; header ; check -1; rows "},
        {"Plan_RowCountMax", Reader::planFile,
         PlanWith(PlanGrid(0, 0, 1) + I32(-1) + I32(INT32_MAX)), rowCount},
        {"Plan_RowCountMinus1", Reader::planFile, PlanWith(PlanGrid(0, 0, 1) + I32(-1) + I32(-1)),
         "malformed: the row count is below the fixed rows"},
        {"Plan_DataRowsWithoutColumns", Reader::planFile,
         PlanWith(PlanGrid(0, 0, 0) + I32(-1) + I32(3)), "malformed: data rows without columns"},
        {"Plan_CheckBoxOfTwo", Reader::planFile,
         PlanWith(PlanGrid(0, 0, 1) + I32(0) + I32(1) + I32(2) + I32(1) + I32(0)),
         "ok: teams 2; choices ; columns 0/1; header ; check 0; rows /21/0"},
        {"Plan_ListMagic", Reader::planFile, goodList, otherMagic},
        // The settings file.
        {"Settings_Good", Reader::settingsFile, settings.Bytes(), "ok"},
        {"Settings_TrailingBytes", Reader::settingsFile, settings.Bytes() + "tail", "ok"},
        {"Settings_MagicLengthMax", Reader::settingsFile, kLengthMax + kSettingsMagic,
         "otherMagic"},
        {"Settings_MagicLengthMinus1", Reader::settingsFile, kLengthMinus1 + kSettingsMagic,
         "otherMagic"},
        {"Settings_MagicWithoutItsLastByte", Reader::settingsFile,
         Str(kSettingsMagic.substr(0, 22)) + settings.Bytes().substr(24), "otherMagic"},
        // Plan JSON.
        {"Json_TeamNotInGbk", Reader::planJson, Utf8(u8R"({"teams": ["ก"]})"),
         "refused: teams[0]: the text cannot be written in GBK"},
        {"Json_RoadwayNotInGbk", Reader::planJson,
         Utf8(u8R"({"teams": [], "roadways": ["回风巷", "\u0e01"]})"),
         "refused: roadways[1]: the text cannot be written in GBK"},
        {"Json_LoneSurrogate", Reader::planJson, R"({"teams": ["\ud800"]})",
         notJson + "19: syntax error while parsing value - invalid string: surrogate "
                   "U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"'"},
        {"Json_OverlongUtf8", Reader::planJson, "{\"teams\": [\"\xc0\xaf\"]}",
         notJson + "13: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                   "last read: '\"\xC0'"},
        {"Json_NulInText", Reader::planJson, R"({"teams": ["a\u0000b"]})",
         std::string("ok: teams a\0b; roadways ; names ", 32)},
        {"Json_Empty", Reader::planJson, "",
         notJson + "1: syntax error while parsing value - unexpected end of input; expected '[', "
                   "'{', or a literal"},
        {"Json_CutInsideText", Reader::planJson, R"({"teams": ["ab)",
         notJson + "15: syntax error while parsing value - invalid string: missing closing quote; "
                   "last read: '\"ab'"},
        {"Json_Arrays65Deep", Reader::planJson,
         R"({"teams": [], "x": )" + std::string(64, '[') + std::string(64, ']') + "}", tooDeep},
        {"Json_Objects100000Deep", Reader::planJson,
         [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += R"({"a":)";
             // As many closing braces as opening ones make this valid JSON, so that its depth is
             // the one ground for refusing it. The arrays in the next case are never closed, and
             // still the depth is what has to be reported.
             return s + "1" + std::string(100000, '}');
         }(),
         tooDeep},
        {"Json_UnclosedArrays100000Deep", Reader::planJson, std::string(100000, '['), tooDeep},
        {"Json_AtTheSizeBound", Reader::planJsonSmall,
         R"({"teams": ["a"]})" + std::string(64 - 16, ' '), "ok: teams a; roadways ; names "},
        {"Json_BeyondTheSizeBound", Reader::planJsonSmall,
         R"({"teams": ["a"]})" + std::string(64 - 15, ' '),
         "refused: the plan is larger than 64 bytes"},
        {"Json_SeqBeyondInt", Reader::planJson, R"({"teams": [], "rows": [{"seq": 1e400}]})",
         "refused: not valid JSON: [json.exception.out_of_range.406] number overflow parsing "
         "'1e400'"},
        // The roadway CSV import.
        {"Csv_QuoteNeverClosedInHeader", Reader::roadwayCsv, Utf8(u8"\"名称\na\n"),
         "refused: line 1: a quoted field that is never closed"},
        {"Csv_QuoteNeverClosedAtTheEnd", Reader::roadwayCsv, Utf8(u8"名称,岩性\na,\"煤"),
         "refused: line 2: a quoted field that is never closed"},
        {"Csv_LoneQuote", Reader::roadwayCsv, "\"",
         "refused: line 1: a quoted field that is never closed"},
        {"Csv_DoubledQuoteThenEnd", Reader::roadwayCsv, "name\n\"a\"\"\n",
         "refused: line 2: a quoted field that is never closed"},
        {"Csv_LithologyNotInGbk", Reader::roadwayCsv, Utf8(u8"名称,岩性\na,ก\n"),
         Utf8(u8"refused: line 2, column 2 (岩性): \"ก\" has no GBK form")},
        // Bytes that are not UTF-8 but read whole as GBK are a GBK file: these are GBK text.
        {"Csv_EncodedSurrogate", Reader::roadwayCsv, "name\n\xed\xa0\x80\n",
         "ok: 1|\xED\xA0\x80|||"},
        {"Csv_CutInsideACharacter", Reader::roadwayCsv, Utf8(u8"name\n回").substr(0, 7),
         "ok: 1|\xE5\x9B|||"},
        {"Csv_OverlongSlash", Reader::roadwayCsv, "name\n\xc0\xaf\n", "ok: 1|\xC0\xAF|||"},
        // Bytes that are neither are named by the first that is not UTF-8.
        {"Csv_OverlongThreeBytes", Reader::roadwayCsv, "name\n\xe0\x80\xaf\n",
         "refused: line 2, column 1 (name): byte 0xE0 is not UTF-8"},
        {"Csv_OverlongFourBytes", Reader::roadwayCsv, "name\n\xf0\x80\x80\xaf\n",
         "refused: line 2, column 1 (name): byte 0xF0 is not UTF-8"},
        {"Csv_BeyondTheLastCodePoint", Reader::roadwayCsv, "name\na\xf4\x90\x80\x80\n",
         "ok: 1|a\xF4\x90\x80\x80|||"},
        {"Csv_NulInName", Reader::roadwayCsv, std::string("name\na\0b\n", 9),
         std::string("ok: 1|a\0b|||", 12)},
        // Scenario files.
        {"Scenario_UnterminatedText", Reader::scenario, "click \"OK\n",
         "refused: line 1: unterminated quote"},
        {"Scenario_UnterminatedOnLine3", Reader::scenario, "# note\nclick OK\ntype \"abc\n",
         "refused: line 3: unterminated quote"},
        {"Scenario_EscapedQuoteAtTheEnd", Reader::scenario, "type \"abc\\\"",
         "refused: line 1: unterminated quote"},
        {"Scenario_BackslashAtTheEnd", Reader::scenario, "type \"abc\\",
         "refused: line 1: unterminated quote"},
        {"Scenario_TextAcrossLines", Reader::scenario, "type \"a\nb\"\n",
         "refused: line 1: unterminated quote"},
        {"Scenario_UnknownEscape", Reader::scenario, "type \"a\\tb\"\n",
         "refused: line 1: unknown escape \\t"},
        {"Scenario_TextNotInGbk", Reader::scenario, Utf8(u8"type \"ก😀\"\r\n"),
         Utf8(u8"ok: 1 type \"ก😀\"")},
        {"Scenario_NulInText", Reader::scenario, std::string("type \"a\0b\"\n", 11),
         std::string("ok: 1 type \"a\0b\"", 16)},
    };
    // The table is a vector of its own so that it can be written as one initialiser list; its
    // cases are copied in behind the generated ones.
    cases.insert(cases.end(), table.begin(), table.end());
    return cases;
}
