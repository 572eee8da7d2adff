/*
 * Plays an enhanced metafile onto a white image. render() checks the header, works out which
 * rectangle of the reference device is stretched over the image, then walks the records and gives
 * each to Player::play(), which decodes the fields and calls GdiCanvas. The player carries created
 * objects and the selected font's character set from record to record, so records have to be
 * played in file order. Fields are read through ByteView, so those missing from a short record
 * count as zero. An unusable header or a canvas that reports no drawing gives a null image.
 */
#include "platform/hyperview/picture/EmfPlayer.h"

#include "platform/hyperview/picture/AnsiText.h"
#include "platform/hyperview/picture/ByteView.h"
#include "platform/hyperview/picture/DibDecoder.h"
#include "platform/hyperview/picture/GdiCanvas.h"
#include "platform/hyperview/picture/PictureLimits.h"

#include <QHash>

#include <cmath>

namespace {

constexpr uint32_t kSignature = 0x464D4520;
// Set in an object index that names a stock object; the other bits then select the case in
// stockObject().
constexpr uint32_t kStockBit = 0x80000000;

// Record types as found in the first field of each record. Those ending in 16 hold points as
// 16-bit pairs, their namesakes as 32-bit pairs. Types that play() has no case for are passed
// over.
enum Record : uint32_t {
    kHeader = 1, kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5, kPolylineTo = 6,
    kPolyPolyline = 7, kPolyPolygon = 8, kSetWindowExt = 9, kSetWindowOrg = 10,
    kSetViewportExt = 11, kSetViewportOrg = 12, kEof = 14, kSetPixel = 15, kSetMapMode = 17,
    kSetBkMode = 18, kSetPolyFillMode = 19, kSetTextAlign = 22, kSetTextColor = 24,
    kSetBkColor = 25, kMoveTo = 27, kExcludeClipRect = 29, kIntersectClipRect = 30, kSaveDC = 33,
    kRestoreDC = 34, kSetWorldTransform = 35, kModifyWorldTransform = 36, kSelectObject = 37,
    kCreatePen = 38, kCreateBrush = 39, kDeleteObject = 40, kEllipse = 42, kRectangle = 43,
    kRoundRect = 44, kArc = 45, kChord = 46, kPie = 47, kLineTo = 54, kBeginPath = 59,
    kEndPath = 60, kCloseFigure = 61, kFillPath = 62, kStrokeAndFillPath = 63, kStrokePath = 64,
    kAbortPath = 68, kExtSelectClipRgn = 75, kBitBlt = 76, kStretchBlt = 77,
    kSetDiBitsToDevice = 80, kStretchDiBits = 81, kExtCreateFont = 82, kExtTextOutA = 83,
    kExtTextOutW = 84, kPolyBezier16 = 85, kPolygon16 = 86, kPolyline16 = 87,
    kPolyBezierTo16 = 88, kPolylineTo16 = 89, kPolyPolyline16 = 90, kPolyPolygon16 = 91,
    kCreateDibPatternBrush = 94, kExtCreatePen = 95,
};

QColor colorRef(uint32_t value)
{
    // Red is in the lowest byte, so 0x0000FF is pure red; the top byte is ignored.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QRectF rectAt(const ByteView &r, qsizetype at)
{
    // Four 32-bit values give two corners: left, top, right, bottom. The rectangle is not
    // normalised here.
    return QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12)));
}

QPointF pointAt(const ByteView &r, qsizetype at)
{
    return QPointF(r.i32(at), r.i32(at + 4));
}

// Reads consecutive points starting at byte at of the record. With small set, a point is two
// 16-bit values in 4 bytes, otherwise two 32-bit values in 8.
QPolygonF pointsAt(const ByteView &r, qsizetype at, qint64 count, bool small)
{
    const int size = small ? 4 : 8;
    count = std::clamp<qint64>(count, 0, (r.size() - at) / size);
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype p = at + qsizetype(i) * size;
        points.append(small ? QPointF(r.i16(p), r.i16(p + 2)) : QPointF(r.i32(p), r.i32(p + 4)));
    }
    return points;
}

