// The typed archive of the toolkit stand-in: values one after another over a file, through
// a buffer. 32-bit integers 4 bytes and doubles 8 bytes, little-endian; a string (8-bit GBK
// text) is a length prefix and its bytes without terminator. The prefix is one byte when
// the length is below 255; else the byte 255 and a 16-bit length when the length is below
// 65534; else the byte 255, the 16-bit value 65535 and a 32-bit length.
//
// Errors never throw: a write that fails, or a read past the end of the file, sets the
// archive's failed state; from then on every operation does nothing, and a read leaves its
// target unchanged. Leaves out: objects, schemas, maps of stored objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/file.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    static constexpr size_t kDefaultBufferSize = 4096;

    // The file stays the caller's: open before, close after the archive.
    CArchive(CFile* pFile, Mode mode, size_t bufferSize = kDefaultBufferSize);
    ~CArchive();  // flushes a storing archive
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    bool Failed() const { return m_bFailed; }
    CFile* GetFile() const { return m_pFile; }

    // ---- storing ----
    void Write(const void* data, size_t count);
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::string& s);
    // Writes the buffer to the file.
    void Flush();
    // Bytes written into the buffer since it was last emptied; while fewer than the buffer
    // size have been written since construction, the file position of the next value.
    size_t GetBufferOffset() const { return m_pos; }
    // The length prefix of a string of that length, as it is written.
    static std::string LengthPrefix(size_t length);
    // Bytes written (store) or read (load) through the archive since construction: the
    // file position of the next value when the archive began at the start of the file.
    uint64_t GetPosition() const { return m_nDone; }

    // ---- loading ----
    // Reads exactly `count` bytes, or fails.
    bool Read(void* data, size_t count);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::string& s);
    // Reads a string whose length is at most `maxLength`; a longer prefix fails before any of
    // the text is read. False on failure, leaving `s` unchanged.
    bool ReadString(std::string& s, uint64_t maxLength);

    explicit operator bool() const { return !m_bFailed; }

private:
    bool Fill();

    CFile* m_pFile;
    Mode m_mode;
    std::vector<char> m_buffer;
    size_t m_pos = 0;  // store: bytes in the buffer; load: next byte to read
    size_t m_end = 0;  // load: bytes in the buffer
    uint64_t m_nDone = 0;
    bool m_bFailed = false;
};
