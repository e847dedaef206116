// The editable list's content file: the bytes a list writes, and reading that takes a whole,
// sound file or nothing.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "controls/list_columns.h"
#include "files/files_fixture.h"
#include "list_fixture.h"

namespace {

// A list content file built byte by byte, apart from the module's writer.
class CFileBytes {
public:
    // The leading :: reaches the helper of the same name; inside the class the plain name would
    // find this member instead.
    CFileBytes& Str(const std::string& s) {
        m_body += ::Str(s);
        return *this;
    }
    CFileBytes& Int(int32_t v) {
        m_body += I32(v);
        return *this;
    }
    // The magic, the checksum of every other byte, then the body.
    std::string File(const std::string& magic = "ListCtrl - StoreObject - ChartTracer") const {
        // The checksum field goes in as zero and is then set by FixChecksum at the offset just
        // behind the magic. The default magic has 36 characters and takes 37 bytes, so the field
        // covers bytes 37 to 40 and the body begins at 41.
        const std::string head = ::Str(magic);
        return FixChecksum(head + I32(0) + m_body, head.size());
    }

private:
    std::string m_body;
};

// Two centred columns "A" (40) and "B" (150) and one row "1", "x" with item data 0.
std::string Example() {
    // Columns come as format, width and title, with format 2 for centred, until -1 stands where a
    // format would. The row count follows, then for each row its texts in column order and its
    // item data.
    return CFileBytes()
        .Int(2)
        .Int(40)
        .Str("A")
        .Int(2)
        .Int(150)
        .Str("B")
        .Int(-1)
        .Int(1)
        .Str("1")
        .Str("x")
        .Int(0)
        .File();
}

// Adds a temporary folder and raw file access to the list fixture, so tests can compare or damage
// the bytes without going through StoreObject. StoreObject writes with TRUE as its second argument
// and reads with FALSE.
class ListStore : public ListTest {
protected:
    std::string PathOf(const std::string& name) const { return dir.path() + "/" + name; }
    std::string Read(const std::string& path) const {
        // Binary mode in both directions keeps the bytes as they are, without any line end
        // conversion. A missing file reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& path, const std::string& bytes) const {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the list opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static void Empty(CGridListCtrl& list) {
        list.DeleteAllItems();
        // Deleting column 0 moves the next one into its place, so the loop ends when no column is
        // left.
        while (list.DeleteColumn(0)) {
        }
    }
    TempDir dir;
};

TEST_F(ListStore, WritesTheSeventySevenByteExample) {
    const std::string path = PathOf("example.dat");
    BOOL written = FALSE;
    Run([&](CDialogDriver&, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        Empty(list);
        list.InsertColumn(0, "A", LVCFMT_CENTER, 40);
        list.InsertColumn(1, "B", LVCFMT_CENTER, 150);
        list.InsertItem(0, "1");
        list.SetItemText(0, 1, "x");
        written = list.StoreObject(path, TRUE);
        EXPECT_EQ(list.IsModified(), 0);
    });
    EXPECT_TRUE(written);
    const std::string bytes = Read(path);
    // 37 bytes of magic, 4 of checksum, seven integers of 4 and four one-character strings of 2
    // bytes: 37 + 4 + 28 + 8 = 77.
    EXPECT_EQ(bytes.size(), 77u);
    EXPECT_EQ(Hex(bytes), Hex(Example()));
}

TEST_F(ListStore, ReadingReplacesTheColumnsAndPutsTheRowsOnTop) {
    const std::string path = PathOf("example.dat");
    Write(path, Example());
    struct Case {
        const char* what;
        bool empty;
        // The list has two columns after loading, so each of the three old rows shows as a single
        // blank.
        std::string rows;
    } cases[] = {
        {"into an empty list", true, "1 x"},
        // Rows already there stay below the loaded ones, their texts gone with their columns.
        {"into a filled list", false, "1 x| | | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](CDialogDriver& d, CListDlg& dlg) {
            CGridListCtrl& list = dlg.m_list;
            if (c.empty) Empty(list);
            list.SetFocus();
            d.PressKey(VK_RIGHT);
            d.PressKey(VK_RIGHT);
            d.PressKey(VK_RIGHT);  // position 2, which the file's two columns do not have
            EXPECT_TRUE(list.StoreObject(path, FALSE));
            EXPECT_EQ(ListColumns(list), "A/2/40 B/2/150");
            EXPECT_EQ(Rows(list), c.rows);
            // 0 comes from the file; in the filled list, the old first row with its 100 has moved
            // down.
            EXPECT_EQ(list.GetItemData(0), 0u);
            EXPECT_EQ(list.IsModified(), 0);
            EXPECT_EQ(Query(list, "current_column"), "-1");
            EXPECT_TRUE(dlg.m_aLog.empty());  // no row inserted notifications
        });
    }
}