// Maps Windows' stock object numbers to brushes, pens and fonts that no record has to create. All
// stock fonts become the same default GdiFont. An unknown number gives nullopt, and play() then
// keeps the current selection.
std::optional<GdiObject> stockObject(uint32_t index)
{
    switch (index) {
    case 0: return GdiBrush{0, Qt::white, 0, {}};
    case 1: return GdiBrush{0, QColor(0xC0, 0xC0, 0xC0), 0, {}};
    case 2: return GdiBrush{0, QColor(0x80, 0x80, 0x80), 0, {}};
    case 3: return GdiBrush{0, QColor(0x40, 0x40, 0x40), 0, {}};
    case 4: return GdiBrush{0, Qt::black, 0, {}};
    case 5: return GdiBrush{1, Qt::black, 0, {}};
    case 6: return GdiPen{0, 0, Qt::white};
    case 7: return GdiPen{0, 0, Qt::black};
    case 8: return GdiPen{5, 0, Qt::black};
    case 18: return GdiBrush{0, Qt::white, 0, {}};
    case 19: return GdiPen{0, 0, Qt::black};
    default:
        if (index >= 10 && index <= 17)
            return GdiFont{};
        return std::nullopt;
    }
}

// Decodes one record per call and forwards it to the canvas, which is held by reference and must
// outlive the player. One player serves one metafile, because object indexes have meaning only
// within it.
class Player
{
public:
    Player(GdiCanvas &canvas) : m_canvas(canvas) {}
    void play(uint32_t type, const ByteView &r);

private:
    // infoAt and bitsAt are the places of two offset and size pairs, not of the bitmap itself; the
    // offsets count from the start of the record. An empty header part means no bitmap and gives a
    // null image.
    QImage bitmapAt(const ByteView &r, qsizetype infoAt, qsizetype bitsAt) const
    {
        const ByteView info = r.mid(r.u32(infoAt), r.u32(infoAt + 4));
        const ByteView bits = r.mid(r.u32(bitsAt), r.u32(bitsAt + 4));
        return info.size() ? DibDecoder::decode(info, bits) : QImage();
    }
    void store(uint32_t index, GdiObject object)
    {
        // The limit bounds the table whatever indexes a file uses. An object above it is dropped,
        // so selecting it later changes nothing. Reusing an index replaces the earlier object.
        if (index < uint32_t(PictureLimits::kMaxObjects))
            m_objects.insert(index, std::move(object));
    }
    void polyPolygon(const ByteView &r, bool small, bool closed);
    void text(const ByteView &r, bool wide);

    GdiCanvas &m_canvas;
    QHash<uint32_t, GdiObject> m_objects;
    // Character set of the font selected last, which text() needs to decode 8-bit strings.
    int m_charset = 0;
};

void Player::polyPolygon(const ByteView &r, bool small, bool closed)
{
    // The record holds the number of polygons at 24, one point count per polygon from 32, and then
    // all points together. The number is cut to what the record can hold; it turns negative for a
    // record under 32 bytes, hence the max below.
    const qint64 count = std::min<qint64>(r.u32(24), (r.size() - 32) / 4);
    std::vector<QPolygonF> polygons;
    // With three polygons the points start at 32 + 3 * 4 = 44.
    qsizetype at = 32 + qsizetype(std::max<qint64>(count, 0)) * 4;
    for (qint64 i = 0; i < count && at < r.size(); ++i) {
        QPolygonF polygon = pointsAt(r, at, r.u32(32 + qsizetype(i) * 4), small);
        // Moves by the points really read, which may be fewer than the polygon's declared count.
        at += polygon.size() * (small ? 4 : 8);
        polygons.push_back(std::move(polygon));
    }
    if (closed)
        m_canvas.polyPolygon(polygons);
    else
        m_canvas.polyPolyline(polygons);
}

