/*
 * Plays small hand-made metafiles through decodePicture and checks single pixels of the result, to
 * show that window mapping, object slots, saved state, text and bitmaps work as the format
 * demands. Each test assembles its records in drawing order, renders them at a chosen size and
 * probes points inside and outside the expected shapes. The order of records matters: objects are
 * numbered by creation, and a shape uses whatever is selected when it is drawn. The last test does
 * the same with an enhanced metafile, whose frame and reference device set the scale.
 */
#include "PictureBuilders.h"

#include "platform/hyperview/picture/PictureDecoder.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// The names starting with kEmf are record types of enhanced metafiles; the others are function
// numbers of standard metafiles. The two sets belong to different formats and must not be mixed in
// one picture.
enum : int {
    kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kStretchDib = 0x0F43, kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC, kCreateFont = 0x02FB, kSelectObject = 0x012D, kDeleteObject = 0x01F0,
    kRectangle = 0x041B, kEllipse = 0x0418, kMoveTo = 0x0214, kLineTo = 0x0213, kTextOut = 0x0521,
    kSetBkMode = 0x0102, kSaveDC = 0x001E, kRestoreDC = 0x0127, kSetMapMode = 0x0103,
    kEmfHeader = 1, kEmfRectangle = 43, kEmfCreateBrush = 39, kEmfSelectObject = 37, kEmfEof = 14,
};

// The goal size is in twips, 15 to a pixel, so a width of 100 asks for 1500 twips and yields 100
// pixels. Mapping mode 8 is the anisotropic one, in which the window stretches freely to fill the
// picture.
QImage render(PictKind kind, const QByteArray &data, int width, int height, int mapMode = 8)
{
    PictInfo info;
    info.kind = kind;
    info.picwgoal = width * 15;
    info.pichgoal = height * 15;
    info.mapMode = mapMode;
    return decodePicture(info, data);
}

// The width is stored as a point, so a zero word for its unused y part follows it. Style 5 draws
// no line.
QByteArray pen(int style, int width, QRgb color)
{
    return Bytes().u16(style).u16(width).u16(0).raw(wmfColor(color)).data;
}

QByteArray brush(int style, QRgb color)
{
    return Bytes().u16(style).raw(wmfColor(color)).u16(0).data;
}

// QRect's bottom() and right() are the last row and column inside the area, hence <= in both
// loops. The area must lie within the image.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

}

TEST(WmfPlayer, WrappedBitmapIsDrawnExactly)
{
    // A 2 x 2 bitmap stretched over a 20 x 20 window: each pixel becomes a 10 x 10 block.
    const QByteArray dib = makeDib(8, 2, {{0, 1}, {2, 3}}, false, {kRed, kGreen, kBlue, kWhite});
    for (bool placeable : {false, true}) {
        SCOPED_TRACE(placeable ? "placeable" : "plain");
        WmfBuilder wmf;
        wmf.record(kSetWindowOrg, {0, 0}).record(kSetWindowExt, {20, 20});
        wmf.record(kStretchDib, Bytes().u32(0x00CC0020).u16(0)
                                    .u16(2).u16(2).u16(0).u16(0)     // source h, w, y, x
                                    .u16(20).u16(20).u16(0).u16(0)   // destination h, w, y, x
                                    .raw(dib).data);
        const QImage image = render(PictKind::Wmf, wmf.finish(placeable, 0, 0, 20, 20), 20, 20);
        ASSERT_EQ(image.size(), QSize(20, 20));
        // The probes sit on both sides of the block borders at 9 and 10, so smoothing between the
        // source pixels would fail them.
        const std::pair<QPoint, QRgb> probes[] = {
            {{0, 0}, kRed}, {{9, 9}, kRed}, {{10, 0}, kGreen}, {{19, 9}, kGreen},
            {{0, 10}, kBlue}, {{9, 19}, kBlue}, {{10, 10}, kWhite}, {{19, 19}, kWhite}};
        for (const auto &[at, colour] : probes)
            EXPECT_EQ(image.pixel(at), colour) << at.x() << "," << at.y();
    }
}

