/*
 * Turns Windows bitmap data into QImages. decodePacked() locates the bits behind the header and
 * passes on to decode(), which reads header and palette and then chooses by compression between
 * decodeRle(), decodeEncodedImage() and decodeRows(). decodeDeviceBitmap() has no header to read,
 * so it works from its caller's sizes with default colours. Header and palette reads go through
 * ByteView and give zero past the end, but the row unpackers use raw pointers and rely on
 * decodeRows() to hand them whole rows. Failure is reported as a null image.
 */
#include "platform/hyperview/picture/DibDecoder.h"

#include "platform/hyperview/picture/ByteView.h"
#include "platform/hyperview/picture/EncodedImage.h"
#include "platform/hyperview/picture/PictureLimits.h"

#include <array>
#include <bit>

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kJpeg = 4, kPng = 5,
                              kAlphaBitfields = 6 };

struct DibHeader
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = kRgb;
    std::array<uint32_t, 3> masks{};
    qsizetype paletteOffset = 0;
    int paletteStored = 0;   // entries present in the block
    int paletteEntrySize = 4;
    qsizetype bitsOffset = 0; // where the bits start when header and bits are packed together
};

bool sizeAllowed(qint64 width, qint64 height)
{
    // The 64-bit parameters keep the product of two int sides from overflowing before it is
    // compared.
    return width > 0 && height > 0 && width * height <= PictureLimits::kMaxSourcePixels;
}

// Accepts the 12-byte core header or one of 40 to 4096 bytes. Success means that width and height
// are positive and within the pixel limit; the bit depth is left for decode() to check.
bool readHeader(const ByteView &info, DibHeader &h)
{
    const uint32_t headerSize = info.u32(0);
    if (headerSize == 12 && info.has(0, 12)) {
        h.width = info.u16(4);
        h.height = info.u16(6);
        h.bitsPerPixel = info.u16(10);
        h.paletteEntrySize = 3;
        h.paletteOffset = 12;
        h.paletteStored = h.bitsPerPixel <= 8 ? 1 << h.bitsPerPixel : 0;
    } else if (headerSize >= 40 && headerSize <= 4096 && info.has(0, headerSize)) {
        h.width = info.i32(4);
        const int32_t height = info.i32(8);
        h.topDown = height < 0;
        // A negative height marks rows stored top first, so -200 means 200 rows. INT32_MIN has no
        // positive int counterpart; it becomes 0, which sizeAllowed() refuses.
        h.height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
        h.bitsPerPixel = info.u16(14);
        h.compression = info.u32(16);
        const uint32_t used = info.u32(32);
        if (used > 65536)
            return false;
        // A colour count of zero stands for the full table of the depth, such as 16 entries at 4
        // bits.
        h.paletteStored = used ? int(used) : (h.bitsPerPixel <= 8 ? 1 << h.bitsPerPixel : 0);
        h.paletteOffset = headerSize;
        if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
            // A plain info header is followed by the masks; the later headers hold them.
            const qsizetype at = headerSize >= 52 ? 40 : headerSize;
            h.masks = {info.u32(at), info.u32(at + 4), info.u32(at + 8)};
            // Masks that follow a short header push the palette back: after 40 bytes it starts at
            // 52, or at 56 when a fourth mask is present.
            if (headerSize < 52)
                h.paletteOffset += h.compression == kAlphaBitfields ? 16 : 12;
        }
    } else {
        return false;
    }
    // All stored entries count here, even those beyond the 256 that readPalette() keeps. A 40-byte
    // header with a full 8-bit table puts the bits at 40 + 256 * 4 = 1064.
    h.bitsOffset = h.paletteOffset + qsizetype(h.paletteStored) * h.paletteEntrySize;
    return sizeAllowed(h.width, h.height);
}

QList<QRgb> readPalette(const ByteView &info, const DibHeader &h)
{
    // The table has 256 entries whatever the depth, so every index a byte can hold has a colour;
    // entries not stored stay black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    const int count = std::min(h.paletteStored, 256);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = h.paletteOffset + qsizetype(i) * h.paletteEntrySize;
        // Entries are stored blue, green, red; a fourth byte, if there is one, is ignored.
        table[i] = qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at));
    }
    return table;
}

// Colours for device bitmaps, which carry no table: black and white at 1 bit, sixteen fixed
// colours up to 4 bits, and a grey ramp above that.
QList<QRgb> defaultPalette(int bitsPerPixel)
{
    QList<QRgb> table(256, qRgb(0, 0, 0));
    if (bitsPerPixel == 1) {
        table[1] = qRgb(255, 255, 255);
    } else if (bitsPerPixel <= 4) {
        // Windows' sixteen default colours, in their index order.
        static constexpr QRgb vga[16] = {
            0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
            0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
            0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        for (int i = 0; i < 16; ++i)
            table[i] = vga[i];
    } else {
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
    }
    return table;
}

void unpackIndexedRow(const uchar *src, int bitsPerPixel, int width, uchar *dst)
{
    const int perByte = 8 / bitsPerPixel;
    const int mask = (1 << bitsPerPixel) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0. The depth must be 1, 2, 4 or 8, as perByte is a whole count of pixels.
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        dst[x] = uchar(src[x / perByte] >> shift & mask);
    }
}

