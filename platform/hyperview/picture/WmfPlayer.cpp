/*
 * Plays a Windows metafile onto a white image. render checks the header, walks the records once to
 * find the window they set, and from that, the header and the caller's sizes chooses a logical
 * frame and an image size. A second walk hands each record to Player, which reads its parameters,
 * keeps created objects in a slot table and calls GdiCanvas to draw. The frame must be known
 * before the canvas exists, hence the two walks.
 */
#include "platform/hyperview/picture/WmfPlayer.h"

#include "platform/hyperview/picture/AnsiText.h"
#include "platform/hyperview/picture/ByteView.h"
#include "platform/hyperview/picture/DibDecoder.h"
#include "platform/hyperview/picture/GdiCanvas.h"
#include "platform/hyperview/picture/GdiObjectTable.h"
#include "platform/hyperview/picture/PictureLimits.h"

#include <cmath>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kAnisotropic = 8, kIsotropic = 7, kText = 1;

enum Record : uint16_t {
    kEof = 0x0000, kSaveDC = 0x001E, kRealizePalette = 0x0035, kSetBkColor = 0x0201,
    kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetRop2 = 0x0104, kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D, kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F, kOffsetViewportOrg = 0x0211, kLineTo = 0x0213, kMoveTo = 0x0214,
    kRestoreDC = 0x0127, kSelectClipRegion = 0x012C, kSelectObject = 0x012D, kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0, kCreatePatternBrush = 0x01F9, kCreatePalette = 0x00F7,
    kSelectPalette = 0x0234, kCreatePenIndirect = 0x02FA, kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC, kDibCreatePatternBrush = 0x0142, kPolygon = 0x0324,
    kPolyline = 0x0325, kScaleWindowExt = 0x0410, kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416, kEllipse = 0x0418, kRectangle = 0x041B,
    kSetPixel = 0x041F, kTextOut = 0x0521, kPolyPolygon = 0x0538, kRoundRect = 0x061C,
    kPatBlt = 0x061D, kCreateRegion = 0x06FF, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,
    kBitBlt = 0x0922, kDibBitBlt = 0x0940, kExtTextOut = 0x0A32, kStretchBlt = 0x0B23,
    kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43,
};

