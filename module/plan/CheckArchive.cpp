// The checksummed archive of the data files.
#include "plan/CheckArchive.h"

namespace {

constexpr size_t kVerifyChunk = 2048;

// Takes each byte as unsigned, so 0x80 and above add 128 to 255 rather than a negative amount. The
// sum wraps at 32 bits just as in SumFile.
uint32_t BytesSum(const std::string& bytes) {
    uint32_t sum = 0;
    for (unsigned char c : bytes) sum += c;
    return sum;
}

}  // namespace

CCheckArchive::CCheckArchive(CFile* pFile, CArchive::Mode mode) : m_ar(pFile, mode) {
    // Only a loading archive on an open file learns its length. Otherwise the length stays 0 and
    // BytesRemaining gives 0.
    if (mode == CArchive::load && pFile && pFile->IsOpen()) m_nFileLength = pFile->GetLength();
}

CCheckArchive::~CCheckArchive() = default;

uint32_t CCheckArchive::ByteSum(uint32_t value) {
    return (value & 0xFF) + ((value >> 8) & 0xFF) + ((value >> 16) & 0xFF) + (value >> 24);
}

void CCheckArchive::WriteString(const std::string& s) {
    // The length prefix is counted too, because SumFile adds up every byte of the file, prefixes
    // included.
    m_nSum += BytesSum(s) + BytesSum(CArchive::LengthPrefix(s.size()));
    m_ar << s;
}

void CCheckArchive::WriteInt(int32_t value) {
    m_nSum += ByteSum(static_cast<uint32_t>(value));
    m_ar << value;
}

BOOL CCheckArchive::StoreChecksum(size_t checksumPos) {
    if (!m_ar.IsStoring()) return FALSE;
    // The buffered bytes must reach the file before the seek below, or they would land at the
    // wrong position. Failure is tested after the flush because the flush itself can fail.
    m_ar.Flush();
    if (m_ar.Failed()) return FALSE;
    CFile* pFile = m_ar.GetFile();
    // Lowest byte first, the order in which ReadUInt takes the field back. The placeholder 0 added
    // nothing to the sum, so the field needs no correction here.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(m_nSum), static_cast<unsigned char>(m_nSum >> 8),
        static_cast<unsigned char>(m_nSum >> 16), static_cast<unsigned char>(m_nSum >> 24)};
    return pFile->Seek(static_cast<int64_t>(checksumPos), CFile::begin) &&
           pFile->Write(bytes, sizeof bytes) && pFile->Flush();
}

BOOL CCheckArchive::SumFile(uint32_t stored, uint32_t* pComputed) {
    if (!m_ar.IsLoading() || m_ar.Failed()) return FALSE;
    CFile* pFile = m_ar.GetFile();
    // The archive goes on reading from this same file, so its position is put back after the pass.
    const int64_t resume = pFile->GetPosition();
    const int64_t length = pFile->GetLength();
    if (resume < 0 || length < 0 || !pFile->Seek(0, CFile::begin)) return FALSE;
    uint32_t sum = 0;
    int64_t total = 0;
    unsigned char chunk[kVerifyChunk];
    for (;;) {
        const size_t n = pFile->Read(chunk, sizeof chunk);
        for (size_t i = 0; i < n; ++i) sum += chunk[i];
        total += static_cast<int64_t>(n);
        // A short chunk ends the loop: a file of 4096 bytes takes three reads, the last giving 0.
        if (n < sizeof chunk) break;
    }
    // A read that stops short of the end is an error, not the end of the file.
    if (!pFile->Seek(resume, CFile::begin) || total != length) return FALSE;
    *pComputed = sum - ByteSum(stored);
    return TRUE;
}

BOOL CCheckArchive::VerifyFile(uint32_t stored) {
    uint32_t computed = 0;
    // The comparison runs only after SumFile succeeds, since it sets the result only then.
    return SumFile(stored, &computed) && computed == stored;
}

uint64_t CCheckArchive::BytesRemaining() const {
    const auto length = static_cast<uint64_t>(m_nFileLength > 0 ? m_nFileLength : 0);
    // Compares before subtracting, because the unsigned difference would wrap.
    return m_ar.GetPosition() < length ? length - m_ar.GetPosition() : 0;
}

BOOL CCheckArchive::ReadString(std::string* pText, uint64_t maxLength) {
    // The prefix takes at least one byte, so the text has at most the rest.
    const uint64_t left = BytesRemaining();
    const uint64_t bound = left > 0 ? left - 1 : 0;
    return m_ar.ReadString(*pText, maxLength < bound ? maxLength : bound);
}

BOOL CCheckArchive::ReadInt(int32_t* pValue) { return (m_ar >> *pValue) ? TRUE : FALSE; }

BOOL CCheckArchive::ReadUInt(uint32_t* pValue) { return (m_ar >> *pValue) ? TRUE : FALSE; }

BOOL CCheckArchive::ReadCount(int32_t* pCount, uint64_t minRecordBytes) {
    int32_t count = 0;
    if (!ReadInt(&count) || count < 0) return FALSE;
    // Dividing avoids the overflow that count times size could give: with 100 bytes left and
    // records of 9, at most 11 pass. A minimum of 0 skips the test and the division.
    if (minRecordBytes > 0 && static_cast<uint64_t>(count) > BytesRemaining() / minRecordBytes)
        return FALSE;
    *pCount = count;
    return TRUE;
}