// One colour channel under a bit mask, widened to eight bits.
int channel(uint32_t pixel, uint32_t mask)
{
    // An empty mask must leave here, because countr_zero would give 32 and a shift by that much is
    // undefined.
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const uint32_t value = (pixel & mask) >> shift;
    // The cap at 31 keeps the shift defined for a mask of all 32 bits; top is only used below 8
    // bits.
    const uint32_t top = (1u << std::min(bits, 31)) - 1;
    // Wide channels keep their upper eight bits. Narrow ones are scaled so that full stays full:
    // with 5 bits, 31 becomes 255 and 16 becomes 131.
    return bits >= 8 ? int(value >> (bits - 8)) : int(value * 255 / top);
}

void unpackRgbRow(const uchar *src, int bitsPerPixel, int width, const std::array<uint32_t, 3> &masks,
                  QRgb *dst)
{
    for (int x = 0; x < width; ++x) {
        // At 24 bits the masks play no part; the bytes are blue, green, red.
        if (bitsPerPixel == 24) {
            const uchar *p = src + x * 3;
            dst[x] = qRgb(p[2], p[1], p[0]);
            continue;
        }
        const uchar *p = src + x * (bitsPerPixel / 8);
        const uint32_t pixel = bitsPerPixel == 16 ? uint32_t(p[0] | p[1] << 8)
                                                  : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
        dst[x] = qRgb(channel(pixel, masks[0]), channel(pixel, masks[1]), channel(pixel, masks[2]));
    }
}

bool indexedDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8;
}

