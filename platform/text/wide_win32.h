// Conversions between the 8-bit texts of the stand-ins and the UTF-16 of the Windows API, for
// the stand-ins' Windows sources. Plain functions: <windows.h> stays in gbk_win32.cpp, since
// its names clash with the toolkit stand-in's own.
#pragma once

#include <string>

namespace win32 {

// GBK to UTF-8 as the codec converts (see text/gbk.h): false on a byte sequence that is not
// GBK, unless `lossy`, where each byte that starts none becomes `replacement`.
bool GbkToUtf8(const std::string& gbk, std::string* out, bool lossy,
               const std::string& replacement);
// UTF-8 to GBK: false when the input is not UTF-8 or holds a character GBK lacks.
bool Utf8ToGbk(const std::string& utf8, std::string* out);

// A path of the stand-ins (GBK, read as code page 936 whatever the system's code page) as
// the wide text the API takes. False when it is not GBK.
bool PathToWide(const std::string& path, std::wstring* out);
// A path from the API as GBK; characters that GBK lacks become '?'.
std::string PathFromWide(const std::wstring& path);

}  // namespace win32
