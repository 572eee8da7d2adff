/*
 * Feeds decodePicture bitmaps, metafiles, PNG and JPEG data that is cut short, garbled or full of
 * impossible sizes, counts and offsets, and checks how each input ends. The helpers build one good
 * metafile around a small bitmap; the test damages copies of it at fixed byte offsets and
 * assembles the other inputs by hand. A table pairs each input with its outcome: a null image, or
 * an image of the full requested size in spite of the damage.
 */
#include "PictureBuilders.h"

#include "platform/hyperview/picture/PictureDecoder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStretchDib = 0x0F43, kRectangle = 0x041B, kPolygon = 0x0324, kSaveDC = 0x001E,
              kSetWindowExt = 0x020C, kTextOut = 0x0521;

// The first record starts at byte 18, after the standard header, and takes 10 bytes, so the bitmap
// record starts at byte 28. The cuts and patches in the test rely on these offsets, so adding or
// reordering records here means changing them too.
QByteArray wrappedDib(const QByteArray &dib)
{
    WmfBuilder wmf;
    wmf.record(kSetWindowExt, {20, 20});
    wmf.record(kStretchDib, Bytes().u32(0x00CC0020).u16(0).u16(2).u16(2).u16(0).u16(0)
                                .u16(20).u16(20).u16(0).u16(0).raw(dib).data);
    return wmf.finish();
}

// A record's size fills its first four bytes and counts 16-bit words. The array is taken by value,
// so the caller's copy stays whole.
QByteArray withRecordSize(QByteArray wmf, qsizetype recordAt, uint32_t words)
{
    const QByteArray size = Bytes().u32(words).data;
    wmf.replace(recordAt, 4, size);
    return wmf;
}

QByteArray pngHeaderOnly(uint32_t width, uint32_t height)
{
    // Signature and an IHDR chunk with a correct checksum, no image data.
    QByteArray ihdr = QByteArray("IHDR") + Bytes().u8(width >> 24).u8(width >> 16 & 0xFF).u8(width >> 8 & 0xFF)
        .u8(width & 0xFF).u8(height >> 24).u8(height >> 16 & 0xFF).u8(height >> 8 & 0xFF).u8(height & 0xFF)
        .u8(8).u8(2).u8(0).u8(0).u8(0).data;
    // The CRC-32 of a PNG chunk covers its type and data but not the length in front. It has to
    // match, or a decoder could reject the chunk for its checksum before it considers the size.
    uint32_t crc = 0xFFFFFFFF;
    for (char c : ihdr) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    return QByteArray::fromHex("89504e470d0a1a0a0000000d") + ihdr
        + Bytes().u8(crc >> 24).u8(crc >> 16 & 0xFF).u8(crc >> 8 & 0xFF).u8(crc & 0xFF).data;
}

struct DamagedCase
{
    const char *name;
    PictKind kind;
    QByteArray data;
    bool expectNull;
};

}

