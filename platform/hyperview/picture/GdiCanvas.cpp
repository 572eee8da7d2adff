/*
 * Turns drawing calls in logical GDI coordinates into QPainter operations on one image. Setters
 * change the current DcState, and the mapping, pen and brush are worked out from it afresh when
 * something is drawn. Shapes become a QPainterPath that drawPath paints at once or, while a path
 * is open, adds to m_path for fillPath, strokePath or strokeAndFillPath to paint later. Text,
 * bitmaps and pixels are placed in image pixels with the painter's transform reset. The clip also
 * lives in the painter, so a change to it has to go through applyClip.
 */
#include "platform/hyperview/picture/GdiCanvas.h"

#include "platform/hyperview/picture/PictureLimits.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// The values run without a gap from 1 to 8; setMapMode checks its argument against both ends of
// that range.
enum MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };

// Operation codes as bitmap records carry them. Those that need no source bitmap are carried out
// by ropFill, those that combine one with the image by sourceMode.
enum Rop : uint32_t {
    kSrcCopy = 0x00CC0020, kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6, kSrcInvert = 0x00660046,
    kSrcErase = 0x00440328, kNotSrcCopy = 0x00330008, kNotSrcErase = 0x001100A6,
    kMergePaint = 0x00BB0226, kPatCopy = 0x00F00021, kPatInvert = 0x005A0049,
    kDstInvert = 0x00550009, kBlackness = 0x00000042, kWhiteness = 0x00FF0062, kDstCopy = 0x00AA0029,
};

// Logical units per inch of the fixed mapping modes; their y axis points up.
double unitsPerInch(int mode)
{
    // Zero means the mode has no fixed scale: logicalToTarget then uses the window and viewport
    // extents, or one unit per device pixel in kText.
    switch (mode) {
    case kLoMetric: return 254;
    case kHiMetric: return 2540;
    case kLoEnglish: return 100;
    case kHiEnglish: return 1000;
    case kTwips: return 1440;
    default: return 0;
    }
}

// kSrcCopy and codes without a case both become plain painting, so a bitmap with an unknown
// operation still shows.
QPainter::CompositionMode sourceMode(uint32_t rop)
{
    switch (rop) {
    case kSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case kSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case kSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case kSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
    case kNotSrcCopy: return QPainter::RasterOp_NotSource;
    case kNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
    case kMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Gives a sweep above 0 and up to 360 degrees. From 350 to 10 the difference is -340, and one
// added turn makes it 20; equal angles give a full turn, not an empty arc.
double sweepBetween(double start, double end)
{
    double sweep = end - start;
    while (sweep <= 0)
        sweep += 360;
    while (sweep > 360)
        sweep -= 360;
    return sweep;
}

// The angle Qt's arc functions use for the point where the line from the centre towards p
// meets the ellipse in rect.
double ellipseAngle(const QRectF &rect, QPointF p)
{
    // Dividing by the radii turns the ellipse into a unit circle, and y is negated because Qt's
    // angles run counter-clockwise while y grows downwards. In a 200 by 100 box at the origin, the
    // corner (200, 100) gives atan2(-1, 1), so -45 degrees.
    const QPointF c = rect.center();
    const double rx = rect.width() / 2, ry = rect.height() / 2;
    // A flat box has no ellipse to measure on, and the division below would fail.
    if (rx == 0 || ry == 0)
        return 0;
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI;
}

}

// The image must outlive the canvas: it is held by reference, and the painter stays open on it
// until the canvas is destroyed.
GdiCanvas::GdiCanvas(QImage &target, const QRectF &deviceFrame, QSizeF deviceDpi)
    : m_target(target), m_painter(&target), m_dpi(deviceDpi)
{
    // A frame without positive width and height would divide by zero below, so the image's own
    // rectangle stands in and the mapping becomes the identity. The axes scale separately: a 200
    // by 100 frame on a 400 by 300 image is stretched by 2 and 3.
    const QRectF frame = deviceFrame.isValid() ? deviceFrame : QRectF(0, 0, target.width(), target.height());
    m_deviceToTarget = QTransform::fromTranslate(-frame.left(), -frame.top())
        * QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height());
}