// Red sits in the lowest byte, so 0x000000FF is pure red; the top byte is ignored.
QColor colorRef(uint32_t value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

// firstRecord is a byte offset into the data. bounds and unitsPerInch are filled in only when a
// placeable header is present.
struct Layout
{
    qsizetype firstRecord = 0;
    bool placeable = false;
    QRectF bounds;      // placeable header: picture bounds in logical units
    double unitsPerInch = 0;
};

bool readLayout(const ByteView &data, Layout &layout)
{
    // The optional placeable header takes 22 bytes, so the standard header starts at 0 or 22 and
    // the first record at 18 or 40.
    qsizetype header = 0;
    if (data.u32(0) == kPlaceableKey) {
        layout.placeable = true;
        // Unlike the rectangles in most records, this one is stored as left, top, right, bottom.
        const int left = data.i16(6), top = data.i16(8), right = data.i16(10), bottom = data.i16(12);
        layout.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
        layout.unitsPerInch = data.u16(14);
        header = 22;
    }
    const uint16_t type = data.u16(header);
    const uint16_t headerWords = data.u16(header + 2);
    // The header states its own length in 16-bit words, and 9 words are the 18 bytes required
    // here. Anything else is not taken for a metafile.
    if ((type != 1 && type != 2) || headerWords != 9 || !data.has(header, 18))
        return false;
    layout.firstRecord = header + 18;
    return true;
}

// Calls visit(function, parameters) for each record until the end record. A record whose size
// runs past the data is played with what is there and ends the walk; every step moves forward.
template<typename Visit>
void forEachRecord(const ByteView &data, qsizetype first, Visit visit)
{
    qsizetype pos = first;
    while (data.has(pos, 6)) {
        const uint32_t words = data.u32(pos);
        const uint16_t function = data.u16(pos + 4);
        // The size includes the 6-byte record header, so fewer than 3 words cannot be a record,
        // and a size of 0 would keep the walk in place for ever.
        if (function == kEof || words < 3)
            return;
        const qsizetype available = data.size() - pos;
        // The size is a 32-bit count of words, so doubling it needs 64 bits.
        const bool truncated = qint64(words) * 2 > available;
        // A record of 5 words has 10 bytes, 4 of them parameters. The visitor can stop the walk by
        // returning false.
        if (!visit(function, words, data.mid(pos + 6, truncated ? -1 : qsizetype(words) * 2 - 6)))
            return;
        if (truncated)
            return;
        pos += qsizetype(words) * 2;
    }
}

// An empty member means that no such record was found, which differs from a record that sets
// zeros.
struct Scan
{
    std::optional<QPointF> windowOrg;
    std::optional<QSizeF> windowExt;
};

// The window the records set before the first drawing gives the picture's frame.
Scan scanWindow(const ByteView &data, qsizetype first)
{
    Scan scan;
    // The first record of each kind counts and later ones are ignored. The walk ends as soon as
    // both are known.
    forEachRecord(data, first, [&](uint16_t function, uint32_t, const ByteView &p) {
        if (function == kSetWindowOrg && !scan.windowOrg)
            scan.windowOrg = QPointF(p.i16(2), p.i16(0));
        else if (function == kSetWindowExt && !scan.windowExt)
            scan.windowExt = QSizeF(p.i16(2), p.i16(0));
        return !(scan.windowOrg && scan.windowExt);
    });
    return scan;
}

// The fallback of 96 makes one unit one pixel at 96 dpi, so kText can use the same formulas as the
// fixed units.
double unitsPerInch(int mode)
{
    switch (mode) {
    case 2: return 254;
    case 3: return 2540;
    case 4: return 100;
    case 5: return 1000;
    case 6: return 1440;
    default: return 96;
    }
}

// Reads the 10-byte header of a device-dependent bitmap; width, height, bytes per row, planes and
// depth follow a first word that is not used.
QImage decodeBitmap16(const ByteView &p)
{
    const int width = p.i16(2), height = p.i16(4), widthBytes = p.i16(6);
    const int planes = p.u8(8), bitsPerPixel = p.u8(9);
    // Some writers keep the in-memory structure's 4-byte bits pointer before the bits.
    const qint64 expected = qint64(widthBytes) * height * planes;
    // A 16 by 8 bitmap with 2 bytes per row and one plane needs 16 bytes. With 26 bytes in all the
    // bits start at 10; with 30 or more they start at 14.
    const qsizetype offset = p.size() - 10 >= expected + 4 ? 14 : 10;
    return DibDecoder::decodeDeviceBitmap(p.mid(offset), width, height, widthBytes, bitsPerPixel, planes);
}

// Carries what must last from one record to the next: the object table and the charset of the
// selected font. The canvas is held by reference and has to outlive the player.
class Player
{
public:
    Player(GdiCanvas &canvas) : m_canvas(canvas) {}

    void play(uint16_t function, uint32_t words, const ByteView &p);

private:
    // Single points are stored with y before x.
    QPointF point(const ByteView &p, qsizetype at) const { return QPointF(p.i16(at + 2), p.i16(at)); }
    // The four-word rectangle most records carry: bottom, right, top, left.
    QRectF reversedRect(const ByteView &p, qsizetype at) const
    {
        return QRectF(QPointF(p.i16(at + 6), p.i16(at + 4)), QPointF(p.i16(at + 2), p.i16(at)));
    }
    QPolygonF points(const ByteView &p, qsizetype at, qsizetype count) const;
    void text(QPointF at, QByteArrayView bytes, int options, const QRectF &rect, const ByteView &dx);
    void stretch(const ByteView &p, qsizetype destAt, qsizetype srcAt, bool hasSourceSize,
                 const QImage &image, uint32_t rop);

    GdiCanvas &m_canvas;
    GdiObjectTable m_objects;
    // Kept here because the canvas receives text already decoded; the bytes of a text record have
    // no meaning without it.
    int m_charset = 0;
};

QPolygonF Player::points(const ByteView &p, qsizetype at, qsizetype count) const
{
    // A point takes 4 bytes, so the count is cut to what the record holds, and a negative one
    // becomes zero.
    count = std::clamp<qsizetype>(count, 0, (p.size() - at) / 4);
    QPolygonF polygon;
    polygon.reserve(count);
    // Point arrays store x first, the reverse of point().
    for (qsizetype i = 0; i < count; ++i)
        polygon.append(QPointF(p.i16(at + 4 * i), p.i16(at + 4 * i + 2)));
    return polygon;
}

void Player::text(QPointF at, QByteArrayView bytes, int options, const QRectF &rect, const ByteView &dx)
{
    const QString string = decodeAnsiText(bytes, m_charset);
    // Left empty when the spacing is missing or does not match, which makes the canvas use the
    // font's own widths.
    std::vector<double> advances;
    // Spacing is given per byte; it lines up with the characters only for single-byte text.
    if (dx.size() >= bytes.size() * 2 && string.size() == bytes.size()) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            advances.push_back(dx.i16(2 * i));
    }
    m_canvas.text(at, string, options, rect, advances);
}