TEST(DamagedPictures, NeverCrashHangOrAllocateBeyondTheLimits)
{
    const QByteArray dib = makeDib(24, 2, {{0xff0000, 0x00ff00}, {0x0000ff, 0xffffff}}, false);
    const QByteArray good = wrappedDib(dib);
    QByteArray hugeDib = dib;
    // Bytes 4 to 11 of the info header hold width and height. At 24 bits per pixel this claims 30
    // GB, and the count of 10^10 pixels does not fit in 32 bits.
    hugeDib.replace(4, 8, Bytes().u32(100000).u32(100000).data);
    QByteArray hugeRle = makeDibWithBits(8, 4096, 4096, 1, {}, QByteArray::fromHex("00000000"));
    hugeRle.replace(4, 8, Bytes().u32(60000).u32(60000).data);
    QByteArray manyColours = dib;
    // Bytes 32 to 35 hold the number of colours; at four bytes each, the claimed table size
    // overflows 32 bits.
    manyColours.replace(32, 4, Bytes().u32(0x7FFFFFFF).data);

    WmfBuilder polygon;
    polygon.record(kSetWindowExt, {10, 10}).record(kPolygon, {0x7FFF, 1, 1, 5, 5, 1, 5});
    WmfBuilder nesting;
    nesting.record(kSetWindowExt, {10, 10});
    for (int i = 0; i < 5000; ++i)
        nesting.record(kSaveDC, {});
    nesting.record(kRectangle, {8, 8, 2, 2});
    WmfBuilder longText;
    longText.record(kSetWindowExt, {10, 10}).record(kTextOut, {0x7FFF, 0x4141});

    Bytes emf;
    emf.u32(1).u32(88).u32(0).u32(0).u32(9).u32(9).u32(0).u32(0).u32(100).u32(100).u32(0x464D4520)
        .u32(0x10000).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(10).u32(10).u32(1).u32(1);
    const QByteArray emfHeader = emf.data;
    const QByteArray emfZeroRecord = emfHeader + Bytes().u32(43).u32(0).data;
    // The bitmap header is said to start at byte 80, exactly where this 80-byte record ends.
    // Adding that offset to the claimed length 0x7FFFFFF0 gives 0x80000040, which is negative as a
    // signed 32-bit number.
    const QByteArray emfHugeBitmap = emfHeader + Bytes().u32(81).u32(80).u32(0).u32(0).u32(0).u32(0)
        .u32(0).u32(0).u32(0).u32(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF)
        .u32(80).u32(0x7FFFFFF0).u32(0x7FFFFFF0).u32(0x7FFFFFF0).u32(0).u32(0x00CC0020)
        .u32(0xFFFFFFF).u32(0xFFFFFFF).data;

    const DamagedCase cases[] = {
        {"empty metafile", PictKind::Wmf, {}, true},
        {"metafile header only", PictKind::Wmf, good.left(18), true},
        {"metafile cut inside the bitmap", PictKind::Wmf, good.left(good.size() - 10), false},
        {"metafile cut inside a record header", PictKind::Wmf, good.left(18 + 10 + 3), true},
        {"record of size zero", PictKind::Wmf, withRecordSize(good, 18, 0), true},
        {"record larger than the data", PictKind::Wmf, withRecordSize(good, 28, 0x7FFFFFFF), false},
        {"bitmap of 100000 x 100000", PictKind::Wmf, wrappedDib(hugeDib), true},
        {"run-length bitmap of 60000 x 60000", PictKind::Dib, hugeRle, true},
        {"colour table of 2^31 entries", PictKind::Dib, manyColours, true},
        {"polygon claiming 32767 points", PictKind::Wmf, polygon.finish(), false},
        {"thousands of nested saves", PictKind::Wmf, nesting.finish(), false},
        {"text claiming 32767 characters", PictKind::Wmf, longText.finish(), false},
        {"bitmap with no bits", PictKind::Dib, dib.left(40), true},
        {"PNG declaring 100000 x 100000", PictKind::Png, pngHeaderOnly(100000, 100000), true},
        {"JPEG of garbage", PictKind::Jpeg, QByteArray(64, '\xff'), true},
        {"enhanced metafile record of size zero", PictKind::Emf, emfZeroRecord, true},
        {"enhanced metafile bitmap with absurd offsets", PictKind::Emf, emfHugeBitmap, true},
        {"enhanced metafile header cut", PictKind::Emf, emfHeader.left(60), true},
        {"unknown kind", PictKind::Unknown, good, true},
    };
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        PictInfo info;
        info.kind = c.kind;
        // 300 twips at 15 per pixel give the 20 x 20 image expected of the cases that survive.
        info.picwgoal = info.pichgoal = 300;
        const QImage image = decodePicture(info, c.data);
        if (c.expectNull)
            EXPECT_TRUE(image.isNull());
        else
            EXPECT_EQ(image.size(), QSize(20, 20));
    }
}
