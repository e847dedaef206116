// Bitmap files of the stand-in: uncompressed bitmaps of 1, 4, 8 or 24 bits per pixel
// loaded from bytes, from a file or from the resources in effect, and their pixels.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "toolkit/drawing/objects.h"
#include "toolkit/gdi.h"
#include "toolkit/resources.h"

using tk::NewBitmap;

// Decodes uncompressed bitmap data into a BitmapData whose pixels are COLORREFs stored top row
// first. Resource, file and LoadImage loading all end in StandInLoadBitmapBytes, which checks the
// header, then the extent of the palette, then that of the pixels, and only then makes the bitmap.
// A failure at one of these checks gives a null handle. StandInBitmapPixel reads the result back
// in the same row order.
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    if (m_hObject) return FALSE;
    const CResourceSet* res = AfxGetResourceSet();
    const std::string* bytes = res ? res->FindBitmap(nIDResource) : nullptr;
    if (!bytes) return FALSE;
    m_hObject = StandInLoadBitmapBytes(*bytes);
    return m_hObject != nullptr;
}


namespace {

// Assembles the value byte by byte, low byte first, so the host's byte order does not matter. The
// caller must have checked that four bytes exist at the position.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

HBITMAP StandInLoadBitmapBytes(const std::string& b) {
    // The 54 bytes cover the fixed header fields read below, the last of which ends at byte 50.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
    const uint32_t offset = U32(b, 10);
    const uint32_t headerSize = U32(b, 14);
    const int32_t width = static_cast<int32_t>(U32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
    const int bpp = U16(b, 28);
    const uint32_t compression = U32(b, 30);
    uint32_t colours = U32(b, 46);
    if (compression != 0 || width <= 0 || rawHeight == 0 || headerSize < 40) return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return nullptr;
    // A zero count means the full palette for the depth: 4 bits per pixel gives 16 entries.
    if (colours == 0 && bpp <= 8) colours = 1u << bpp;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t paletteAt = 14 + headerSize;
    if (paletteAt + 4 * static_cast<size_t>(bpp <= 8 ? colours : 0) > b.size()) return nullptr;
    std::vector<COLORREF> palette;
    if (bpp <= 8)
        for (uint32_t i = 0; i < colours; ++i) {
            const size_t at = paletteAt + 4 * i;
            // Palette entries take four bytes in the order blue, green, red, unused, hence the
            // reversed indices.
            palette.push_back(RGB(static_cast<unsigned char>(b[at + 2]),
                                  static_cast<unsigned char>(b[at + 1]),
                                  static_cast<unsigned char>(b[at])));
        }
    // Rows are padded to four bytes: 3 pixels of 24 bits need 9 bytes and take 12.
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (offset + stride * height > b.size()) return nullptr;
    // Made after the last check, so a rejected image leaves no entry in Owned().
    BitmapData* bmp = NewBitmap(width, height, bpp);
    bmp->pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // A positive height means the file stores the bottom row first: with 3 rows, file row 0
        // becomes y 2.
        const int y = rawHeight > 0 ? height - 1 - row : row;
        const size_t base = offset + stride * row;
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            if (bpp == 24) {
                const size_t at = base + 3 * x;
                c = RGB(static_cast<unsigned char>(b[at + 2]),
                        static_cast<unsigned char>(b[at + 1]), static_cast<unsigned char>(b[at]));
            } else {
                const size_t bit = static_cast<size_t>(x) * bpp;
                const unsigned byte = static_cast<unsigned char>(b[base + bit / 8]);
                // The leftmost pixel sits in the high bits. At 4 bits, x 2 starts at bit 8 and
                // shifts by 4; x 3 shifts by 0.
                const unsigned shift = 8 - bpp - static_cast<unsigned>(bit % 8);
                const unsigned index = (byte >> shift) & ((1u << bpp) - 1);
                c = index < palette.size() ? palette[index] : 0;
            }
            bmp->pixels[static_cast<size_t>(y) * width + x] = c;
        }
    }
    return bmp;
}

HBITMAP StandInLoadBitmapFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return StandInLoadBitmapBytes(bytes);
}

void* LoadImage(HINSTANCE, LPCTSTR name, UINT type, int, int, UINT fuLoad) {
    if (!name || type != IMAGE_BITMAP || !(fuLoad & LR_LOADFROMFILE)) return nullptr;
    return StandInLoadBitmapFile(name);
}

COLORREF StandInBitmapPixel(HBITMAP h, int x, int y) {
    // Bitmaps created for drawing have no pixels, only recorded lines, so they answer CLR_NONE
    // too.
    if (!h || x < 0 || y < 0 || x >= h->width || y >= h->height || h->pixels.empty())
        return CLR_NONE;
    return h->pixels[static_cast<size_t>(y) * h->width + x];
}