QTransform GdiCanvas::logicalToTarget() const
{
    const DcState &d = m_dc;
    double sx = 1, sy = 1;
    // Fixed units ignore both extents. At 96 dpi a kLoMetric unit is 96 / 254, about 0.38 device
    // pixels, and the minus sign turns the upward y axis down.
    if (const double perInch = unitsPerInch(d.mapMode)) {
        sx = m_dpi.width() / perInch;
        sy = -m_dpi.height() / perInch;
    } else if (d.mapMode == kIsotropic || d.mapMode == kAnisotropic) {
        // A zero window extent counts as 1 to keep the division defined.
        const double wx = d.windowExt.width() ? d.windowExt.width() : 1;
        const double wy = d.windowExt.height() ? d.windowExt.height() : 1;
        sx = d.viewportExt.width() / wx;
        sy = d.viewportExt.height() / wy;
        if (d.mapMode == kIsotropic) {
            // Isotropic keeps units square by shrinking the viewport on its longer side.
            const double s = std::min(std::abs(sx), std::abs(sy));
            // Both axes get the same magnitude but keep their own direction: scales of 4 and -2
            // become 2 and -2.
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    // A zero viewport extent would collapse the axis and leave a mapping that qtBrush cannot
    // invert.
    if (sx == 0 || !std::isfinite(sx))
        sx = 1;
    if (sy == 0 || !std::isfinite(sy))
        sy = 1;
    // The window origin lands on the viewport origin. With window origin (10, 20), scales 4 and 2
    // and viewport origin (0, 0), the point (60, 70) goes to (200, 100).
    const QTransform page = QTransform::fromTranslate(-d.windowOrg.x(), -d.windowOrg.y())
        * QTransform::fromScale(sx, sy)
        * QTransform::fromTranslate(d.viewportOrg.x(), d.viewportOrg.y());
    // The left factor of a QTransform product applies first, so this order can't be swapped.
    return d.world * page * m_deviceToTarget;
}

// A mode outside the known range leaves the current one in force.
void GdiCanvas::setMapMode(int mode)
{
    if (mode >= kText && mode <= kAnisotropic)
        m_dc.mapMode = mode;
}

// Origins and extents are stored unchecked; logicalToTarget deals with zeros, and a negative
// extent flips its axis.
void GdiCanvas::setWindowOrg(QPointF org) { m_dc.windowOrg = org; }
void GdiCanvas::setWindowExt(QSizeF ext) { m_dc.windowExt = ext; }
void GdiCanvas::setViewportOrg(QPointF org) { m_dc.viewportOrg = org; }
void GdiCanvas::setViewportExt(QSizeF ext) { m_dc.viewportExt = ext; }

// A transform that cannot be inverted is ignored and the previous one stays, since qtBrush needs
// the inverse of the whole mapping.
void GdiCanvas::setWorldTransform(const QTransform &world)
{
    if (world.isInvertible())
        m_dc.world = world;
}

// Left multiplication applies the change before the current transform, right multiplication after
// it. With a world that doubles and a change that moves by 10, x = 1 becomes 22 in mode 2 and 12
// in mode 3.
void GdiCanvas::modifyWorldTransform(const QTransform &change, int mode)
{
    switch (mode) {
    case 1: m_dc.world = QTransform(); break;                       // MWT_IDENTITY
    case 2: setWorldTransform(change * m_dc.world); break;          // MWT_LEFTMULTIPLY
    case 3: setWorldTransform(m_dc.world * change); break;          // MWT_RIGHTMULTIPLY
    case 4: setWorldTransform(change); break;                       // MWT_SET
    default: break;
    }
}

// Copies the whole DcState, clip and position included; the path being built is not part of it. At
// the limit the call does nothing, which bounds the memory a file can claim.
void GdiCanvas::saveDC()
{
    if (m_saved.size() < size_t(PictureLimits::kMaxSavedStates))
        m_saved.push_back(m_dc);
}

void GdiCanvas::restoreDC(int which)
{
    // Negative counts back from the latest save, positive names a save by its number.
    const qsizetype count = qsizetype(m_saved.size());
    // With three saves, -1 gives index 2, the latest, while -3 and 1 both give index 0. Zero gives
    // -1 and is rejected below.
    const qsizetype keep = which < 0 ? count + which : which - 1;
    if (keep < 0 || keep >= count)
        return;
    // The state is copied out before the resize drops it together with the saves made after it.
    m_dc = m_saved[size_t(keep)];
    m_saved.resize(size_t(keep));
    applyClip();
}

// The object is copied into the state, so removing it from an object table later does not affect
// drawing. An empty object matches no branch and changes nothing.
void GdiCanvas::selectObject(const GdiObject &object)
{
    if (const auto *pen = std::get_if<GdiPen>(&object))
        m_dc.pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(&object))
        m_dc.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        m_dc.font = *font;
}

QPen GdiCanvas::qtPen() const
{
    const GdiPen &p = m_dc.pen;
    // Style 5 is the null pen, which draws no outline.
    if (p.style == 5)
        return Qt::NoPen;
    QPen pen(p.color);
    const QTransform t = logicalToTarget();
    // The square root of the determinant averages the two axes: scales of 4 and 1 give 2.
    const double scale = std::sqrt(std::abs(t.determinant()));
    // GDI never draws a line thinner than one device pixel.
    if (p.width * scale < 1.5 || !std::isfinite(p.width * scale)) {
        // A cosmetic pen ignores the painter's transform. A width of 1 at scale 0.5 takes this
        // branch; a width of 4 at that scale comes to 2 pixels and stays in logical units for the
        // painter to scale.
        pen.setWidthF(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(p.width);
    }
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
    // Unknown styles draw a solid line, which also keeps the array index in range.
    pen.setStyle(p.style >= 0 && p.style < 5 ? styles[p.style] : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush GdiCanvas::qtBrush() const
{
    const GdiBrush &b = m_dc.brush;
    switch (b.style) {
    case 0:
        return QBrush(b.color);
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern,
                                                     Qt::DiagCrossPattern};
        // A hatch number outside the table fills solid with the brush colour.
        return QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? hatches[b.hatch] : Qt::SolidPattern);
    }
    case 3:
    case 5:
    case 6:
        if (!b.pattern.isNull()) {
            QBrush brush(b.pattern);
            // Patterns are aligned to device pixels, not stretched with the picture.
            brush.setTransform(logicalToTarget().inverted());
            return brush;
        }
        // A pattern brush whose bitmap is null fills black.
        return QBrush(Qt::black);
    // The null brush (1) ends up here along with unknown styles, and nothing is filled.
    default:
        return Qt::NoBrush;
    }
}

// Sizes the font in image pixels, because text is drawn without the logical mapping; scale is the
// vertical factor that text works out.
QFont GdiCanvas::qtFont(double scale) const
{
    const GdiFont &f = m_dc.font;
    QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
    // A positive height includes the internal leading above the characters.
    double pixels = f.height == 0 ? 12 : std::abs(f.height) * scale * (f.height > 0 ? 0.85 : 1.0);
    // At scale 2 a height of -20 gives 40 pixels and a height of 20 gives 34. The lower bound
    // matters because Qt accepts no pixel size of 0.
    font.setPixelSize(std::clamp(int(std::lround(pixels)), 1, PictureLimits::kMaxSide));
    font.setWeight(QFont::Weight(std::clamp(f.weight ? f.weight : 400, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

// The clip is stored in image pixels, but Qt reads a clip region through the painter's transform,
// so that has to be reset first. Drawing methods set their own transform afterwards.
void GdiCanvas::applyClip()
{
    m_painter.resetTransform();
    if (m_dc.clip)
        m_painter.setClipRegion(*m_dc.clip);
    else
        m_painter.setClipping(false);
}

// Everything is set anew because bitmap, setPixel and ropFill leave their own transform and
// composition mode behind. The picture counts as drawn even when pen and brush are both empty.
void GdiCanvas::prepare(bool usePen, bool useBrush)
{
    m_painter.setTransform(logicalToTarget());
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(usePen ? qtPen() : QPen(Qt::NoPen));
    m_painter.setBrush(useBrush ? qtBrush() : QBrush(Qt::NoBrush));
    m_drew = true;
}

void GdiCanvas::drawPath(const QPainterPath &shape, bool usePen, bool useBrush)
{
    // An open path collects the shape in logical coordinates and ignores usePen and useBrush; the
    // method that paints the path later decides on those.
    if (m_pathOpen) {
        m_path.addPath(shape);
        return;
    }
    QPainterPath path = shape;
    path.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    prepare(usePen, useBrush);
    m_painter.drawPath(path);
}

void GdiCanvas::moveTo(QPointF p)
{
    m_dc.position = p;
    if (m_pathOpen)
        m_path.moveTo(p);
}

// Moves the current position to p whether the line is painted or recorded, so successive calls
// join up.
void GdiCanvas::lineTo(QPointF p)
{
    if (m_pathOpen) {
        if (m_path.elementCount() == 0)
            m_path.moveTo(m_dc.position);
        m_path.lineTo(p);
    } else {
        prepare(true, false);
        m_painter.drawLine(m_dc.position, p);
    }
    m_dc.position = p;
}

void GdiCanvas::polyline(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    drawPath(path, true, false);
}

// Goes through lineTo, so the current position ends on the last point and an open path is
// continued.
void GdiCanvas::polylineTo(const QPolygonF &points)
{
    for (const QPointF &p : points)
        lineTo(p);
}

void GdiCanvas::polyBezier(const QPolygonF &points, bool fromCurrent)
{
    QPainterPath path;
    qsizetype i = 0;
    if (fromCurrent) {
        path.moveTo(m_dc.position);
    } else {
        if (points.isEmpty())
            return;
        path.moveTo(points[0]);
        i = 1;
    }
    // Each curve takes two control points and an end point. Seven points without fromCurrent make
    // a start and two curves; an incomplete group at the end is dropped.
    for (; i + 3 <= points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (fromCurrent)
        m_dc.position = path.currentPosition();
    drawPath(path, true, false);
}

void GdiCanvas::polygon(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    drawPath(path, true, true);
}

// All polygons share one path so that the fill mode applies across them: in odd-even mode a square
// inside another becomes a hole.
void GdiCanvas::polyPolygon(const std::vector<QPolygonF> &polygons)
{
    QPainterPath path;
    for (const QPolygonF &points : polygons) {
        path.addPolygon(points);
        path.closeSubpath();
    }
    drawPath(path, true, true);
}

void GdiCanvas::polyPolyline(const std::vector<QPolygonF> &polylines)
{
    QPainterPath path;
    for (const QPolygonF &points : polylines)
        path.addPolygon(points);
    drawPath(path, true, false);
}

void GdiCanvas::rectangle(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    drawPath(path, true, true);
}

void GdiCanvas::roundRect(const QRectF &rect, QSizeF corner)
{
    QPainterPath path;
    // corner is the full size of the corner ellipse, so 20 by 10 gives radii of 10 and 5.
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    drawPath(path, true, true);
}

void GdiCanvas::ellipse(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect.normalized());
    drawPath(path, true, true);
}

void GdiCanvas::arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end)
{
    const QRectF rect = box.normalized();
    const double from = ellipseAngle(rect, start);
    // Identical end points mean the whole ellipse.
    const double sweep = start == end ? 360 : sweepBetween(from, ellipseAngle(rect, end));
    QPainterPath path;
    // From the centre, arcTo first draws a straight line to the arc's start and closeSubpath draws
    // the second radius. A chord is closed straight across, and a plain arc stays open and
    // unfilled.
    if (kind == ArcKind::Pie)
        path.moveTo(rect.center());
    else
        path.arcMoveTo(rect, from);
    path.arcTo(rect, from, sweep);
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    drawPath(path, true, kind != ArcKind::Arc);
}

// Fills the single image pixel that holds the mapped point, whatever the scale: (10.7, 3.2) paints
// pixel (10, 3). An open path does not record it.
void GdiCanvas::setPixel(QPointF p, QColor color)
{
    const QPointF d = logicalToTarget().map(p);
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), color);
    m_drew = true;
}

void GdiCanvas::text(QPointF at, const QString &string, int options, const QRectF &rect,
                     const std::vector<double> &advances)
{
    const QTransform t = logicalToTarget();
    // The lengths of the mapped axes stay positive when an axis is flipped, so an upward y axis
    // does not mirror the letters.
    const double scaleX = std::hypot(t.m11(), t.m12());
    const double scaleY = std::hypot(t.m21(), t.m22());
    const int align = m_dc.textAlign;
    const bool updateCp = align & 1;
    if (updateCp)
        at = m_dc.position;

    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_drew = true;
    const QRectF deviceRect = t.mapRect(rect.normalized());
    // This comes before the test for an empty string, because records also use text calls just to
    // paint a background block.
    if ((options & 2) && !rect.isNull())
        m_painter.fillRect(deviceRect, m_dc.bkColor);
    if (string.isEmpty())
        return;

    const QFont font = qtFont(scaleY);
    const QFontMetricsF metrics(font);
    std::vector<double> offsets;
    double width = 0;
    if (!advances.empty()) {
        for (qsizetype i = 0; i < string.size(); ++i) {
            offsets.push_back(width);
            // Given advances are logical and need scaling: 10 at scale 1.5 moves 15 pixels.
            // Characters beyond the end of the list use the font's own width.
            width += i < qsizetype(advances.size()) ? advances[size_t(i)] * scaleX : metrics.horizontalAdvance(string[i]);
        }
    } else {
        width = metrics.horizontalAdvance(string);
    }
    double x = 0;
    // Centre (6) contains the bit for right (2), so it must be tested first; the same holds for
    // baseline (24) and bottom (8) below.
    if ((align & 6) == 6)
        x = -width / 2;
    else if (align & 2)
        x = -width;
    // By default the anchor is the top of the text, so the baseline lies one ascent below it.
    double baseline = metrics.ascent();
    if ((align & 24) == 24)
        baseline = 0;
    else if (align & 8)
        baseline = -metrics.descent();

    // Keeps the clip, translation and rotation of this string from reaching later drawing.
    m_painter.save();
    if ((options & 4) && !rect.isNull())
        m_painter.setClipRect(deviceRect, Qt::IntersectClip);
    m_painter.translate(t.map(at));
    // Turns the text about its anchor. Qt rotates clockwise and escapement counts the other way,
    // so 450 becomes a rotation by -45 degrees.
    if (m_dc.font.escapement)
        m_painter.rotate(-m_dc.font.escapement / 10.0);
    if (m_dc.bkMode == 2)
        m_painter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()), m_dc.bkColor);
    m_painter.setFont(font);
    m_painter.setPen(m_dc.textColor);
    if (offsets.empty()) {
        m_painter.drawText(QPointF(x, baseline), string);
    } else {
        for (qsizetype i = 0; i < string.size(); ++i)
            m_painter.drawText(QPointF(x + offsets[size_t(i)], baseline), QString(string[i]));
    }
    m_painter.restore();
    // The width in pixels is turned back into logical units. Left-aligned text moves the position
    // right, right-aligned text moves it left, and centred text leaves it.
    if (updateCp && scaleX > 0)
        m_dc.position.rx() += ((align & 6) == 6 ? 0 : (align & 2) ? -width : width) / scaleX;
}

