// The settings file of the drawing settings dialog.
#include "dialogs/SettingsFile.h"

#include <cerrno>

#include "archive/archive.h"
#include "common/SafeFile.h"

namespace {

// The longest first string worth reading: anything longer is not the magic.
constexpr uint64_t kMagicReadLimit = 255;

// How far the check for a read error goes: more than a settings file holds or its reading
// looks at.
constexpr size_t kProbeLimit = 4096;

}  // namespace

BOOL SettingsFileUnreadable(const std::string& path) {
    // Opened as every reader opens a file: a folder, pipe or device is refused without
    // blocking. What a link names is judged; a link that names nothing is no file to lose.
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return file.GetOpenError() == ENOENT ? FALSE : TRUE;
    // The archive sees a read error as the end of the file; the file tells them apart.
    char buffer[kProbeLimit];
    file.Read(buffer, sizeof buffer);
    return file.ReadFailed() ? TRUE : FALSE;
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
