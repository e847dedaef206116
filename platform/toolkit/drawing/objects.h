// The GDI stand-in's objects, for the drawing sources only: the fonts and bitmaps it made
// (which DeleteObject frees and SelectObject tells apart) and the stock fonts.
#pragma once

#include <map>

#include "toolkit/gdi.h"

namespace tk {

enum class Kind { Font, Bitmap };

// The fonts and bitmaps made and not yet deleted, by handle.
std::map<void*, Kind>& Owned();
FontData* NewFont(const FontData& f);
// A bitmap with the next serial number (the number BitBlt records name it by).
BitmapData* NewBitmap(int w, int h, int bpp);
FontData* GuiFont();
FontData* SystemFont();

}  // namespace tk
