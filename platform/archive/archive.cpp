// The typed archive over a file.
#include "archive/archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Moves typed values between memory and a file through one buffer, numbers as little-endian bytes
// and strings behind a length prefix of 1, 3 or 7 bytes. The operators go through Write and Read,
// which flush or refill the buffer as it runs full or empty. The first error sets a failed flag
// that these two test on entry, so a caller may chain many operations and check once at the end.
template <typename T>
void ToLittleEndian(T v, unsigned char* out) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    for (size_t i = 0; i < sizeof v; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// The inverse of ToLittleEndian. T may have at most 8 bytes, the size of the integer that gathers
// them.
template <typename T>
T FromLittleEndian(const unsigned char* in) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    T v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <typename T>
void Store(CArchive& ar, T v) {
    unsigned char b[sizeof v];
    ToLittleEndian(v, b);
    ar.Write(b, sizeof b);
}

// Leaves v as it was when the read fails, so callers must look at the failed flag before using it.
template <typename T>
void Load(CArchive& ar, T& v) {
    unsigned char b[sizeof v];
    if (ar.Read(b, sizeof b)) v = FromLittleEndian<T>(b);
}

}  // namespace

// The buffer has at least 16 bytes, because Write could never make progress with an empty one. A
// null or closed file fails the archive from the start.
CArchive::CArchive(CFile* pFile, Mode mode, size_t bufferSize)
    : m_pFile(pFile), m_mode(mode), m_buffer(std::max<size_t>(bufferSize, 16)) {
    if (!m_pFile || !m_pFile->IsOpen()) m_bFailed = true;
}

CArchive::~CArchive() {
    // A failure here can no longer be seen by anyone; a writer that needs the outcome has to flush
    // and check earlier.
    if (IsStoring()) Flush();
}

// ---- storing -------------------------------------------------------------------------------

void CArchive::Write(const void* data, size_t count) {
    if (m_bFailed || !IsStoring()) {
        m_bFailed = true;
        return;
    }
    const char* p = static_cast<const char*>(data);
    while (count > 0) {
        if (m_pos == m_buffer.size()) {
            Flush();
            if (m_bFailed) return;
        }
        const size_t n = std::min(count, m_buffer.size() - m_pos);
        std::memcpy(m_buffer.data() + m_pos, p, n);
        m_pos += n;
        // Counts bytes accepted into the buffer, which may not have reached the file yet.
        m_nDone += n;
        p += n;
        count -= n;
    }
}

CArchive& CArchive::operator<<(int32_t v) {
    Store(*this, v);
    return *this;
}

CArchive& CArchive::operator<<(uint32_t v) {
    Store(*this, v);
    return *this;
}

CArchive& CArchive::operator<<(double v) {
    Store(*this, v);
    return *this;
}

// The shortest form that fits is used: length 5 gives the byte 05, length 300 gives FF 2C 01. From
// 0xFFFE on the long form is used, because ReadString refuses 0xFFFE as a 16-bit length and takes
// 0xFFFF as the sign that 32 bits follow.
std::string CArchive::LengthPrefix(size_t length) {
    std::string prefix;
    auto put = [&prefix](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) prefix.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    if (length < 255) {
        put(length, 1);
    } else if (length < 0xFFFE) {
        put(0xFF, 1);
        put(length, 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(length, 4);
    }
    return prefix;
}

CArchive& CArchive::operator<<(const std::string& s) {
    const std::string prefix = LengthPrefix(s.size());
    Write(prefix.data(), prefix.size());
    Write(s.data(), s.size());
    return *this;
}

void CArchive::Flush() {
    if (m_bFailed || !IsStoring()) return;
    if (m_pos > 0 && !m_pFile->Write(m_buffer.data(), m_pos)) m_bFailed = true;
    if (!m_bFailed && !m_pFile->Flush()) m_bFailed = true;
    // The buffer is emptied after a failure too; its bytes are lost, but the flag stays set.
    m_pos = 0;
}

// ---- loading -------------------------------------------------------------------------------

bool CArchive::Fill() {
    m_pos = 0;
    // The last block of a file is usually shorter than the buffer, so m_end, not the buffer size,
    // marks where valid bytes stop.
    m_end = m_pFile->Read(m_buffer.data(), m_buffer.size());
    return m_end > 0;
}

bool CArchive::Read(void* data, size_t count) {
    if (m_bFailed || !IsLoading()) {
        m_bFailed = true;
        return false;
    }
    char* p = static_cast<char*>(data);
    while (count > 0) {
        if (m_pos == m_end && !Fill()) {
            // The bytes copied so far stay in the caller's memory, so a failed read can leave it
            // partly filled.
            m_bFailed = true;
            return false;
        }
        const size_t n = std::min(count, m_end - m_pos);
        std::memcpy(p, m_buffer.data() + m_pos, n);
        m_pos += n;
        m_nDone += n;
        p += n;
        count -= n;
    }
    return true;
}

CArchive& CArchive::operator>>(int32_t& v) {
    Load(*this, v);
    return *this;
}

CArchive& CArchive::operator>>(uint32_t& v) {
    Load(*this, v);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    Load(*this, v);
    return *this;
}

CArchive& CArchive::operator>>(std::string& s) {
    ReadString(s, UINT64_MAX);
    return *this;
}

bool CArchive::ReadString(std::string& s, uint64_t maxLength) {
    unsigned char b1 = 0;
    if (!Read(&b1, 1)) return false;
    uint64_t length = b1;
    if (b1 == 0xFF) {
        uint16_t n16 = 0;
        Load(*this, n16);
        if (m_bFailed) return false;
        length = n16;
        if (n16 == 0xFFFE) {  // never written: not a string of this format
            m_bFailed = true;
            return false;
        }
        if (n16 == 0xFFFF) {
            uint32_t n32 = 0;
            Load(*this, n32);
            if (m_bFailed) return false;
            length = n32;
        }
    }
    // Refused before any of the text is read, so the limit also holds for a length the file could
    // satisfy.
    if (length > maxLength) {
        m_bFailed = true;
        return false;
    }
    // Read in pieces, so that a damaged length cannot ask for more memory than the file has.
    std::string text;
    char chunk[4096];
    while (length > 0) {
        // A text of 10000 bytes is read as 4096, 4096 and 1808.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(length, sizeof chunk));
        if (!Read(chunk, n)) return false;
        text.append(chunk, n);
        length -= n;
    }
    // Assigned only when whole, so s keeps its old text on every failure above.
    s = std::move(text);
    return true;
}
