// Helpers of the data file tests.
#include "files/files_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Stream buffer iterators take the bytes unformatted, so white space and zero bytes are kept.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is destroyed at the end of the statement, so the file is closed before the
// caller opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // The directory iterator gives no fixed order, so sorting makes whole lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string I32(int64_t value) {
    // The conversion is modulo 2^32, so -1 and 0xFFFFFFFF both give ff ff ff ff.
    const auto v = static_cast<uint32_t>(value);
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

std::string Str(const std::string& text) {
    std::string prefix;
    const size_t n = text.size();
    // 254 is the longest one-byte length; 255 is written as ff ff 00.
    if (n < 255) {
        prefix.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        prefix = "\xff";
        prefix.push_back(static_cast<char>(n & 0xFF));
        prefix.push_back(static_cast<char>(n >> 8));
    } else {
        prefix = "\xff\xff\xff" + I32(static_cast<int64_t>(n));
    }
    return prefix + text;
}

// The field's old content is skipped, and all four of its bytes must lie within the data.
std::string FixChecksum(std::string bytes, size_t pos) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (i < pos || i >= pos + 4) sum += static_cast<unsigned char>(bytes[i]);
    bytes.replace(pos, 4, I32(sum));
    return bytes;
}
