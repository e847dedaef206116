// The caret's steps over an edit box's text, as the edit box and the controls built on it
// (a grid's in-place editor, a list's cell editor) move and place it: positions are byte
// offsets that never fall inside a GBK double-byte character, so such a character is one
// caret step; a click goes to the character boundary nearest its x, measured with the
// widths the picture draws the text with (StandInTextExtent); a double click selects the
// word around the character under the pointer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "toolkit/types.h"

namespace tk {

// The start of the character that ends at byte position pos (0 at the start).
size_t EditPrevChar(const std::string& s, size_t pos);
// The end of the character that starts at pos (the text's size at or past the end).
size_t EditNextChar(const std::string& s, size_t pos);

// The boundary of `line` nearest the x (in pixels from the line's left edge) in the font:
// 0 left of the text, the line's size past its end; a click on a character's right half
// goes after it.
size_t EditCharFromX(HFONT font, const std::string& line, int x);

// The start of the character of `line` under the x: the first one whose right edge lies
// right of x (the last character past the end, 0 for an empty line).
size_t EditCharUnderX(HFONT font, const std::string& line, int x);

// The word around the character that starts at pos (the last character when pos is at the
// end): the run of characters of its kind (letters, digits and '_'; spaces; double-byte
// characters; other signs one by one). [first, second) in bytes; an empty text gives (0, 0).
std::pair<size_t, size_t> EditWordAt(const std::string& s, size_t pos);

}  // namespace tk