TEST_F(ListStore, AListWrittenAndReadBackIsTheSame) {
    const std::string path = PathOf("round.dat");
    // A title of 200 double-byte characters keeps 129 of them (258 bytes) in the file.
    std::string longTitle;
    for (int i = 0; i < 200; ++i) longTitle += Gbk(u8"队");
    Run([&](CDialogDriver&, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        list.SetItemText(1, 2, Gbk(u8"岩性").c_str());
        // All bits set is also the -1 that ends the column records, so this shows that item data
        // is not mistaken for that mark and comes back without a sign extension.
        list.SetItemData(2, 0xFFFFFFFFu);
        LVCOLUMN col;
        // The width is left out of the mask, so column B keeps its 60 pixels, which the second
        // dialog checks.
        col.mask = LVCF_TEXT | LVCF_FMT;
        col.pszText = const_cast<LPTSTR>(longTitle.c_str());
        col.fmt = LVCFMT_RIGHT;
        list.SetColumn(1, &col);
        EXPECT_TRUE(list.StoreObject(path, TRUE));
    });
    // A second Run means a new dialog and a new list, so what is found here can come from the file
    // alone.
    Run([&](CDialogDriver&, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        Empty(list);
        ASSERT_TRUE(list.StoreObject(path, FALSE));
        EXPECT_EQ(Rows(list), "a0 b0 c0|a1 b1 " + Gbk(u8"岩性") + "|a2 b2 c2");
        EXPECT_EQ(list.GetItemData(0), 100u);
        EXPECT_EQ(list.GetItemData(2), 0xFFFFFFFFu);
        // Larger than the full title of 400 bytes, so a title of 258 bytes was shortened by the
        // file and not by this buffer.
        char title[600];
        LVCOLUMN col;
        col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        col.pszText = title;
        col.cchTextMax = sizeof title;
        ASSERT_TRUE(list.GetColumn(1, &col));
        EXPECT_EQ(std::string(title), longTitle.substr(0, 258));
        EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
        EXPECT_EQ(col.cx, 60);
    });
}

TEST_F(ListStore, AFileThatIsNotWholeAndSoundChangesNothing) {
    const std::string good = Example();
    std::string checksumAltered = good;
    // Byte 37 is the first of the checksum field.
    checksumAltered[37] = static_cast<char>(checksumAltered[37] + 1);
    std::string contentAltered = good;
    contentAltered[72] = 'y';  // the "x" of the row
    // The file with the other first string and the last two have a correct checksum, so the magic
    // or the structure alone must give them away. The shortened one stops after 60 bytes, between
    // the length byte of the title "B" and its letter.
    const struct {
        const char* what;
        std::string bytes;  // empty: no file at all
    } cases[] = {
        {"no file", ""},
        {"another first string",
         CFileBytes().Int(-1).Int(0).File("GridCtrl - StoreObject - ChartTracer")},
        {"the checksum field altered", checksumAltered},
        {"a content byte altered", contentAltered},
        {"cut short", good.substr(0, 60)},
        {"checks, but holds fewer rows than it counts",
         CFileBytes().Int(2).Int(40).Str("A").Int(-1).Int(2).Str("1").Int(0).File()},
        {"checks, but its column records never end",
         CFileBytes().Int(2).Int(40).Str("A").Int(2).Int(150).File()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("bad.dat");
        // The cases share one path, so the file of the case before is removed first; on the first
        // pass there is none and the result does not matter.
        std::remove(path.c_str());
        if (!c.bytes.empty()) Write(path, c.bytes);
        Run([&](CDialogDriver&, CListDlg& dlg) {
            CGridListCtrl& list = dlg.m_list;
            EXPECT_FALSE(list.StoreObject(path, FALSE));
            // Reading has to check the whole file before it touches the list: the file with too
            // few rows is sound up to its last record, yet not even its column may appear.
            EXPECT_EQ(ListColumns(list), "A/0/40 B/0/60 C/0/80");
            EXPECT_EQ(Rows(list), "a0 b0 c0|a1 b1 c1|a2 b2 c2");
        });
    }
}

TEST_F(ListStore, AFileThatCannotBeWrittenGivesFalse) {
    Run([&](CDialogDriver&, CListDlg& dlg) {
        // The temporary folder has no such subfolders, so the file cannot be created.
        EXPECT_FALSE(dlg.m_list.StoreObject(PathOf("no/such/folder/x.dat"), TRUE));
    });
    CGridListCtrl unmade;  // no window: nothing to write or to load into
    EXPECT_FALSE(unmade.StoreObject(PathOf("x.dat"), TRUE));
    EXPECT_FALSE(unmade.StoreObject(PathOf("x.dat"), FALSE));
}

}  // namespace
