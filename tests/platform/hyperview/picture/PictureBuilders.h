#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include <cstdint>
#include <initializer_list>

// Little-endian byte assembly for hand-made bitmaps and metafiles.
struct Bytes
{
    QByteArray data;
    Bytes &u8(int v) { data.append(char(v)); return *this; }
    Bytes &u16(int v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Bytes &u32(uint32_t v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
    Bytes &raw(const QByteArray &bytes) { data.append(bytes); return *this; }
};

// A packed DIB (info header, colour table, bits); rows are given top row first.
QByteArray makeDib(int bitsPerPixel, int width, const QList<QList<uint32_t>> &rows, bool topDown,
                   const QList<QRgb> &palette = {}, uint32_t compression = 0,
                   const QList<uint32_t> &masks = {});
// A DIB header for already encoded bits (run-length bitmaps).
QByteArray makeDibWithBits(int bitsPerPixel, int width, int height, uint32_t compression,
                           const QList<QRgb> &palette, const QByteArray &bits);

// A standard metafile: records of 16-bit parameters, closed by the end record.
class WmfBuilder
{
public:
    WmfBuilder &record(int function, std::initializer_list<int> words);
    WmfBuilder &record(int function, const QByteArray &parameters);
    QByteArray finish(bool placeable = false, int left = 0, int top = 0, int right = 0,
                      int bottom = 0, int unitsPerInch = 1440) const;

private:
    QByteArray m_records;
};

QByteArray wmfColor(QRgb rgb); // a COLORREF as two words