// Destination and source are each (height, width, y, x) from the given offsets; the source y of a
// device-independent bitmap counts from its bottom row.
void Player::stretch(const ByteView &p, qsizetype destAt, qsizetype srcAt, bool hasSourceSize,
                     const QImage &image, uint32_t rop)
{
    const double dh = p.i16(destAt), dw = p.i16(destAt + 2);
    const QPointF dest = point(p, destAt + 4);
    // Records without a source size copy at the same size, so the destination's extent serves for
    // both.
    double sh = dh, sw = dw;
    qsizetype xyAt = srcAt;
    if (hasSourceSize) {
        sh = p.i16(srcAt);
        sw = p.i16(srcAt + 2);
        xyAt = srcAt + 4;
    }
    const double sy = p.i16(xyAt), sx = p.i16(xyAt + 2);
    // Turns a y counted from the bottom into one counted from the top: in an image 100 high, y 10
    // with height 30 gives 60. When the result would be negative, as with y 50 and height 80, the
    // stored y is used unchanged.
    const double top = image.height() - sy - sh;
    m_canvas.bitmap(QRectF(dest, QSizeF(dw, dh)), image,
                    QRectF(sx, top >= 0 ? top : sy, sw, sh), rop);
}

// Offsets into p count from the end of the 6-byte record header, and many records store the GDI
// arguments last to first. words is the declared size with the header included; kDibBitBlt
// (0x0940) has the high byte 9, so 12 words mean that no bitmap follows.
void Player::play(uint16_t function, uint32_t words, const ByteView &p)
{
    // A bitmap record without its bitmap is as long as its parameter count (the high byte).
    const bool noBitmap = words == uint32_t(function >> 8) + 3;
    switch (function) {
    case kSaveDC: m_canvas.saveDC(); break;
    case kRestoreDC: m_canvas.restoreDC(p.i16(0)); break;
    case kSetMapMode: m_canvas.setMapMode(p.u16(0)); break;
    case kSetWindowOrg: m_canvas.setWindowOrg(point(p, 0)); break;
    case kSetWindowExt: m_canvas.setWindowExt(QSizeF(p.i16(2), p.i16(0))); break;
    case kOffsetWindowOrg: m_canvas.setWindowOrg(m_canvas.windowOrg() + point(p, 0)); break;
    // Numerators and denominators come y first. A width of 1000 with xNum 1 and xDenom 2 becomes
    // 500; a zero denominator leaves both extents alone.
    case kScaleWindowExt: {
        const int yDenom = p.i16(0), yNum = p.i16(2), xDenom = p.i16(4), xNum = p.i16(6);
        if (xDenom && yDenom) {
            const QSizeF ext = m_canvas.windowExt();
            m_canvas.setWindowExt(QSizeF(ext.width() * xNum / xDenom, ext.height() * yNum / yDenom));
        }
        break;
    }
    case kSetViewportOrg:
    case kSetViewportExt:
    case kOffsetViewportOrg:
    case kScaleViewportExt:
        // The viewport is the frame the picture is drawn into, which the document decides.
        break;
    case kSetBkColor: m_canvas.setBkColor(colorRef(p.u32(0))); break;
    case kSetBkMode: m_canvas.setBkMode(p.u16(0)); break;
    case kSetTextColor: m_canvas.setTextColor(colorRef(p.u32(0))); break;
    case kSetTextAlign: m_canvas.setTextAlign(p.u16(0)); break;
    case kSetPolyFillMode: m_canvas.setPolyFillMode(p.u16(0)); break;

    case kCreatePenIndirect:
        // The mask drops the higher style bits, which would otherwise keep the canvas from
        // recognising the style. The width is an x, y pair of which x is used, so the colour
        // starts at 6.
        m_objects.create(GdiPen{p.u16(0) & 0xF, double(p.i16(2)), colorRef(p.u32(6))});
        break;
    case kCreateBrushIndirect:
        m_objects.create(GdiBrush{p.u16(0), colorRef(p.u32(2)), p.u16(6), {}});
        break;
    case kCreateFontIndirect: {
        // The words at 2 and 6 are skipped: the character width and a second angle, neither of
        // which GdiFont holds.
        GdiFont font;
        font.height = p.i16(0);
        font.escapement = p.i16(4);
        font.weight = p.i16(8);
        font.italic = p.u8(10);
        font.underline = p.u8(11);
        font.strikeOut = p.u8(12);
        font.charset = p.u8(13);
        const QByteArrayView face = p.mid(18, 32).bytes();
        // The name ends at its first zero byte, or fills all the bytes present when there is none.
        const qsizetype end = face.indexOf('\0');
        font.face = QString::fromLatin1(end < 0 ? face : face.first(end));
        m_objects.create(font);
        break;
    }
    case kDibCreatePatternBrush: {
        // The first word tells how the bitmap after the 4 leading bytes is stored: 3 means a
        // device-dependent one, other values a packed device-independent one.
        const QImage pattern = p.u16(0) == 3 ? decodeBitmap16(p.mid(4)) : DibDecoder::decodePacked(p.mid(4));
        m_objects.create(GdiBrush{5, Qt::black, 0, pattern});
        break;
    }
    case kCreatePatternBrush:
        m_objects.create(GdiBrush{3, Qt::black, 0, decodeBitmap16(p)});
        break;
    case kCreatePalette:
    case kCreateRegion:
        // The placeholder keeps the numbering right. After a pen, a palette and a brush the brush
        // is slot 2; without the entry it would be slot 1, and later selections would pick the
        // wrong object.
        m_objects.create(std::monostate());
        break;
    case kSelectObject:
        // A slot that is free or out of range selects nothing, and the current object stays.
        if (const GdiObject *object = m_objects.find(p.u16(0))) {
            if (const auto *font = std::get_if<GdiFont>(object))
                m_charset = font->charset;
            m_canvas.selectObject(*object);
        }
        break;
    // A selected object can be deleted and still draws, because the canvas works with its own
    // copy.
    case kDeleteObject: m_objects.remove(p.u16(0)); break;

    case kMoveTo: m_canvas.moveTo(point(p, 0)); break;
    case kLineTo: m_canvas.lineTo(point(p, 0)); break;
    case kPolyline: m_canvas.polyline(points(p, 2, p.i16(0))); break;
    case kPolygon: m_canvas.polygon(points(p, 2, p.i16(0))); break;
    case kPolyPolygon: {
        const int count = p.u16(0);
        std::vector<QPolygonF> polygons;
        // The point counts of all polygons come first, then the points in one run: with two
        // polygons the points start at byte 6.
        qsizetype at = 2 + qsizetype(count) * 2;
        for (int i = 0; i < count && at < p.size(); ++i) {
            QPolygonF polygon = points(p, at, p.u16(2 + 2 * i));
            // Moves on by the points really read, so a record cut short ends the loop through the
            // size test.
            at += polygon.size() * 4;
            polygons.push_back(std::move(polygon));
        }
        m_canvas.polyPolygon(polygons);
        break;
    }
    case kRectangle: m_canvas.rectangle(reversedRect(p, 0)); break;
    // The corner's height and width come before the rectangle.
    case kRoundRect: m_canvas.roundRect(reversedRect(p, 4), QSizeF(p.i16(2), p.i16(0))); break;
    case kEllipse: m_canvas.ellipse(reversedRect(p, 0)); break;
    case kArc:
    case kPie:
    case kChord: {
        const auto kind = function == kArc ? GdiCanvas::ArcKind::Arc
                        : function == kPie ? GdiCanvas::ArcKind::Pie : GdiCanvas::ArcKind::Chord;
        // The arguments are reversed, so the end point is at 0, the start at 4 and the box at 8.
        m_canvas.arc(kind, reversedRect(p, 8), point(p, 4), point(p, 0));
        break;
    }
    case kSetPixel: m_canvas.setPixel(point(p, 4), colorRef(p.u32(0))); break;
    case kPatBlt:
        m_canvas.patBlt(QRectF(point(p, 8), QSizeF(p.i16(6), p.i16(4))), p.u32(0));
        break;

    case kTextOut: {
        const int count = std::max<int>(0, p.i16(0));
        // The string is padded to an even length and the position follows it: with 5 characters, 2
        // + 6 puts it at byte 8.
        const qsizetype after = 2 + ((count + 1) & ~1);
        text(point(p, after), p.mid(2, count).bytes(), 0, {}, {});
        break;
    }
    case kExtTextOut: {
        const int count = std::max<int>(0, p.i16(4));
        const int options = p.u16(6);
        qsizetype at = 8;
        QRectF rect;
        // The rectangle is present only when the opaque (2) or clipped (4) option is set. It moves
        // the string from byte 8 to byte 16 and is stored left, top, right, bottom.
        if (options & 6) {
            rect = QRectF(QPointF(p.i16(8), p.i16(10)), QPointF(p.i16(12), p.i16(14)));
            at += 8;
        }
        // Spacing starts after the padded string: with a rectangle and 5 characters, 16 + 6 gives
        // byte 22. If nothing is left there, the font's own widths apply.
        const qsizetype dxAt = at + ((count + 1) & ~1);
        text(point(p, 0), p.mid(at, count).bytes(), options, rect, p.mid(dxAt));
        break;
    }

    case kStretchDib:
        // The raster operation and a usage word fill the first 6 bytes, followed by 8 bytes each
        // for source and destination, so the bitmap starts at 22.
        stretch(p, 14, 6, true, DibDecoder::decodePacked(p.mid(22)), p.u32(0));
        break;
    case kDibStretchBlt:
    case kStretchBlt:
        if (noBitmap) {
            // The destination is the last 8 bytes of the record: height, width, y, x. Counting
            // from the end skips the source fields, which a brush operation does not need.
            m_canvas.patBlt(QRectF(point(p, p.size() - 4), QSizeF(p.i16(p.size() - 6), p.i16(p.size() - 8))),
                            p.u32(0));
        } else {
            // There is no usage word here, so the bitmap starts at 20, two bytes earlier than in
            // kStretchDib.
            const QImage image = function == kStretchBlt ? decodeBitmap16(p.mid(20))
                                                         : DibDecoder::decodePacked(p.mid(20));
            // Device-dependent bitmaps run top-down, so their source y needs no turning.
            if (function == kStretchBlt)
                m_canvas.bitmap(QRectF(point(p, 16), QSizeF(p.i16(14), p.i16(12))), image,
                                QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4)), p.u32(0));
            else
                stretch(p, 12, 4, true, image, p.u32(0));
        }
        break;
    case kDibBitBlt:
    case kBitBlt:
        if (noBitmap) {
            m_canvas.patBlt(QRectF(point(p, p.size() - 4), QSizeF(p.i16(p.size() - 6), p.i16(p.size() - 8))),
                            p.u32(0));
        } else if (function == kBitBlt) {
            // Four bytes of operation, a source point and the destination come first. No source
            // size is stored, so the destination's size is used for both.
            const QImage image = decodeBitmap16(p.mid(16));
            const QSizeF size(p.i16(10), p.i16(8));
            m_canvas.bitmap(QRectF(point(p, 12), size), image, QRectF(QPointF(p.i16(6), p.i16(4)), size),
                            p.u32(0));
        } else {
            stretch(p, 8, 4, false, DibDecoder::decodePacked(p.mid(16)), p.u32(0));
        }
        break;

    case kIntersectClipRect: m_canvas.intersectClip(reversedRect(p, 0)); break;
    case kExcludeClipRect: m_canvas.excludeClip(reversedRect(p, 0)); break;
    // Regions are kept as empty objects without a shape, so selecting one lifts the clip
    // altogether.
    case kSelectClipRegion: m_canvas.resetClip(); break;
    default:
        break; // palettes, escapes and the rest change nothing that is drawn
    }
}

