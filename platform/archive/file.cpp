// Files of the toolkit stand-in, over the C library's streams.
#include "archive/file.h"

#include <sys/stat.h>

namespace {
FileWriteFaultHook& WriteHook() {
    static FileWriteFaultHook hook;
    return hook;
}
int g_writes = 0;
}  // namespace

void SetFileWriteFaultHook(FileWriteFaultHook hook) {
    WriteHook() = std::move(hook);
    g_writes = 0;
}

CFile::~CFile() { Close(); }

bool CFile::Open(const std::string& path, unsigned flags) {
    Close();
    const char* mode = "rb";
    if (flags & modeCreate)
        mode = (flags & modeReadWrite) ? "w+b" : "wb";
    else if (flags & modeReadWrite)
        mode = "r+b";
    else if (flags & modeWrite)
        mode = "r+b";
    m_fp = std::fopen(path.c_str(), mode);
    return m_fp != nullptr;
}

void CFile::Close() {
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
}

size_t CFile::Read(void* buffer, size_t count) {
    if (!m_fp || count == 0) return 0;
    return std::fread(buffer, 1, count, m_fp);
}

bool CFile::Write(const void* buffer, size_t count) {
    if (!m_fp) return false;
    ++g_writes;
    if (WriteHook() && !WriteHook()(g_writes)) return false;
    return count == 0 || std::fwrite(buffer, 1, count, m_fp) == count;
}

bool CFile::Seek(int64_t offset, SeekPosition from) {
    if (!m_fp) return false;
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    return fseeko(m_fp, static_cast<off_t>(offset), whence) == 0;
}

int64_t CFile::GetPosition() const { return m_fp ? static_cast<int64_t>(ftello(m_fp)) : -1; }

int64_t CFile::GetLength() const {
    if (!m_fp) return -1;
    struct stat st;
    std::fflush(m_fp);
    return fstat(fileno(m_fp), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool CFile::Flush() { return m_fp && std::fflush(m_fp) == 0; }

bool CFile::Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CFile::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CFile::Remove(const std::string& path) { return std::remove(path.c_str()) == 0; }
