// The checksummed archive of the data files (plan files, team and roadway files): the typed
// archive over an open file, with a running sum of the bytes that its two writing
// operations produce. A writer stores that sum in a 4-byte field near the start of the file:
//
//   CCheckArchive ar(&file, CArchive::store);
//   ar.WriteString(magic);
//   const size_t pos = ar.GetBufferOffset();
//   ar.WriteInt(0);                 // the checksum field, filled in last
//   ... every value through WriteString / WriteInt ...
//   ok = ar.StoreChecksum(pos);
//
// The sum then equals the sum of all bytes of the file except the checksum field's own.
// A reader reads the magic and the stored sum, then VerifyFile adds up the whole file.
// Reading goes straight to the archive and is bounded by the bytes left in the file: a
// length or a count that reaches past the end fails before anything is allocated for it.
// The checksum detects damage; it is no protection.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive.h"
#include "toolkit/types.h"

class CCheckArchive {
public:
    // The file stays the caller's: open before, close after the archive.
    CCheckArchive(CFile* pFile, CArchive::Mode mode);
    virtual ~CCheckArchive();
    CCheckArchive(const CCheckArchive&) = delete;
    CCheckArchive& operator=(const CCheckArchive&) = delete;

    // Adds the string's bytes and its length prefix's bytes to the sum, then writes it.
    virtual void WriteString(const std::string& s);
    // Adds the value's four bytes to the sum, then writes it little-endian.
    virtual void WriteInt(int32_t value);
    void WriteUInt(uint32_t value) { WriteInt(static_cast<int32_t>(value)); }

    uint32_t GetChecksum() const { return m_nSum; }
    // Bytes written into the archive's buffer so far: the file position of the next value
    // while fewer than the buffer's 4096 bytes have been written.
    size_t GetBufferOffset() const { return m_ar.GetBufferOffset(); }
    // Flushes the archive and writes the running sum at `checksumPos` straight into the file.
    // FALSE when any write of the archive failed or this one does.
    BOOL StoreChecksum(size_t checksumPos);

    // The sum of the whole file's bytes less the bytes of `stored`, through the file in
    // 2048-byte chunks; the file position is kept. FALSE on a file error or when storing.
    BOOL SumFile(uint32_t stored, uint32_t* pComputed);
    // TRUE when the file checks against the stored sum read from it.
    BOOL VerifyFile(uint32_t stored);

    // ---- reading, straight from the archive; nothing is added to the sum ----
    // Each is FALSE, with the target unchanged, when the value is not wholly in the file.
    // A string longer than `maxLength` fails before its text is read.
    BOOL ReadString(std::string* pText, uint64_t maxLength = UINT64_MAX);
    BOOL ReadInt(int32_t* pValue);
    BOOL ReadUInt(uint32_t* pValue);
    // Reads a count of records of at least `minRecordBytes` each: FALSE when it is negative
    // or when that many records cannot fit in the bytes left.
    BOOL ReadCount(int32_t* pCount, uint64_t minRecordBytes);
    // Bytes of the file after the last value read.
    uint64_t BytesRemaining() const;

    BOOL Failed() const { return m_ar.Failed(); }

    // The sum of a value's four bytes (0 to 1020).
    static uint32_t ByteSum(uint32_t value);

private:
    CArchive m_ar;
    uint32_t m_nSum = 0;
    int64_t m_nFileLength = 0;  // load: the file's length when the archive was made
};