// Shrinks but does not enlarge: 2048 by 1024 within 1024 becomes 1024 by 512. An empty size gives
// an empty result, which render then turns into a null image.
QSize fitWithin(QSizeF size, int side)
{
    if (size.isEmpty())
        return {};
    if (size.width() > side || size.height() > side)
        size.scale(side, side, Qt::KeepAspectRatio);
    // A very flat picture keeps at least one pixel: 3000 by 1 scales to a height of about 0.34,
    // which would round to 0.
    return QSize(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height()))));
}

}

namespace WmfPlayer {

QImage render(const ByteView &data, int mapMode, QSize size, QSizeF sizeHimetric)
{
    Layout layout;
    if (!readLayout(data, layout))
        return {};
    const Scan scan = scanWindow(data, layout.firstRecord);
    // An unknown mode is treated as anisotropic, where the frame is simply stretched to the image.
    if (mapMode < kText || mapMode > kAnisotropic)
        mapMode = kAnisotropic;
    const bool scaled = mapMode == kAnisotropic || mapMode == kIsotropic;

    // The picture's frame in logical units: the placeable bounds, else the window the records set,
    // else the size the document gives.
    const double perInch = unitsPerInch(mapMode);
    // In the fixed units y points up, so a frame built from a positive size reaches downwards
    // through a negative height.
    const double yAxis = mapMode >= 2 && mapMode <= 6 ? -1 : 1;
    QRectF frame;
    // Bounds with no positive width or height are passed over for the next source. If no source
    // gives a size, the frame stays null and nothing is rendered.
    if (layout.placeable && layout.bounds.isValid())
        frame = layout.bounds;
    else if (scan.windowExt && !scan.windowExt->isNull())
        frame = QRectF(scan.windowOrg.value_or(QPointF()), *scan.windowExt);
    else if (!sizeHimetric.isEmpty())
        frame = QRectF(scan.windowOrg.value_or(QPointF()),
                       QSizeF(sizeHimetric.width() * perInch / 2540, yAxis * sizeHimetric.height() * perInch / 2540));
    else if (!scaled && !size.isEmpty())
        frame = QRectF(scan.windowOrg.value_or(QPointF()),
                       QSizeF(size.width() * perInch / 96, yAxis * size.height() * perInch / 96));

    if (size.isEmpty()) {
        // The picture's own size in pixels at 96 dpi: bounds 2880 units wide at 1440 units per
        // inch give 192 pixels.
        QSizeF natural;
        if (layout.placeable && layout.unitsPerInch > 0)
            natural = layout.bounds.size() * (96.0 / layout.unitsPerInch);
        else if (!sizeHimetric.isEmpty())
            natural = sizeHimetric * (96.0 / 2540);
        else if (!scaled)
            natural = frame.size() * (96.0 / perInch);
        else
            natural = frame.size();
        size = fitWithin(QSizeF(std::abs(natural.width()), std::abs(natural.height())), 1024);
    }
    // A size asked for by the caller did not pass through fitWithin. Each side is capped by
    // itself, so the proportions can change here.
    size = size.boundedTo(QSize(PictureLimits::kMaxSide, PictureLimits::kMaxSide));
    if (size.isEmpty() || frame.isNull())
        return {};

    QImage image(size, QImage::Format_RGB32);
    // Qt gives a null image when the pixels cannot be allocated.
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        // The inner block destroys the canvas, and with it the painter, before the finished image
        // is returned.
        const QRectF target(0, 0, size.width(), size.height());
        QRectF deviceFrame = target;
        if (!scaled) {
            // Fixed units: the frame, measured at 96 dpi, is what gets stretched over the image.
            const double s = 96.0 / perInch;
            // A frame 5080 units wide in mode 3 is 192 device pixels; on an image 384 pixels wide
            // everything is then drawn at twice that size.
            deviceFrame = QRectF(0, 0, std::abs(frame.width()) * s, std::abs(frame.height()) * s);
        }
        // The canvas keeps its default of 96 dpi, which has to agree with the 96 in s, or the
        // frame would not fill the image.
        GdiCanvas canvas(image, deviceFrame);
        // These are starting values: the records can still change the mapping mode and the window
        // while they play.
        canvas.setMapMode(mapMode);
        if (scaled) {
            canvas.setWindowOrg(frame.topLeft());
            canvas.setWindowExt(frame.size());
        } else {
            // With the y axis pointing up, the frame's top is its largest y.
            const QRectF n = frame.normalized();
            // A frame from y = 0 with height -100 normalises to -100 up to 0, so the origin is set
            // to 0 and the picture extends down from the image's top edge.
            canvas.setWindowOrg(QPointF(n.left(), yAxis < 0 ? n.bottom() : n.top()));
        }
        // The viewport stays the whole image, because play ignores the records that would change
        // it.
        canvas.setViewportExt(target.size());
        Player player(canvas);
        forEachRecord(data, layout.firstRecord, [&](uint16_t function, uint32_t words, const ByteView &p) {
            player.play(function, words, p);
            return true;
        });
        // A null image lets the caller tell a metafile that drew nothing from one that drew a
        // white picture.
        if (!canvas.drewSomething())
            return {};
    }
    return image;
}

}
