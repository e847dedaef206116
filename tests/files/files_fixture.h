// Helpers of the data file tests: file bytes in and out, the names in a folder, and data
// files built byte by byte, independently of the writers under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes ("" when it cannot be read).
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names of the entries of a folder, sorted.
std::vector<std::string> FolderNames(const std::string& dir);

// Bytes of archive values: a 32-bit integer little-endian, a length-prefixed string.
std::string I32(int64_t value);
std::string Str(const std::string& text);

// The bytes with the 4-byte field at `pos` set to the sum of all other bytes: a file that
// passes its checksum whatever it holds.
std::string FixChecksum(std::string bytes, size_t pos = 37);