TEST(WmfPlayer, ShapesLandWhereTheWindowMapsThem)
{
    // The same drawing under three windows that all map it onto the same 100 x 100 pixels.
    struct Mapping { const char *name; int orgX, orgY, extX, extY, scale, shift; };
    // A pixel is (value - origin) / extent * 100. For a logical y of 40 the second window gets
    // 1400, and (1400 - 1000) / 1000 * 100 is 40 again. The third gets 60, and (60 - 100) / -100 *
    // 100 is 40 as well.
    const Mapping mappings[] = {
        {"identity", 0, 0, 100, 100, 1, 0},
        {"shifted and scaled", 1000, 1000, 1000, 1000, 10, 1000},
        {"y axis up", 0, 100, 100, -100, 1, 0},
    };
    for (const Mapping &m : mappings) {
        SCOPED_TRACE(m.name);
        const bool up = m.extY < 0;
        auto x = [&](int v) { return v * m.scale + m.shift; };
        auto y = [&](int v) { return (up ? 100 - v : v) * m.scale + m.shift; };
        WmfBuilder wmf;
        // Parameters of standard metafile records run backwards, y before x, and rectangles as
        // bottom, right, top, left.
        wmf.record(kSetWindowOrg, {m.orgY, m.orgX}).record(kSetWindowExt, {m.extY, m.extX});
        // A new object takes the lowest free slot. The green pen therefore has to land in slot 0
        // once the first pen is deleted; if slots were not reused, selecting 0 would not pick it
        // and the line would be missing. Its width grows with the scale, so it stays 3 pixels in
        // each mapping.
        wmf.record(kCreatePen, pen(5, 0, 0))                // slot 0: no outline
            .record(kCreateBrush, brush(0, kRed))           // slot 1
            .record(kCreateBrush, brush(0, kBlue))          // slot 2
            .record(kSelectObject, {0}).record(kSelectObject, {1})
            .record(kRectangle, {y(40), x(40), y(10), x(10)})
            .record(kSelectObject, {2})
            .record(kEllipse, {y(90), x(90), y(50), x(50)})
            .record(kDeleteObject, {0})
            .record(kCreatePen, pen(0, 3 * m.scale, kGreen)) // takes the freed slot 0
            .record(kSelectObject, {0})
            .record(kMoveTo, {y(95), x(0)}).record(kLineTo, {y(95), x(100)});
        const QImage image = render(PictKind::Wmf, wmf.finish(), 100, 100);
        ASSERT_EQ(image.size(), QSize(100, 100));
        // The point 52, 52 lies in the corner of the ellipse's bounding box but outside the curve,
        // so it tells an ellipse from a rectangle.
        const std::pair<QPoint, QRgb> probes[] = {
            {{25, 25}, kRed}, {{12, 38}, kRed}, {{70, 70}, kBlue}, {{70, 52}, kBlue},
            {{52, 52}, kWhite}, {{5, 5}, kWhite}, {{45, 25}, kWhite}, {{50, 95}, kGreen}};
        for (const auto &[at, colour] : probes)
            EXPECT_EQ(image.pixel(at), colour) << at.x() << "," << at.y();
    }
}

TEST(WmfPlayer, SaveAndRestoreBringBackTheMapping)
{
    WmfBuilder wmf;
    // 0xFFFF is -1, the most recent save. If the window stayed at 10 x 10, the rectangle would
    // land at 500 to 600 pixels, outside the image, and 55, 55 would stay white.
    wmf.record(kSetWindowOrg, {0, 0}).record(kSetWindowExt, {100, 100})
        .record(kCreatePen, pen(5, 0, 0)).record(kCreateBrush, brush(0, kRed))
        .record(kSelectObject, {0}).record(kSelectObject, {1})
        .record(kSaveDC, {}).record(kSetWindowExt, {10, 10})
        .record(kRestoreDC, {0xFFFF})
        .record(kRectangle, {60, 60, 50, 50});
    const QImage image = render(PictKind::Wmf, wmf.finish(), 100, 100);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(55, 55), kRed);
    EXPECT_EQ(image.pixel(70, 70), kWhite);
}