void Player::text(const ByteView &r, bool wide)
{
    const QPointF at = pointAt(r, 36);
    // The cap at the record size keeps the products with 2 and 4 below small, whatever count is
    // declared.
    const qint64 count = std::clamp<qint64>(r.u32(44), 0, r.size());
    const uint32_t offString = r.u32(48);
    const int options = int(r.u32(52));
    const QRectF rect = rectAt(r, 56);
    const uint32_t offDx = r.u32(72);
    QString string;
    if (wide) {
        // The count is in characters and the offset is from the record start; wide characters take
        // two bytes each.
        const ByteView bytes = r.mid(offString, count * 2);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            string.append(QChar(bytes.u16(i)));
    } else {
        string = decodeAnsiText(r.mid(offString, count).bytes(), m_charset);
    }
    std::vector<double> advances;
    const ByteView dx = r.mid(offDx);
    // Spacing is used only if there is one value for each character. When truncation or decoding
    // makes the string's length differ from count, the values would no longer line up, so advances
    // stays empty.
    if (offDx && dx.size() >= count * 4 && string.size() == count) {
        for (qint64 i = 0; i < count; ++i)
            advances.push_back(dx.i32(qsizetype(i) * 4));
    }
    // A rectangle without area is passed as a null one. Normalising first keeps one with swapped
    // corners from being taken for empty.
    m_canvas.text(at, string, options, rect.normalized().isEmpty() ? QRectF() : rect, advances);
}