bool rgbDepth(int bitsPerPixel)
{
    return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

std::array<uint32_t, 3> defaultMasks(int bitsPerPixel)
{
    // Without masks of its own, a 16-bit pixel holds five bits per channel and its top bit is
    // unused.
    if (bitsPerPixel == 16)
        return {0x7c00, 0x03e0, 0x001f};
    return {0xff0000, 0x00ff00, 0x0000ff};
}

// Scan lines in file order, each stride bytes; the first is the bottom row unless topDown.
// Rows the data does not reach stay filled (truncated bitmaps keep what they have).
QImage decodeRows(const ByteView &bits, int width, int height, bool topDown, qsizetype stride,
                  int bitsPerPixel, const std::array<uint32_t, 3> &masks, const QList<QRgb> &palette)
{
    if (stride <= 0)
        return {};
    // Counts only whole rows, so the unpackers stay inside the data as long as stride covers width
    // pixels, which both callers ensure. With 100 bytes and a stride of 12, 8 rows are read.
    const qsizetype rows = std::min<qsizetype>(height, bits.size() / stride);
    if (rows <= 0)
        return {};
    const bool indexed = indexedDepth(bitsPerPixel);
    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage has uninitialised memory, so it is filled before any row is written.
    if (indexed) {
        image.setColorTable(palette);
        image.fill(0);
    } else {
        image.fill(Qt::white);
    }
    for (qsizetype r = 0; r < rows; ++r) {
        const auto *src = reinterpret_cast<const uchar *>(bits.data() + r * stride);
        const int y = topDown ? int(r) : height - 1 - int(r);
        if (indexed)
            unpackIndexedRow(src, bitsPerPixel, width, image.scanLine(y));
        else
            unpackRgbRow(src, bitsPerPixel, width, masks, reinterpret_cast<QRgb *>(image.scanLine(y)));
    }
    return image;
}

// Run-length bitmaps: pairs of (count, index), escapes for end of line, end of bitmap, a jump,
// and literal runs padded to a 16-bit boundary. Rows run bottom-up.
QImage decodeRle(const ByteView &bits, const DibHeader &h, const QList<QRgb> &palette)
{
    const bool four = h.compression == kRle4;
    QImage image(h.width, h.height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    image.setColorTable(palette);
    image.fill(0);
    qint64 x = 0, y = 0;
    // Writes one pixel if it lies inside the image; x moves on either way.
    auto put = [&](int index) {
        if (x < h.width && y < h.height)
            image.scanLine(h.topDown ? int(y) : h.height - 1 - int(y))[x] = uchar(index);
        ++x;
    };
    qsizetype pos = 0;
    const qsizetype n = bits.size();
    // A pair needs two bytes, so a single byte left at the end is ignored.
    while (pos + 1 < n && y < h.height) {
        const int count = bits.u8(pos);
        const int value = bits.u8(pos + 1);
        pos += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of its value: count 3 with value 0x12 gives 1,
            // 2, 1. Pixels past the right edge are dropped.
            for (int i = 0; i < count && x < h.width; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // The jump is relative to the current position and leaves the skipped pixels at index
            // 0.
            x += bits.u8(pos);
            y += bits.u8(pos + 1);
            pos += 2;
        } else {
            const qsizetype length = four ? (value + 1) / 2 : value;
            for (int i = 0; i < value && x < h.width; ++i) {
                const int byte = bits.u8(pos + (four ? i / 2 : i));
                put(four ? (i % 2 ? byte & 15 : byte >> 4) : byte);
            }
            // Skips the whole padded run even if the row filled up early, so that the next pair is
            // read from the right place. Five 4-bit pixels take 3 bytes and advance by 4.
            pos += (length + 1) & ~qsizetype(1);
        }
    }
    return image;
}

}

namespace DibDecoder {

QImage decode(const ByteView &info, const ByteView &bits)
{
    DibHeader h;
    if (!readHeader(info, h))
        return {};
    const QList<QRgb> palette = readPalette(info, h);
    switch (h.compression) {
    case kRle8:
    case kRle4:
        // decodeRle() splits values by compression alone, so the declared depth has to agree with
        // it.
        if (h.bitsPerPixel != (h.compression == kRle8 ? 8 : 4))
            return {};
        return decodeRle(bits, h, palette);
    case kJpeg:
    case kPng:
        // The bits are a complete encoded image. The header must still have passed its size check,
        // but its dimensions are not compared with the result.
        return decodeEncodedImage(bits.bytes());
    case kRgb:
    case kBitfields:
    case kAlphaBitfields: {
        if (!indexedDepth(h.bitsPerPixel) && !rgbDepth(h.bitsPerPixel))
            return {};
        if (h.compression != kRgb && h.bitsPerPixel != 16 && h.bitsPerPixel != 32)
            return {};
        // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, giving 151 / 32 * 4 =
        // 16 bytes.
        const qsizetype stride = (qsizetype(h.width) * h.bitsPerPixel + 31) / 32 * 4;
        const auto masks = h.compression == kRgb ? defaultMasks(h.bitsPerPixel) : h.masks;
        return decodeRows(bits, h.width, h.height, h.topDown, stride, h.bitsPerPixel, masks, palette);
    }
    default:
        return {};
    }
}

QImage decodePacked(const ByteView &packed)
{
    DibHeader h;
    if (!readHeader(packed, h))
        return {};
    // The header is parsed again in decode(); the first pass only serves to find bitsOffset. An
    // offset outside the block gives empty bits.
    return decode(packed, packed.mid(h.bitsOffset));
}

QImage decodeDeviceBitmap(const ByteView &bits, int width, int height, int widthBytes,
                          int bitsPerPixel, int planes)
{
    if (!sizeAllowed(width, height) || planes < 1 || planes > 8)
        return {};
    if (planes > 1 && bitsPerPixel != 1)
        return {};
    const int depth = planes > 1 ? planes : bitsPerPixel;
    if (!indexedDepth(bitsPerPixel) && !rgbDepth(bitsPerPixel))
        return {};
    // Without a given row length, rows are taken as padded to two bytes: 17 pixels at 1 bit give
    // 32 / 16 * 2 = 4.
    if (widthBytes <= 0)
        widthBytes = int((qint64(width) * bitsPerPixel + 15) / 16 * 2);
    // A row too short for its pixels must be refused, since the unpackers read width pixels
    // without looking at the stride.
    if (qint64(widthBytes) * 8 < qint64(width) * bitsPerPixel)
        return {};
    const QList<QRgb> palette = defaultPalette(depth);
    if (planes == 1)
        return decodeRows(bits, width, height, true, widthBytes, bitsPerPixel,
                          defaultMasks(bitsPerPixel), palette);

    // Planar colour: bit p of a pixel's index lies in plane p's run of the scan line.
    const qsizetype stride = qsizetype(widthBytes) * planes;
    const qsizetype rows = std::min<qsizetype>(height, bits.size() / stride);
    if (rows <= 0)
        return {};
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    image.setColorTable(palette);
    image.fill(0);
    for (qsizetype r = 0; r < rows; ++r) {
        uchar *dst = image.scanLine(int(r));
        for (int x = 0; x < width; ++x) {
            int index = 0;
            // For x = 10 each plane's bit is bit 5 of byte 1 in its run. With widthBytes 4, plane
            // 2 is read from byte 9 of the scan line and adds 4 to the index.
            for (int p = 0; p < planes; ++p)
                index |= (bits.u8(r * stride + qsizetype(p) * widthBytes + x / 8) >> (7 - x % 8) & 1) << p;
            dst[x] = uchar(index);
        }
    }
    return image;
}

}
