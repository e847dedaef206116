// The stand-in's text metric over GBK texts, for the drawing sources only: the lines
// DrawText makes of a text and the characters it cuts at.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/gdi.h"

namespace tk {

// Byte length of the GBK character starting at s[i].
size_t CharLen(const std::string& s, size_t i);
// The lines of a text: broken at "\n" ("\r" dropped) and, when wrap, at the width as
// StandInWrapText says.
std::vector<std::string> WrapLines(HFONT font, const std::string& text, int width, bool wrap);

}  // namespace tk