// Returns true when the operation needed no source bitmap and is done, false when the caller has
// to handle it. Expects a reset transform and plain composition, and may leave another composition
// mode set.
bool GdiCanvas::ropFill(const QRectF &deviceRect, uint32_t rop)
{
    switch (rop) {
    case kBlackness:
        m_painter.fillRect(deviceRect, Qt::black);
        return true;
    case kWhiteness:
        m_painter.fillRect(deviceRect, Qt::white);
        return true;
    case kDstInvert:
        m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        m_painter.fillRect(deviceRect, Qt::black);
        return true;
    case kDstCopy:
        return true;
    case kPatCopy:
    case kPatInvert: {
        if (rop == kPatInvert)
            m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QBrush brush = qtBrush();
        if (brush.style() == Qt::NoBrush)
            return true;
        // qtBrush adds an inverse mapping that cancels the painter's transform, but here that
        // transform is already reset, so the pattern would come out distorted.
        brush.setTransform(QTransform());
        m_painter.fillRect(deviceRect, brush);
        return true;
    }
    default:
        return false;
    }
}

void GdiCanvas::bitmap(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop)
{
    const QTransform t = logicalToTarget();
    // The corners are mapped one by one and kept in order, as their order shows below whether to
    // mirror. An upward y axis swaps them just as a negative height does.
    const QPointF a = t.map(dest.topLeft()), b = t.map(dest.bottomRight());
    const QRectF deviceRect = QRectF(a, b).normalized();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Tested before the image, since these operations work without one.
    if (ropFill(deviceRect, rop)) {
        m_drew = true;
        return;
    }
    // A bitmap that could not be decoded leaves the picture as it was.
    if (image.isNull())
        return;
    m_drew = true;
    // A negative extent on either side mirrors the bitmap.
    const bool mirrorX = b.x() < a.x(), mirrorY = b.y() < a.y();
    QRectF src = source.normalized().intersected(QRectF(image.rect()));
    if (src.isEmpty())
        return;
    QImage drawn = image;
    if (mirrorX || mirrorY) {
        // Cropping comes first so that the flip happens within the source rectangle; src then
        // covers the whole cropped copy.
        drawn = image.copy(src.toAlignedRect()).mirrored(mirrorX, mirrorY);
        src = QRectF(drawn.rect());
    }
    m_painter.setCompositionMode(sourceMode(rop));
    // Stretching keeps whole pixels as GDI does; only a shrunk copy is filtered, so a photograph
    // drawn small stays readable and a bitmap drawn at its size stays exact.
    const bool shrunk = deviceRect.width() < src.width() || deviceRect.height() < src.height();
    // Set on every call so that no earlier value lingers. Filtering mixes neighbouring pixels, and
    // the bitwise operations would turn such mixed values into wrong colours.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, rop == kSrcCopy && shrunk);
    m_painter.drawImage(deviceRect, drawn, src);
}

