// The settings file of the drawing settings dialog.
#include "dialogs/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "archive/archive.h"
#include "common/SafeFile.h"

namespace {

// The longest first string worth reading: anything longer is not the magic.
constexpr uint64_t kMagicReadLimit = 255;

// How far the check for a read error goes: more than a settings file holds or its reading
// looks at.
constexpr std::streamsize kProbeLimit = 4096;

}  // namespace

BOOL SettingsFileUnreadable(const std::string& path) {
    // What a link names is judged; a link that names nothing is no file to lose.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FALSE;
    if (ec) return ec == std::errc::no_such_file_or_directory ? FALSE : TRUE;
    // Never opened when it is not a regular file: a pipe would block the reading.
    if (status.type() != std::filesystem::file_type::regular) return TRUE;
    // The archive sees a read error as the end of the file; the stream tells them apart.
    std::ifstream in(path, std::ios::binary);
    if (!in) return TRUE;
    char buffer[kProbeLimit];
    in.read(buffer, kProbeLimit);
    return in.bad() ? TRUE : FALSE;
}

SettingsFileStatus ReadSettingsFile(const std::string& path, CSettingsValues* pValues, int* pRead,
                                    std::string* pMagic) {
    int read = 0;
    if (pRead) *pRead = 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return SettingsFileStatus::cannotOpen;
    CArchive ar(&file, CArchive::load);
    std::string magic;
    ar.ReadString(magic, kMagicReadLimit);
    if (pMagic) *pMagic = magic;
    if (ar.Failed() || magic != kSettingsMagic) return SettingsFileStatus::otherMagic;

    // Each value is taken only when it was read whole; a short file keeps the rest.
    CSettingsValues& v = *pValues;
    auto take = [&](auto& member) {
        if (ar.Failed()) return;
        ar >> member;
        if (!ar.Failed()) ++read;
    };
    take(v.dCharHeight);
    take(v.dRowSpacing);
    take(v.nPeriod);
    take(v.dDayLength);
    take(v.nYear);
    take(v.nEndMonth);
    take(v.nStartMonth);
    take(v.nStartDay);
    take(v.dNameCharHeight);
    take(v.bRemarkColumn);
    take(v.bRemarkRow);
    if (pRead) *pRead = read;
    return read == kSettingsValueCount ? SettingsFileStatus::ok : SettingsFileStatus::shortFile;
}

BOOL WriteSettingsFile(const std::string& path, const CSettingsValues& v) {
    return WriteFileSafely(path, [&](CFile& file) {
        CArchive ar(&file, CArchive::store);
        ar << std::string(kSettingsMagic) << v.dCharHeight << v.dRowSpacing << v.nPeriod
           << v.dDayLength << v.nYear << v.nEndMonth << v.nStartMonth << v.nStartDay
           << v.dNameCharHeight << v.bRemarkColumn << v.bRemarkRow;
        ar.Flush();
        return ar.Failed() ? FALSE : TRUE;
    });
}
