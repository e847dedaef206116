// Fixture of the dialog tests.
#include "dialogs/fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "command/ChartPlanApp.h"

// Runs before each test body. The box log is cleared so that a test counts only its own boxes, and
// m_nTeamCount is set by hand to match the three names.
DialogTest::DialogTest() {
    // The module's application object gives message boxes their caption.
    EXPECT_EQ(AfxGetApp(), &theApp);
    StandInSetHomeFolder(home.path());
    StandInClearMessageBoxes();
    doc.m_aTeams = {Gbk(u8"综掘一队"), Gbk(u8"综掘二队"), Gbk(u8"炮掘三队")};
    doc.m_nTeamCount = 3;
}

DialogTest::~DialogTest() = default;

// A file that cannot be opened gives an empty string, just like an empty file.
std::string DialogTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read back at once.
void DialogTest::WriteFile(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string DialogTest::Text(CDialogDriver& d, UINT id) {
    return d.Control(id)->GetWindowTextString();
}

int DialogTest::Checked(CDialogDriver& d, UINT id) {
    return static_cast<int>(::SendMessage(d.Control(id)->m_hWnd, BM_GETCHECK, 0, 0));
}

namespace {

void Put(std::string& out, const void* p, size_t n) {
    // Little-endian on this machine, as on the real platform.
    out.append(static_cast<const char*>(p), n);
}

}  // namespace

// Values are appended one by one, so no padding gets in, and their order is the file's layout. The
// length prefix is one byte, which limits magic to 255 characters. The defaults give 1 + 23 + 4 *
// 8 + 7 * 4 = 84 bytes.
std::string SettingsBytes::Bytes() const {
    std::string b(1, static_cast<char>(magic.size()));
    b += magic;
    auto i4 = [&](int32_t v) { Put(b, &v, 4); };
    auto r8 = [&](double v) { Put(b, &v, 8); };
    r8(charHeight);
    r8(rowSpacing);
    i4(period);
    r8(dayLength);
    i4(year);
    i4(endMonth);
    i4(startMonth);
    i4(startDay);
    r8(nameHeight);
    i4(remarkColumn);
    i4(remarkRow);
    return b;
}