// Offsets in r count from the start of the record, whose type and length fill the first 8 bytes,
// so the record's own fields begin at 8.
void Player::play(uint32_t type, const ByteView &r)
{
    switch (type) {
    case kSetWindowExt: m_canvas.setWindowExt(QSizeF(r.i32(8), r.i32(12))); break;
    case kSetWindowOrg: m_canvas.setWindowOrg(pointAt(r, 8)); break;
    case kSetViewportExt: m_canvas.setViewportExt(QSizeF(r.i32(8), r.i32(12))); break;
    case kSetViewportOrg: m_canvas.setViewportOrg(pointAt(r, 8)); break;
    case kSetMapMode: m_canvas.setMapMode(int(r.u32(8))); break;
    case kSetBkMode: m_canvas.setBkMode(int(r.u32(8))); break;
    case kSetPolyFillMode: m_canvas.setPolyFillMode(int(r.u32(8))); break;
    case kSetTextAlign: m_canvas.setTextAlign(int(r.u32(8))); break;
    case kSetTextColor: m_canvas.setTextColor(colorRef(r.u32(8))); break;
    case kSetBkColor: m_canvas.setBkColor(colorRef(r.u32(8))); break;
    case kSaveDC: m_canvas.saveDC(); break;
    case kRestoreDC: m_canvas.restoreDC(r.i32(8)); break;
    case kSetWorldTransform:
    case kModifyWorldTransform: {
        // The six floats are in the order QTransform expects: the four matrix terms, then the
        // horizontal and vertical shift.
        const QTransform t(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
        if (type == kSetWorldTransform)
            m_canvas.setWorldTransform(t);
        else
            m_canvas.modifyWorldTransform(t, int(r.u32(32)));
        break;
    }

    // Only the low four bits of the style, the line pattern, are kept. The width is stored as a
    // point, of which x alone is read.
    case kCreatePen: store(r.u32(8), GdiPen{int(r.u32(12) & 0xF), double(r.i32(16)), colorRef(r.u32(24))}); break;
    case kExtCreatePen: store(r.u32(8), GdiPen{int(r.u32(28) & 0xF), double(r.u32(32)), colorRef(r.u32(40))}); break;
    case kCreateBrush: store(r.u32(8), GdiBrush{int(r.u32(12)), colorRef(r.u32(16)), int(r.u32(20)), {}}); break;
    case kCreateDibPatternBrush: store(r.u32(8), GdiBrush{5, Qt::black, 0, bitmapAt(r, 16, 24)}); break;
    case kExtCreateFont: {
        GdiFont font;
        font.height = r.i32(12);
        font.escapement = r.i32(20);
        font.weight = r.i32(28);
        font.italic = r.u8(32);
        font.underline = r.u8(33);
        font.strikeOut = r.u8(34);
        font.charset = r.u8(35);
        // The face name is at most 32 UTF-16 units and ends at the first zero. A record cut short
        // reads as zero and ends it as well.
        for (qsizetype i = 0; i < 32 && r.u16(40 + 2 * i); ++i)
            font.face.append(QChar(r.u16(40 + 2 * i)));
        store(r.u32(8), font);
        break;
    }
    case kSelectObject: {
        const uint32_t index = r.u32(8);
        std::optional<GdiObject> object;
        if (index & kStockBit)
            object = stockObject(index & ~kStockBit);
        else if (const auto it = m_objects.constFind(index); it != m_objects.cend())
            object = *it;
        // An index that was never stored, or has been deleted, leaves the present selection in
        // place.
        if (object) {
            // The character set has to change together with the font, or later 8-bit text would be
            // decoded with the previous one.
            if (const auto *font = std::get_if<GdiFont>(&*object))
                m_charset = font->charset;
            m_canvas.selectObject(*object);
        }
        break;
    }
    // Removes the object from the table only; the canvas is not told.
    case kDeleteObject: m_objects.remove(r.u32(8)); break;

    case kMoveTo: m_canvas.moveTo(pointAt(r, 8)); break;
    case kLineTo: m_canvas.lineTo(pointAt(r, 8)); break;
    // The point records share one layout: a bounding rectangle at 8, which is not used, the count
    // at 24 and the points from 28.
    case kPolygon:
    case kPolygon16: m_canvas.polygon(pointsAt(r, 28, r.u32(24), type == kPolygon16)); break;
    case kPolyline:
    case kPolyline16: m_canvas.polyline(pointsAt(r, 28, r.u32(24), type == kPolyline16)); break;
    case kPolylineTo:
    case kPolylineTo16: m_canvas.polylineTo(pointsAt(r, 28, r.u32(24), type == kPolylineTo16)); break;
    case kPolyBezier:
    case kPolyBezier16: m_canvas.polyBezier(pointsAt(r, 28, r.u32(24), type == kPolyBezier16), false); break;
    case kPolyBezierTo:
    case kPolyBezierTo16: m_canvas.polyBezier(pointsAt(r, 28, r.u32(24), type == kPolyBezierTo16), true); break;
    case kPolyPolygon:
    case kPolyPolygon16: polyPolygon(r, type == kPolyPolygon16, true); break;
    case kPolyPolyline:
    case kPolyPolyline16: polyPolygon(r, type == kPolyPolyline16, false); break;
    case kRectangle: m_canvas.rectangle(rectAt(r, 8)); break;
    case kRoundRect: m_canvas.roundRect(rectAt(r, 8), QSizeF(r.i32(24), r.i32(28))); break;
    case kEllipse: m_canvas.ellipse(rectAt(r, 8)); break;
    case kArc:
    case kChord:
    case kPie: {
        const auto kind = type == kArc ? GdiCanvas::ArcKind::Arc
                        : type == kPie ? GdiCanvas::ArcKind::Pie : GdiCanvas::ArcKind::Chord;
        // The bounding box comes first, then the two points that set where the arc starts and
        // ends.
        m_canvas.arc(kind, rectAt(r, 8), pointAt(r, 24), pointAt(r, 32));
        break;
    }
    case kSetPixel: m_canvas.setPixel(pointAt(r, 8), colorRef(r.u32(16))); break;

    case kBeginPath: m_canvas.beginPath(); break;
    case kEndPath: m_canvas.endPath(); break;
    case kCloseFigure: m_canvas.closeFigure(); break;
    case kFillPath: m_canvas.fillPath(); break;
    case kStrokePath: m_canvas.strokePath(); break;
    case kStrokeAndFillPath: m_canvas.strokeAndFillPath(); break;
    case kAbortPath: m_canvas.abortPath(); break;

    case kIntersectClipRect: m_canvas.intersectClip(rectAt(r, 8)); break;
    case kExcludeClipRect: m_canvas.excludeClip(rectAt(r, 8)); break;
    // Other region records leave the clipping as it is.
    case kExtSelectClipRgn:
        if (r.u32(12) == 5 && r.u32(8) == 0)   // RGN_COPY with no region: clipping off
            m_canvas.resetClip();
        break;

    case kBitBlt:
    case kStretchBlt: {
        const QRectF dest(pointAt(r, 24), QSizeF(r.i32(32), r.i32(36)));
        const uint32_t rop = r.u32(40);
        // A source header of size zero means there is no source bitmap, so the area is painted by
        // the raster operation alone.
        if (r.u32(88) == 0) {
            m_canvas.patBlt(dest, rop);
            break;
        }
        // Only the stretching record has a source size of its own; the plain one copies at the
        // size of its destination.
        const QSizeF sourceSize = type == kStretchBlt ? QSizeF(r.i32(100), r.i32(104)) : dest.size();
        m_canvas.bitmap(dest, bitmapAt(r, 84, 92), QRectF(pointAt(r, 44), sourceSize), rop);
        break;
    }
    case kStretchDiBits:
    case kSetDiBitsToDevice: {
        const QImage image = bitmapAt(r, 48, 56);
        const QSizeF sourceSize(r.i32(40), r.i32(44));
        // kSetDiBitsToDevice has neither a destination size nor a raster operation, so it draws at
        // source size with a fixed one.
        const QSizeF destSize = type == kStretchDiBits ? QSizeF(r.i32(72), r.i32(76)) : sourceSize;
        // The source y of a device-independent bitmap counts from its bottom row.
        const double top = image.height() - r.i32(36) - sourceSize.height();
        m_canvas.bitmap(QRectF(pointAt(r, 24), destSize), image,
                        QRectF(r.i32(32), top >= 0 ? top : r.i32(36), sourceSize.width(), sourceSize.height()),
                        type == kStretchDiBits ? r.u32(68) : 0x00CC0020);
        break;
    }
    case kExtTextOutA: text(r, false); break;
    case kExtTextOutW: text(r, true); break;
    default:
        break;
    }
}

}