void GdiCanvas::patBlt(const QRectF &dest, uint32_t rop)
{
    const QRectF deviceRect = logicalToTarget().mapRect(dest.normalized());
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_drew = true;
    // An operation ropFill does not know is painted as a plain brush fill.
    if (!ropFill(deviceRect, rop))
        ropFill(deviceRect, kPatCopy);
}

// The rectangle is fixed in image pixels under the mapping of this moment, widened to whole
// pixels; later mapping changes do not move it.
void GdiCanvas::intersectClip(const QRectF &rect)
{
    const QRegion r(logicalToTarget().mapRect(rect.normalized()).toAlignedRect());
    m_dc.clip = m_dc.clip ? m_dc.clip->intersected(r) : r;
    applyClip();
}

void GdiCanvas::excludeClip(const QRectF &rect)
{
    const QRegion r(logicalToTarget().mapRect(rect.normalized()).toAlignedRect());
    // Without a clip the whole image is the area to cut from.
    m_dc.clip = m_dc.clip.value_or(QRegion(m_target.rect())).subtracted(r);
    applyClip();
}

void GdiCanvas::resetClip()
{
    m_dc.clip.reset();
    applyClip();
}

// Drops any earlier path and starts at the current position, so a first lineTo connects to it.
void GdiCanvas::beginPath()
{
    m_path = QPainterPath();
    m_path.moveTo(m_dc.position);
    m_pathOpen = true;
}

void GdiCanvas::abortPath()
{
    m_path = QPainterPath();
    m_pathOpen = false;
}

void GdiCanvas::closeFigure()
{
    if (m_pathOpen)
        m_path.closeSubpath();
}

void GdiCanvas::fillPath()
{
    // Cleared first, or drawPath would add m_path to itself instead of painting it. The path is
    // used up afterwards; strokePath and strokeAndFillPath follow the same order.
    m_pathOpen = false;
    drawPath(m_path, false, true);
    m_path = QPainterPath();
}

void GdiCanvas::strokePath()
{
    m_pathOpen = false;
    drawPath(m_path, true, false);
    m_path = QPainterPath();
}

void GdiCanvas::strokeAndFillPath()
{
    m_pathOpen = false;
    drawPath(m_path, true, true);
    m_path = QPainterPath();
}
