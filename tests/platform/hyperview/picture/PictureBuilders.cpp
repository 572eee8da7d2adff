/*
 * Assembles bitmaps and metafiles byte by byte for the picture tests, from pixel values or record
 * parameters. Bitmaps are a header, optional masks, a palette and the pixel rows; metafile records
 * pile up in the builder until finish() puts a header before them and an end record behind.
 */
#include "PictureBuilders.h"

namespace {

// Palette entries are stored blue first, the opposite of the order in wmfColor.
void appendPalette(Bytes &b, const QList<QRgb> &palette)
{
    for (QRgb c : palette)
        b.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c)).u8(0);
}

void appendHeader(Bytes &b, int width, int height, int bitsPerPixel, uint32_t compression,
                  int colours, int imageSize)
{
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(bitsPerPixel).u32(compression)
        .u32(uint32_t(imageSize)).u32(2835).u32(2835).u32(uint32_t(colours)).u32(0);
}

}

QByteArray makeDib(int bitsPerPixel, int width, const QList<QList<uint32_t>> &rows, bool topDown,
                   const QList<QRgb> &palette, uint32_t compression, const QList<uint32_t> &masks)
{
    const int height = int(rows.size());
    // Rows are padded to whole groups of 4 bytes: two pixels of 24 bits are 48 bits, which gives 8
    // bytes.
    const int stride = (width * bitsPerPixel + 31) / 32 * 4;
    QByteArray bits;
    for (int r = 0; r < height; ++r) {
        // A negative height in the header marks rows stored top first; otherwise the bottom row
        // comes first. Each row needs at least width values.
        const QList<uint32_t> &row = rows[topDown ? r : height - 1 - r];
        QByteArray line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const uint32_t v = row[x];
            if (bitsPerPixel < 8) {
                const int bit = x * bitsPerPixel;
                // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 is shifted by 4
                // and pixel 1 by 0. A value wider than its depth would spill into its neighbour.
                line[bit / 8] = char(uchar(line[bit / 8]) | v << (8 - bitsPerPixel - bit % 8));
            } else {
                for (int i = 0; i < bitsPerPixel / 8; ++i)
                    line[x * bitsPerPixel / 8 + i] = char(v >> (8 * i));
            }
        }
        bits.append(line);
    }
    Bytes b;
    appendHeader(b, width, topDown ? -height : height, bitsPerPixel, compression, int(palette.size()),
                 int(bits.size()));
    for (uint32_t m : masks)
        b.u32(m);
    appendPalette(b, palette);
    return b.raw(bits).data;
}

QByteArray makeDibWithBits(int bitsPerPixel, int width, int height, uint32_t compression,
                           const QList<QRgb> &palette, const QByteArray &bits)
{
    Bytes b;
    appendHeader(b, width, height, bitsPerPixel, compression, int(palette.size()), int(bits.size()));
    appendPalette(b, palette);
    return b.raw(bits).data;
}

WmfBuilder &WmfBuilder::record(int function, std::initializer_list<int> words)
{
    Bytes p;
    // Negative values become two's complement, so -100 is written as 0xFF9C.
    for (int w : words)
        p.u16(w & 0xFFFF);
    return record(function, p.data);
}

WmfBuilder &WmfBuilder::record(int function, const QByteArray &parameters)
{
    QByteArray padded = parameters;
    if (padded.size() % 2)
        padded.append('\0');
    Bytes b;
    // The size counts words and includes the three of the record's own header: two parameters give
    // 5. Odd parameter data is padded above, so the halving loses nothing.
    b.u32(uint32_t(3 + padded.size() / 2)).u16(function).raw(padded);
    m_records.append(b.data);
    return *this;
}

QByteArray WmfBuilder::finish(bool placeable, int left, int top, int right, int bottom,
                              int unitsPerInch) const
{
    Bytes b;
    if (placeable) {
        b.u32(0x9AC6CDD7).u16(0).u16(left).u16(top).u16(right).u16(bottom).u16(unitsPerInch).u32(0);
        b.u16(0);
    }
    const QByteArray end = QByteArray::fromHex("030000000000");
    // The file size is in words too and leaves out the optional placeable header written before
    // it.
    b.u16(1).u16(9).u16(0x300).u32(uint32_t((18 + m_records.size() + end.size()) / 2)).u16(8).u32(0).u16(0);
    return b.raw(m_records).raw(end).data;
}

QByteArray wmfColor(QRgb rgb)
{
    return Bytes().u8(qRed(rgb)).u8(qGreen(rgb)).u8(qBlue(rgb)).u8(0).data;
}
