// Helpers shared by the test suites.
#include "support/testsupport.h"

#include <stdlib.h>
#ifndef _WIN32
#include <iconv.h>
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "support/portable.h"

#ifdef _WIN32
std::string TestUtf8ToGbk(const std::string& utf8);  // gbk_win32.cpp
#endif

std::string Utf8(const char8_t* utf8) { return std::string(reinterpret_cast<const char*>(utf8)); }

std::string Gbk(const char8_t* utf8) {
#ifdef _WIN32
    return TestUtf8ToGbk(Utf8(utf8));
#else
    std::string in = Utf8(utf8);
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    // GBK takes at most two bytes a character and UTF-8 at least one, so the room cannot run
    // short: the six bytes of "接续" get 16 and use 4.
    std::vector<char> out(in.size() * 2 + 4);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Closed before the result is checked, so that the throw leaks no descriptor.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error("not convertible to GBK");
    return std::string(out.data(), dst - out.data());
#endif
}

std::string Hex(const std::string& bytes) {
    std::string s;
    char buf[4];
    // As a signed char, bd would widen to ffffffbd and be cut to "fff" in buf.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        if (!s.empty()) s += ' ';
        s += buf;
    }
    return s;
}

std::string RunCommand(const std::string& commandLine, int* status) {
    std::string out;
    *status = -1;
    FILE* p = popen(commandLine.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Waits for the program to end. On POSIX this is a wait status, not the exit code: it is
    // decoded below, so that exit(3) gives 3 and death by a signal gives -1.
    const int rc = pclose(p);
#ifdef _WIN32
    *status = rc;  // the program's exit code
#else
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
#endif
    return out;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "jxtp-test-XXXXXX").string();
    // A throw here means the destructor never runs, so nothing is removed when no folder was made.
    if (!testport::MakeTempFolder(&tmpl)) throw std::runtime_error("mkdtemp");
    m_path = tmpl;
}

TempDir::~TempDir() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