namespace EmfPlayer {

QImage render(const ByteView &data, QSize size)
{
    if (data.u32(0) != kHeader || data.u32(40) != kSignature || !data.has(0, 88))
        return {};
    // The bounds include their last pixel, so one is added: 0 to 99 is 100 pixels wide.
    const QRectF bounds = rectAt(data, 8).adjusted(0, 0, 1, 1);
    const QRectF frame = rectAt(data, 24);     // 0.01 mm
    const QSizeF devicePixels(data.i32(72), data.i32(76));
    const QSizeF deviceMm(data.i32(80), data.i32(84));

    // The frame in the reference device's pixels is what gets stretched over the image.
    QRectF deviceFrame;
    QSizeF dpi(96, 96);
    if (frame.isValid() && deviceMm.width() > 0 && deviceMm.height() > 0 && devicePixels.width() > 0
        && devicePixels.height() > 0) {
        // Pixels per 0.01 mm. A device of 1280 pixels over 320 mm gives 0.04, so a frame 10000
        // units wide covers 400 pixels. An inch has 2540 such units, which makes 101.6 dpi.
        const double px = devicePixels.width() / (deviceMm.width() * 100);
        const double py = devicePixels.height() / (deviceMm.height() * 100);
        deviceFrame = QRectF(frame.left() * px, frame.top() * py, frame.width() * px, frame.height() * py);
        dpi = QSizeF(px * 2540, py * 2540);
    } else if (bounds.isValid()) {
        deviceFrame = bounds;
    } else {
        return {};
    }

    if (size.isEmpty()) {
        // With no size asked for, the frame is shown at 96 dpi: 10000 units give 377.95, rounded
        // to 378 pixels. Larger pictures shrink to fit 1024 in proportion, and very flat ones keep
        // at least one pixel per side.
        QSizeF natural = frame.isValid() ? frame.size() * (96.0 / 2540) : deviceFrame.size();
        if (natural.width() > 1024 || natural.height() > 1024)
            natural.scale(1024, 1024, Qt::KeepAspectRatio);
        size = QSize(std::max(1, int(std::lround(natural.width()))), std::max(1, int(std::lround(natural.height()))));
    }
    size = size.boundedTo(QSize(PictureLimits::kMaxSide, PictureLimits::kMaxSide));

    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    {
        // The inner block ends the lives of player and canvas before the finished image is
        // returned.
        GdiCanvas canvas(image, deviceFrame, dpi);
        Player player(canvas);
        qsizetype pos = 0;
        while (data.has(pos, 8)) {
            const uint32_t type = data.u32(pos);
            const uint32_t length = data.u32(pos + 4);
            // A length under 8 would not even cover the record's own head, and a zero would keep
            // the walk in the same place for ever.
            if (type == kEof || length < 8)
                break;
            // A record running past the data is played with what is there, and ends the walk.
            const bool truncated = length > uint64_t(data.size() - pos);
            // A length of -1 makes mid() take everything up to the end of the data.
            player.play(type, data.mid(pos, truncated ? -1 : qsizetype(length)));
            if (truncated)
                break;
            pos += qsizetype(length);
        }
        // Gives the caller a null image rather than a blank white one.
        if (!canvas.drewSomething())
            return {};
    }
    return image;
}

}
