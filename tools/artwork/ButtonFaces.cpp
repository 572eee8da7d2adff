/*
 * Paints button pictures in memory, in two styles. For a round button, roundButton builds the face
 * from the outside in and then hands a square inside it to drawSymbol, which scales its shapes
 * from that square's width. A text button is a gradient with grain, a raised edge and a fitted
 * label, and its shortcut underline is worked out from the metrics of the font the label was drawn
 * with. In both, later strokes cover earlier ones, so the order of painting is part of the
 * picture.
 */
#include "ButtonFaces.h"

#include "Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

// Places shapes as offsets from the centre in units of u, which suits a square rectangle such as
// roundButton passes. The pen and brush, and for the two glyph symbols the font, are left changed,
// so this belongs at the end of a painting.
void drawSymbol(QPainter &p, const QRectF &r, Symbol symbol)
{
    // One unit is a tenth of the width: a 45 pixel button has a face of 43 and a symbol square of
    // 0.72 * 43 = 30.96, so u is about 3.1 pixels.
    const qreal u = r.width() / 10;
    const QPointF c = r.center();
    const QPen white(QColor(250, 250, 255), u * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Here dx is in pixels, so callers multiply it by u themselves, and s mirrors the shape. With
    // dx 0 a right-pointing triangle has its base at -1.7u and its tip at 1.9u.
    auto triangle = [&](qreal dx, bool right) {
        QPolygonF t;
        const qreal s = right ? 1 : -1;
        t << c + QPointF(dx - s * 1.7 * u, -2.6 * u) << c + QPointF(dx + s * 1.9 * u, 0)
          << c + QPointF(dx - s * 1.7 * u, 2.6 * u);
        return t;
    };
    switch (symbol) {
    case Symbol::Help:
    case Symbol::DigitOne: {
        QFont f = serif(r.height() * 0.95, true);
        p.setFont(f);
        p.setPen(QColor(250, 250, 255));
        p.drawText(r.translated(0, u * 0.3), Qt::AlignCenter, symbol == Symbol::Help ? "?" : "1");
        break;
    }
    case Symbol::Door: {
        const QRectF frame(c.x() - 2.2 * u, c.y() - 3.4 * u, 4.4 * u, 6.8 * u);
        p.setPen(QPen(QColor(250, 250, 255), u * 0.5));
        p.setBrush(QColor(60, 30, 20));
        p.drawRect(frame);
        QPolygonF leaf;  // the door swung half open, in red
        leaf << frame.topLeft() << frame.topLeft() + QPointF(3.0 * u, 0.8 * u)
             << frame.bottomLeft() + QPointF(3.0 * u, -0.2 * u) << frame.bottomLeft();
        p.setPen(QPen(QColor(90, 0, 0), u * 0.3));
        p.setBrush(QColor(214, 30, 30));
        p.drawPolygon(leaf);
        p.setBrush(QColor(250, 220, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(frame.topLeft() + QPointF(2.4 * u, 3.7 * u), u * 0.35, u * 0.35);
        break;
    }
    case Symbol::Printer: {
        p.setPen(QPen(QColor(40, 40, 60), u * 0.3));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(c.x() - 1.8 * u, c.y() - 3.2 * u, 3.6 * u, 2.6 * u));
        p.setBrush(QColor(210, 210, 220));
        p.drawRoundedRect(QRectF(c.x() - 3.2 * u, c.y() - 1.0 * u, 6.4 * u, 3.0 * u), u * 0.5, u * 0.5);
        // The lower sheet is painted after the body, so it seems to come out of the front; the
        // upper sheet was painted before it and has its last 0.4u hidden.
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(c.x() - 1.8 * u, c.y() + 1.2 * u, 3.6 * u, 2.2 * u));
        p.setPen(QPen(QColor(60, 60, 80), u * 0.2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(c.x() - 1.3 * u, c.y() + (1.8 + 0.5 * i) * u), QPointF(c.x() + 1.3 * u, c.y() + (1.8 + 0.5 * i) * u));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 200, 80));
        p.drawEllipse(QPointF(c.x() + 2.4 * u, c.y() - 0.2 * u), u * 0.3, u * 0.3);
        break;
    }
    case Symbol::ChevronLeft:
    case Symbol::ChevronRight: {
        const qreal s = symbol == Symbol::ChevronRight ? 1 : -1;
        p.setPen(QPen(QColor(250, 250, 255), u * 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({c + QPointF(-s * 1.3 * u, -2.6 * u), c + QPointF(s * 1.4 * u, 0),
                                  c + QPointF(-s * 1.3 * u, 2.6 * u)}));
        break;
    }
    case Symbol::Magnifier: {
        p.setPen(QPen(QColor(120, 80, 40), u * 1.2, Qt::SolidLine, Qt::RoundCap));
        // The handle goes first, so that the lens rim drawn later overlaps its rounded inner end.
        p.drawLine(c + QPointF(1.2 * u, 1.2 * u), c + QPointF(3.2 * u, 3.2 * u));
        p.setPen(QPen(QColor(250, 250, 255), u * 0.7));
        QRadialGradient glass(c - QPointF(1.6 * u, 1.6 * u), 3 * u);
        glass.setColorAt(0, QColor(230, 245, 255));
        glass.setColorAt(1, QColor(120, 170, 220));
        p.setBrush(glass);
        p.drawEllipse(c - QPointF(0.8 * u, 0.8 * u), 2.3 * u, 2.3 * u);
        break;
    }
    case Symbol::Play:
        p.setPen(QPen(QColor(10, 80, 20), u * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(60, 210, 80));
        p.save();
        // Moving to the centre, scaling and moving back enlarges about c instead of the origin.
        // The outline grows as well: 0.3u becomes 0.45u.
        p.translate(c);
        p.scale(1.5, 1.5);
        p.translate(-c);
        p.drawPolygon(triangle(0.3 * u, true));
        p.restore();
        break;
    case Symbol::Stop: {
        QPolygonF diamond;
        diamond << c + QPointF(0, -3 * u) << c + QPointF(3 * u, 0) << c + QPointF(0, 3 * u) << c + QPointF(-3 * u, 0);
        p.setPen(QPen(QColor(100, 0, 0), u * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(220, 36, 36));
        p.drawPolygon(diamond);
        break;
    }
    case Symbol::LastFrame:
    case Symbol::FirstFrame: {
        const bool right = symbol == Symbol::LastFrame;
        p.setPen(white);
        p.setBrush(QColor(250, 250, 255));
        // For LastFrame the first triangle spans -3.1u to 0.5u and the second -0.3u to 3.3u, so
        // they overlap a little; FirstFrame is the mirror image.
        p.drawPolygon(triangle(right ? -1.4 * u : 1.4 * u, right));
        p.drawPolygon(triangle(right ? 1.4 * u : -1.4 * u, right));
        break;
    }
    }
}

}

QImage roundButton(QSize size, Symbol symbol)
{
    QImage img = newPicture(size.width(), size.height(), true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Taking off two pixels leaves a border of at least one around the face, which the shadow
    // shifted by one pixel needs. A 49 x 51 button gets side 47 and a face starting at 1, 2.
    const qreal side = std::min(size.width(), size.height()) - 2;
    const QRectF face((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    // Dark rim, then the domed blue face with a highlight at the top left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(face.translated(1, 1));
    p.setBrush(QColor(10, 30, 90));
    p.drawEllipse(face);
    QRadialGradient dome(face.center() - QPointF(side * 0.18, side * 0.2), side * 0.62);
    dome.setColorAt(0, QColor(120, 170, 240));
    dome.setColorAt(0.55, QColor(30, 80, 190));
    dome.setColorAt(1, QColor(14, 40, 120));
    p.setBrush(dome);
    const QRectF inner = face.adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06);
    p.drawEllipse(inner);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(inner.left() + side * 0.16, inner.top() + side * 0.06, side * 0.46, side * 0.24));
    drawSymbol(p, inner.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08), symbol);
    return img;
}

QImage textButton(QSize size, const QString &label, int underlined)
{
    QImage img = newPicture(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = img.rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(246, 236, 210));
    g.setColorAt(1, QColor(214, 196, 158));
    p.fillRect(r, g);
    // The grain goes on before the edge and the label, so it does not roughen them. "Test 1" with
    // underlined 5 gives seed 6 * 31 + 5 = 191, and labels of equal length and underline share the
    // same grain.
    addNoise(img, r, 3, unsigned(label.size() * 31 + underlined));
    // The invalid colour makes bevel skip its fill, which would hide the gradient and grain.
    bevel(p, r, QColor(), false, 3);
    p.setPen(QColor(90, 70, 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // text() fits this font again, but to the full width, which cannot shrink it further. The
    // metrics below therefore match the letters drawn.
    const QFont font = fitted(serif(r.height() * 0.42, true), label, r.width() - 20);
    text(p, r, label, font, QColor(0, 0, 150), Qt::AlignCenter, QColor(255, 255, 255, 160));
    // A negative index, or one past the end, leaves the label without an underline.
    if (underlined >= 0 && underlined < label.size()) {
        const QFontMetricsF fm(font);
        const qreal start = (r.width() - fm.horizontalAdvance(label)) / 2 +
                            fm.horizontalAdvance(label.left(underlined));
        // A centred line starts at (height - ascent - descent) / 2; adding the ascent gives the
        // baseline, (height + ascent - descent) / 2, from which the underline is measured.
        const qreal y = (r.height() + fm.ascent() - fm.descent()) / 2 + fm.underlinePos() + 2;
        p.setPen(QPen(QColor(0, 0, 150), std::max(1.0, fm.lineWidth())));
        p.drawLine(QPointF(start, y), QPointF(start + fm.horizontalAdvance(label.at(underlined)), y));
    }
    return img;
}

}
