// Helpers shared by the test suites.
#pragma once

#include <string>

// GBK bytes of a UTF-8 literal, converted by iconv independently of the compiler's
// execution character set: Gbk(u8"接续") is what the module holds for "接续".
std::string Gbk(const char8_t* utf8);

// UTF-8 bytes of a UTF-8 literal, as a std::string.
std::string Utf8(const char8_t* utf8);

// Hex dump of bytes, for failure messages: "bd d3 d0 f8".
std::string Hex(const std::string& bytes);

// Runs a shell command line; returns its standard output and sets *status to its exit
// status (-1 when it did not exit normally).
std::string RunCommand(const std::string& commandLine, int* status);

// A fresh, empty temporary folder; removed with its contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
