/*
 * Checks how decodePicture turns device-independent bitmaps and raw device bitmaps into images,
 * and how displaySize works out the size to show. Small bitmaps are built in memory with a
 * different colour in most corners, so that a swapped row order, channel or palette entry shows up
 * as a wrong pixel. The size tests need no picture data at all, just the declared measures.
 */
#include "PictureBuilders.h"

#include "platform/hyperview/picture/PictureDecoder.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;
const QList<QRgb> kFour = {kRed, kGreen, kBlue, kWhite};

// The declared size has to equal the bitmap's own size, since the tests compare single pixels and
// scaling would move or blend them.
QImage decodeDib(const QByteArray &dib, int width = 2, int height = 2)
{
    PictInfo info;
    info.kind = PictKind::Dib;
    info.picw = width;
    info.pich = height;
    return decodePicture(info, dib);
}

// Top-left, top-right, bottom-left, bottom-right.
std::array<QRgb, 4> corners(const QImage &image)
{
    const int r = image.width() - 1, b = image.height() - 1;
    return {image.pixel(0, 0), image.pixel(r, 0), image.pixel(0, b), image.pixel(r, b)};
}

// Rows are listed top row first whatever order makeDib stores them in, so one expected result
// serves both orders. The order of expected is that of corners().
struct DibCase
{
    const char *name;
    int bitsPerPixel;
    QList<QList<uint32_t>> rows;
    QList<QRgb> palette;
    // Written to the header as it stands: 0 means plain pixels, 3 means that the channel masks
    // follow the header.
    uint32_t compression = 0;
    QList<uint32_t> masks = {};
    std::array<QRgb, 4> expected = {kRed, kGreen, kBlue, kWhite};
};

}

TEST(DibDecoder, EveryDepthBothRowOrders)
{
    // Most cases encode red, green, blue and white in that order. In the 555 case 0x7fff must come
    // out as full white, so a 5-bit 31 has to widen to 255, not to 248. The 32-bit values leave
    // their top byte at zero, yet the expected pixels are opaque. The last case puts red in the
    // low byte, which a decoder that ignores the masks would show as blue.
    const DibCase cases[] = {
        {"1 bit", 1, {{0, 1}, {1, 0}}, {kRed, kBlue}, 0, {}, {kRed, kBlue, kBlue, kRed}},
        {"4 bit", 4, {{0, 1}, {2, 3}}, kFour},
        {"8 bit", 8, {{0, 1}, {2, 3}}, kFour},
        {"16 bit 555", 16, {{0x7c00, 0x03e0}, {0x001f, 0x7fff}}, {}},
        {"16 bit 565 masks", 16, {{0xf800, 0x07e0}, {0x001f, 0xffff}}, {}, 3, {0xf800, 0x07e0, 0x001f}},
        {"24 bit", 24, {{0xff0000, 0x00ff00}, {0x0000ff, 0xffffff}}, {}},
        {"32 bit", 32, {{0xff0000, 0x00ff00}, {0x0000ff, 0xffffff}}, {}},
        {"32 bit swapped masks", 32, {{0x0000ff, 0x00ff00}, {0xff0000, 0xffffff}}, {}, 3,
         {0x0000ff, 0x00ff00, 0xff0000}},
    };
    for (const DibCase &c : cases) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (topDown ? " top-down" : " bottom-up"));
            const QImage image = decodeDib(makeDib(c.bitsPerPixel, 2, c.rows, topDown, c.palette,
                                                   c.compression, c.masks));
            // Stops here on a null or wrongly sized image, because corners() would otherwise read
            // pixels outside it.
            ASSERT_EQ(image.size(), QSize(2, 2));
            EXPECT_EQ(corners(image), c.expected);
        }
    }
}

