// The one codec between the GBK text used inside the module and the stand-ins and the
// UTF-8 used at the edges (JSON, SVG, the console).
#pragma once

#include <string>

// Converts UTF-8 to GBK. False when the input is not valid UTF-8 or holds a character
// that GBK cannot represent; *out is then left empty.
bool Utf8ToGbk(const std::string& utf8, std::string* out);

// Converts GBK to UTF-8. False when the input is not valid GBK; *out is then left empty.
bool GbkToUtf8(const std::string& gbk, std::string* out);

// GBK to UTF-8 for display: bytes that do not convert become U+FFFD.
std::string GbkToUtf8Lossy(const std::string& gbk);