TEST(WmfPlayer, TextDarkensItsArea)
{
    // The negative height asks for characters 24 units high, not counting the extra space of the
    // line. The face name is a fixed field of 32 bytes, filled up with zeros.
    QByteArray font = Bytes().u16(-24 & 0xFFFF).u16(0).u16(0).u16(0).u16(700).u8(0).u8(0).u8(0).u8(0)
                          .u8(0).u8(0).u8(0).u8(0).raw("Arial").data;
    font.append(QByteArray(32 - 5, '\0'));
    WmfBuilder wmf;
    wmf.record(kSetWindowOrg, {0, 0}).record(kSetWindowExt, {60, 200})
        .record(kSetBkMode, {1})
        .record(kCreateFont, font).record(kSelectObject, {0})
        .record(kTextOut, Bytes().u16(6).raw("HHHHHH").u16(10).u16(10).data);
    const QImage image = render(PictKind::Wmf, wmf.finish(), 200, 60);
    ASSERT_EQ(image.size(), QSize(200, 60));
    // The bounds are loose because the glyphs depend on the fonts installed: some dark pixels
    // where the text belongs, none below it or far to its right.
    EXPECT_GT(darkPixels(image, QRect(10, 10, 120, 30)), 100);
    EXPECT_EQ(darkPixels(image, QRect(0, 45, 200, 15)), 0);
    EXPECT_EQ(darkPixels(image, QRect(160, 0, 40, 60)), 0);
}

TEST(WmfPlayer, FixedMappingModeUsesThePictureSize)
{
    // Hundredths of a millimetre with the y axis up: a square 1 cm from the top-left corner.
    WmfBuilder wmf;
    // Mode 3 fixes the unit at 0.01 mm with y pointing up, so no window records are needed and
    // positions below the top edge are negative. The square spans 1 cm to 2 cm both ways; the
    // probes at 0.5, 1.5 and 2.5 cm fall at pixels 18, 56 and 94.
    wmf.record(kSetMapMode, {3})
        .record(kCreateBrush, brush(0, kBlue)).record(kSelectObject, {0})
        .record(kRectangle, {-2000 & 0xFFFF, 2000, -1000 & 0xFFFF, 1000});
    PictInfo info;
    info.kind = PictKind::Wmf;
    info.mapMode = 3;
    info.picw = 4000;
    info.pich = 4000;
    const QImage image = decodePicture(info, wmf.finish());
    ASSERT_EQ(image.size(), displaySize(info));
    const double pxPerCm = 96 / 2.54;
    EXPECT_EQ(image.pixel(int(1.5 * pxPerCm), int(1.5 * pxPerCm)), kBlue);
    EXPECT_EQ(image.pixel(int(0.5 * pxPerCm), int(0.5 * pxPerCm)), kWhite);
    EXPECT_EQ(image.pixel(int(2.5 * pxPerCm), int(2.5 * pxPerCm)), kWhite);
}

TEST(EmfPlayer, FrameMapsOntoTheImage)
{
    // Reference device 1000 x 1000 pixels on 100 x 100 mm; frame 0..50 mm, so logical 0..500.
    Bytes header;
    header.u32(kEmfHeader).u32(88).u32(0).u32(0).u32(499).u32(499)
        .u32(0).u32(0).u32(5000).u32(5000).u32(0x464D4520).u32(0x10000).u32(0).u32(0)
        .u16(2).u16(0).u32(0).u32(0).u32(0).u32(1000).u32(1000).u32(100).u32(100);
    Bytes records;
    // Sizes here are in bytes, and coordinates run left, top, right, bottom, the reverse of
    // standard metafiles. Handles are given explicitly and start at 1. With 500 units on 100
    // pixels, the rectangle from 250, 0 to 500, 250 covers the top right quarter.
    records.u32(kEmfCreateBrush).u32(24).u32(1).u32(0).raw(wmfColor(kGreen)).u32(0)
        .u32(kEmfSelectObject).u32(12).u32(1)
        .u32(kEmfRectangle).u32(24).u32(250).u32(0).u32(500).u32(250)
        .u32(kEmfEof).u32(20).u32(0).u32(0).u32(20);
    const QImage image = render(PictKind::Emf, header.data + records.data, 100, 100);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixel(75, 25), kGreen);
    EXPECT_EQ(image.pixel(25, 25), kWhite);
    EXPECT_EQ(image.pixel(75, 75), kWhite);
}