TEST(DibDecoder, RunLengthBitmapsWithLiteralRunsAndJumps)
{
    // 4 x 2, bottom row first. Bottom: run of two 1s, then a literal run (0, 2, padded).
    // Top: a jump of two pixels to the right, then a run of two 3s; the jumped-over pixels keep 0.
    const QByteArray rle8 = QByteArray::fromHex("0201" "000300020000" "0000"
                                                "00020200" "0203" "0001");
    // The literal run has a count of 3, the smallest possible, since 0, 1 and 2 after a zero byte
    // are the codes for end of line, end of bitmap and jump. It starts at column 2, so its third
    // index falls beyond the 4-pixel row.
    const QImage eight = decodeDib(makeDibWithBits(8, 4, 2, 1, kFour, rle8), 4, 2);
    ASSERT_EQ(eight.size(), QSize(4, 2));
    EXPECT_EQ(eight.pixel(0, 1), kGreen);
    EXPECT_EQ(eight.pixel(1, 1), kGreen);
    EXPECT_EQ(eight.pixel(2, 1), kRed);
    EXPECT_EQ(eight.pixel(3, 1), kBlue);
    EXPECT_EQ(eight.pixel(0, 0), kRed);
    EXPECT_EQ(eight.pixel(2, 0), kWhite);
    EXPECT_EQ(eight.pixel(3, 0), kWhite);

    // RLE4 runs alternate the two nibbles; a literal run of three nibbles takes two bytes + pad.
    const QByteArray rle4 = QByteArray::fromHex("0412" "0000" "0003" "3210" "0001");
    // The bytes 04 12 give the indices 1, 2, 1, 2. In the literal run the bytes 32 10 give 3, 2,
    // 1, and the last nibble is filler.
    const QImage four = decodeDib(makeDibWithBits(4, 4, 2, 2, kFour, rle4), 4, 2);
    ASSERT_EQ(four.size(), QSize(4, 2));
    EXPECT_EQ(four.pixel(0, 1), kGreen);
    EXPECT_EQ(four.pixel(1, 1), kBlue);
    EXPECT_EQ(four.pixel(2, 1), kGreen);
    EXPECT_EQ(four.pixel(3, 1), kBlue);
    EXPECT_EQ(four.pixel(0, 0), kWhite);
    EXPECT_EQ(four.pixel(1, 0), kBlue);
    EXPECT_EQ(four.pixel(2, 0), kGreen);
}

TEST(DibDecoder, DeviceBitmapIsTopDownMonochrome)
{
    // 3 x 2 pixels, rows padded to 2 bytes: top row 1,0,1 (white, black, white), bottom all black.
    PictInfo info;
    info.kind = PictKind::WBitmap;
    info.picw = 3;
    info.pich = 2;
    // Bytes from one row to the next. The first byte, a0, is 10100000 in binary, so the leftmost
    // pixel is the highest bit.
    info.wbmwidthbytes = 2;
    const QImage image = decodePicture(info, QByteArray::fromHex("a0000000"));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(1, 0), 0xff000000);
    EXPECT_EQ(image.pixel(2, 0), kWhite);
    EXPECT_EQ(image.pixel(0, 1), 0xff000000);
}

TEST(DibDecoder, DisplaySizeFollowsGoalScaleAndLimits)
{
    struct SizeCase { const char *name; PictInfo info; QSize expected; };
    auto info = [](PictKind kind, int picw, int pich, int goalw, int goalh, int sx = 100, int sy = 100) {
        PictInfo i;
        i.kind = kind;
        i.picw = picw;
        i.pich = pich;
        i.picwgoal = goalw;
        i.pichgoal = goalh;
        i.picscalex = sx;
        i.picscaley = sy;
        return i;
    };
    // A goal in twips is divided by 15 and then scaled in percent: 1500 at 50 % gives 50 pixels.
    // Metafile sizes without a goal are hundredths of a millimetre, so 2540 is one inch, or 96
    // pixels. The absurd goal would be 100000000 x 50000000 pixels and shrinks to 4096 on its
    // longer side. QSize() is -1 x -1, so a result of 0 x 0 would fail the cases that expect no
    // size.
    const SizeCase cases[] = {
        {"goal in twips", info(PictKind::Png, 10, 10, 1500, 750), QSize(100, 50)},
        {"goal scaled", info(PictKind::Png, 10, 10, 1500, 1500, 50, 200), QSize(50, 200)},
        {"bitmap pixels", info(PictKind::Dib, 40, 30, 0, 0), QSize(40, 30)},
        {"metafile hundredths of a mm", info(PictKind::Wmf, 2540, 5080, 0, 0), QSize(96, 192)},
        {"nothing declared", info(PictKind::Png, 0, 0, 0, 0), QSize()},
        {"negative goal", info(PictKind::Png, 0, 0, -300, 300), QSize()},
        {"absurd goal shrinks, aspect kept", info(PictKind::Png, 0, 0, 1500000000, 750000000), QSize(4096, 2048)},
        {"zero scale reads as 100", info(PictKind::Png, 0, 0, 150, 150, 0, 0), QSize(10, 10)},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displaySize(c.info), c.expected);
    }
}
