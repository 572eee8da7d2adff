#pragma once

#include <QImage>

class ByteView;

// Device-independent and device-dependent Windows bitmaps to QImage. Bitmaps of up to 8 bits per
// pixel come back as Indexed8, deeper ones as RGB32. A header that declares more pixels than
// PictureLimits allows, or bits that hold not even one row, give a null image.
namespace DibDecoder {

// Header (BITMAPINFOHEADER and later, or BITMAPCOREHEADER), colour table and bits in one block,
// as \dibitmap and the metafile bitmap records carry them.
QImage decodePacked(const ByteView &packed);

// Header plus colour table in one block, bits in another (enhanced metafile records).
QImage decode(const ByteView &info, const ByteView &bits);

// Raw scan lines of a device-dependent bitmap: top row first, each widthBytes long; with several
// planes, each scan line holds one run per plane.
QImage decodeDeviceBitmap(const ByteView &bits, int width, int height, int widthBytes,
                          int bitsPerPixel, int planes);

}
