// File and folder names on the disk as the page shows them, and back.
//
// The module names its files in GBK; other programs on this machine name theirs in UTF-8.
// A name is shown as GBK when its bytes are GBK (ASCII bytes, and pairs of a lead byte
// 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F) and as UTF-8 when they are UTF-8
// and not GBK. Many UTF-8 names of Chinese text are GBK by their bytes as well (the UTF-8 of
// "巷道" pairs up as three GBK characters): such a name is shown as UTF-8 when every
// character beyond ASCII that it holds as UTF-8 is one a Chinese name is written with (CJK
// ideographs, CJK and full-width punctuation and forms); else as GBK. Pure ASCII is both and
// shown as it is. A name the page gives is found on the disk by the same rule, so that
// choosing a name shown reaches the file of those very bytes.
#pragma once

#include <string>
#include <string_view>

// Whether the bytes are GBK text by their structure, or UTF-8 text (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
bool IsGbkBytes(std::string_view bytes);
bool IsUtf8Bytes(std::string_view bytes);

// The name of these bytes on the disk as the page shows it (UTF-8); false when it is neither
// GBK nor UTF-8 (such names are not listed).
bool ServeShownName(const std::string& disk, std::string* pUtf8);

// The bytes on the disk, in the folder `dir`, of the name the page gives (UTF-8, already
// checked as a name): the GBK of the name when a file or folder of those bytes is there, else
// the entry of `dir` shown by that name, else the GBK of the name (a new file). False when
// none of these is had (a new name that GBK cannot hold).
bool ServeDiskName(const std::string& dir, const std::string& utf8, std::string* pDisk);
