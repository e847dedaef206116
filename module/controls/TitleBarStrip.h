// The caption bars' button pictures, held as the bytes of a bitmap file: 16 colours,
// 88 x 20 pixels, four pictures of 22 x 20 side by side (insert, delete, move up, move
// down). The bars write these bytes to a temporary file and load the bitmap from it.
#pragma once

#include <string_view>

// The 998 bytes of the bitmap file.
std::string_view TitleBarStripFile();
