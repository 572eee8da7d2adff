/*
 * Draws illustrations procedurally: medical plates, a flow chart and an oval portrait, as images
 * of the requested size, and line art straight onto a caller's painter. Most shapes are placed as
 * fractions of the width and height, while pen widths, lettering and small details stay in pixels.
 * Organic outlines come from blob() with fixed seeds, so repeated calls give the same drawing.
 * Lettering inside the images is drawn directly and not through text(), so it never enters the
 * ledger; placePlate mounts a finished image on a page, and its caption does go through text().
 */
#include "Illustrations.h"

#include "Canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

namespace art {

namespace {

// Filled by anatomyShapes and shared by the line drawing and the coloured plate, so both show the
// same forms. The urethra is an open curve meant for stroking; the other four are closed.
struct Anatomy
{
    QPainterPath bladder, lumen, gland, urethra, bone;
};

// Puts 14 points around an ellipse, each pushed in or out by a random factor, and rounds them into
// a closed outline. With rx 100 and wobble 0.08 the factor moves a point on the horizontal axis to
// between 92 and 108 from the centre. Wobble should stay below 1, or a factor could turn negative
// and throw a point to the opposite side.
QPainterPath blob(const QPointF &centre, qreal rx, qreal ry, unsigned seed, qreal wobble)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<qreal> d(1 - wobble, 1 + wobble);
    const int points = 14;
    std::vector<QPointF> pts;
    for (int i = 0; i < points; ++i) {
        const qreal a = 2 * std::numbers::pi * i / points, k = d(rng);
        pts.emplace_back(centre.x() + rx * k * std::cos(a), centre.y() + ry * k * std::sin(a));
    }
    QPainterPath path;
    // The points serve as control points and the curve passes through the midpoints between them,
    // where neighbouring pieces share a tangent, so no corners show. The last round, i = 14, bends
    // around point 0 and ends at the midpoint of points 0 and 1, where the path began.
    path.moveTo((pts[0] + pts[1]) / 2);
    for (int i = 1; i <= points; ++i)
        path.quadTo(pts[i % points], (pts[i % points] + pts[(i + 1) % points]) / 2);
    path.closeSubpath();
    return path;
}

}

QImage ultrasoundPlate(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    img.fill(QColor(8, 8, 10));
    const qreal w = size.width(), h = size.height();
    const QPointF apex(w / 2, h * 0.06);
    const qreal radius = h * 0.92;
    QPainterPath sector;
    sector.moveTo(apex);
    // Qt measures angles anticlockwise from three o'clock, so -55 points down to the right and the
    // sweep of -70 ends at -125. The fan thus opens 35 degrees either side of straight down. Its
    // lowest point is at 0.06 + 0.92 = 0.98 of the height.
    sector.arcTo(QRectF(apex.x() - radius, apex.y() - radius, 2 * radius, 2 * radius), -55, -70);
    sector.closeSubpath();
    {
        // The block ends this painter before the image is copied for the speckle and a second
        // painter is opened on it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient tissue(apex, radius);
        tissue.setColorAt(0, QColor(70, 70, 72));
        tissue.setColorAt(0.6, QColor(120, 120, 118));
        tissue.setColorAt(1, QColor(50, 50, 52));
        p.setPen(Qt::NoPen);
        p.setBrush(tissue);
        p.drawPath(sector);
        // Tissue shapes are held inside the fan; the clip comes off again before the measuring
        // marks and lettering, which may lie outside it.
        p.setClipPath(sector);
        // The enlarged gland: a darker rounded mass with two bright nodules.
        const QPointF c(w / 2, h * 0.55);
        p.setBrush(QColor(55, 55, 58));
        p.drawPath(blob(c, w * 0.28, h * 0.22, 11, 0.08));
        p.setBrush(QColor(150, 150, 146));
        p.drawPath(blob(c + QPointF(-w * 0.1, h * 0.02), w * 0.07, h * 0.06, 5, 0.15));
        p.drawPath(blob(c + QPointF(w * 0.1, -h * 0.03), w * 0.06, h * 0.05, 6, 0.15));
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(c + QPointF(0, h * 0.12), w * 0.025, h * 0.03);
        p.setClipping(false);
        // Calipers across the gland and a depth scale.
        p.setPen(QPen(QColor(240, 230, 120), 1));
        // The crosses sit at 0.28 of the width from the centre, the gland's nominal half width.
        // The dotted line stops at 0.25, so for a 200 pixel plate it ends 6 pixels short of each
        // cross. Changing the gland's size means changing these too.
        for (const QPointF &q : {c + QPointF(-w * 0.28, 0), c + QPointF(w * 0.28, 0)}) {
            p.drawLine(q - QPointF(3, 0), q + QPointF(3, 0));
            p.drawLine(q - QPointF(0, 3), q + QPointF(0, 3));
        }
        p.setPen(QPen(QColor(240, 230, 120), 1, Qt::DotLine));
        p.drawLine(c + QPointF(-w * 0.25, 0), c + QPointF(w * 0.25, 0));
        p.setPen(QColor(200, 200, 200));
        // Five ticks at sixths of the height; the top and bottom edges get none.
        for (int i = 1; i < 6; ++i)
            p.drawLine(QPointF(w - 6, h * i / 6.0), QPointF(w - 3, h * i / 6.0));
        p.setFont(sans(9));
        p.drawText(QRectF(4, 2, w, 12), Qt::AlignLeft, "TRUS 7.5 MHz");
        p.drawText(QRectF(4, h - 13, w - 8, 12), Qt::AlignLeft, "Vol 62 ml");
    }
    // Speckle, only inside the sector.
    QImage speckle = img;
    addNoise(speckle, speckle.rect(), 34, 99);
    QPainter p(&img);
    p.setClipPath(sector);
    p.drawImage(0, 0, speckle);
    return img;
}

QImage histologyPlate(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    img.fill(QColor(232, 170, 196));
    // The grain goes on before any shape, so it textures the ground and leaves the fibres, glands
    // and nuclei smooth.
    addNoise(img, img.rect(), 14, 21);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The fibres, glands and nuclei draw from this one generator in turn. Changing the number of
    // fibres therefore also moves the glands and nuclei that come after.
    std::mt19937 rng(4);
    std::uniform_real_distribution<qreal> ux(0, size.width()), uy(0, size.height());
    std::uniform_real_distribution<qreal> r(10, 22);
    // Stromal fibres.
    for (int i = 0; i < 60; ++i) {
        p.setPen(QPen(QColor(200, 110, 150, 120), 1.2));
        const QPointF a(ux(rng), uy(rng));
        // Fibres run 10 to 22 pixels to the right and 3 to 6.6 down, so they share a general
        // direction.
        p.drawLine(a, a + QPointF(r(rng), r(rng) * 0.3));
    }
    // Glands: pale lumens lined with purple nuclei, a few with infolded papillae.
    for (int g = 0; g < 9; ++g) {
        const QPointF c(ux(rng), uy(rng));
        const qreal rx = r(rng), ry = r(rng) * 0.8;
        // The outline has its own seed for each gland, 30 to 38, so it takes no numbers from the
        // shared generator.
        const QPainterPath lumen = blob(c, rx, ry, 30 + g, 0.22);
        p.setPen(QPen(QColor(150, 70, 140), 3));
        p.setBrush(QColor(248, 232, 240));
        p.drawPath(lumen);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 40, 120));
        // The 22 nuclei stand on the plain ellipse, one pixel outside its radii, and not on the
        // wobbling outline, so some fall a little inside or outside the drawn edge.
        for (int k = 0; k < 22; ++k) {
            const qreal a = 2 * std::numbers::pi * k / 22;
            p.drawEllipse(QPointF(c.x() + (rx + 1) * std::cos(a), c.y() + (ry + 1) * std::sin(a)), 1.6, 1.2);
        }
        p.setBrush(QColor(236, 190, 210));
        p.drawEllipse(c + QPointF(rx * 0.2, 0), rx * 0.2, ry * 0.15);
    }
    // Scattered stromal nuclei.
    p.setBrush(QColor(110, 60, 140));
    // Painted last and without regard to the glands, so some nuclei may lie on top of them.
    for (int i = 0; i < 140; ++i)
        p.drawEllipse(QPointF(ux(rng), uy(rng)), 1.3, 0.9);
    return img;
}

// The fixed seeds make the outlines depend on the size alone. Bladder and gland overlap on purpose
// of their numbers: the first reaches about 0.32 + 0.22 = 0.54 of the height and the second starts
// near 0.64 - 0.13 = 0.51, so whichever is painted later covers the join.
static Anatomy anatomyShapes(QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    Anatomy a;
    a.bladder = blob(QPointF(w * 0.48, h * 0.32), w * 0.3, h * 0.22, 3, 0.06);
    a.lumen = blob(QPointF(w * 0.48, h * 0.33), w * 0.22, h * 0.14, 9, 0.06);
    a.gland = blob(QPointF(w * 0.48, h * 0.64), w * 0.17, h * 0.13, 17, 0.05);
    a.urethra.moveTo(w * 0.48, h * 0.47);
    a.urethra.cubicTo(w * 0.5, h * 0.62, w * 0.44, h * 0.75, w * 0.36, h * 0.96);
    a.bone = blob(QPointF(w * 0.12, h * 0.6), w * 0.07, h * 0.16, 23, 0.05);
    return a;
}

// Draws from the painter's origin, so the caller moves the painter to place the figure. Nothing is
// filled, which lets the background show through, and the painter's state is put back at the end.
void anatomyLines(QPainter &p, QSizeF size, const QColor &colour)
{
    const Anatomy a = anatomyShapes(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.6));
    for (const QPainterPath *path : {&a.bladder, &a.gland, &a.bone, &a.urethra})
        p.drawPath(*path);
    p.setPen(QPen(colour, 0.8, Qt::DashLine));
    p.drawPath(a.lumen);
    // Hatching inside the gland, as an engraver would shade it.
    p.setClipPath(a.gland);
    p.setPen(QPen(colour, 0.6));
    const QRectF b = a.gland.boundingRect();
    // Each line climbs at 45 degrees from the bottom edge to the top. Starting one box height to
    // the left lets the slanted lines reach the upper left corner: a box from 200 to 300 that is
    // 60 high starts at 140 and gets 27 lines.
    for (qreal x = b.left() - b.height(); x < b.right(); x += 6)
        p.drawLine(QPointF(x, b.bottom()), QPointF(x + b.height(), b.top()));
    p.restore();
}

QImage anatomyPlate(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    const qreal w = size.width(), h = size.height();
    const Anatomy a = anatomyShapes(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The paper is opaque and covers the whole image, so it has to come before the shapes.
    paintPaper(p, img.rect(), QColor(242, 232, 210), 8, 8);
    QRadialGradient bl(QPointF(w * 0.45, h * 0.3), w * 0.4);
    bl.setColorAt(0, QColor(246, 210, 170));
    bl.setColorAt(1, QColor(214, 140, 100));
    p.setPen(QPen(QColor(120, 60, 40), 1.5));
    p.setBrush(bl);
    p.drawPath(a.bladder);
    p.setBrush(QColor(250, 236, 214));
    // The lumen is painted over the bladder, leaving a ring that reads as its wall. The gland
    // follows and covers the bladder's lower edge, and the urethra runs over both.
    p.drawPath(a.lumen);
    QRadialGradient gl(QPointF(w * 0.46, h * 0.62), w * 0.2);
    gl.setColorAt(0, QColor(236, 170, 140));
    gl.setColorAt(1, QColor(180, 90, 70));
    p.setBrush(gl);
    p.drawPath(a.gland);
    p.setPen(QPen(QColor(250, 236, 214), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(a.urethra);
    p.setPen(QPen(QColor(120, 60, 40), 1));
    // The pale channel is 3.5 pixels wide and so reaches 1.75 from its middle. A thin dark copy
    // shifted 2 pixels to the right lies along that edge and gives the channel one shaded side.
    p.drawPath(a.urethra.translated(2, 0));
    p.setBrush(QColor(236, 228, 200));
    p.setPen(QPen(QColor(140, 120, 90), 1.2));
    p.drawPath(a.bone);
    // Leader lines with the small italics of an atlas.
    p.setFont(serif(9, false, true));
    // The leader starts on the organ and ends beside its name. On a plate 200 wide, "vesica" has
    // its line end at x 160 and its text start at 162, centred on the line's end by the box of 14
    // pixels.
    const struct { QPointF from; QPointF to; const char *label; } notes[] = {
        {{w * 0.62, h * 0.26}, {w * 0.8, h * 0.12}, "vesica"},
        {{w * 0.6, h * 0.66}, {w * 0.8, h * 0.64}, "prostata"},
        {{w * 0.42, h * 0.86}, {w * 0.62, h * 0.92}, "urethra"},
    };
    for (const auto &n : notes) {
        p.setPen(QPen(QColor(60, 50, 40), 0.8));
        p.drawLine(n.from, n.to);
        p.drawText(QRectF(n.to.x() + 2, n.to.y() - 7, w - n.to.x(), 14), Qt::AlignLeft | Qt::AlignVCenter, n.label);
    }
    return img;
}

QImage endoscopyPlate(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    img.fill(QColor(8, 6, 6));
    const qreal w = size.width(), h = size.height();
    // The round field takes 92 percent of the shorter side, so it stays a circle and fits whatever
    // the proportions of the plate.
    const qreal side = std::min(w, h) * 0.92;
    const QRectF field((w - side) / 2, (h - side) / 2, side, side);
    QPainterPath circle;
    circle.addEllipse(field);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(circle);
    QRadialGradient mucosa(field.center() - QPointF(field.width() * 0.1, field.height() * 0.15), field.width() * 0.6);
    mucosa.setColorAt(0, QColor(210, 100, 90));
    mucosa.setColorAt(0.6, QColor(214, 110, 100));
    mucosa.setColorAt(1, QColor(90, 30, 30));
    p.fillRect(field, mucosa);
    // The two lateral lobes meeting in the middle, a slit of lumen between them.
    const QPointF c = field.center();
    p.setPen(QPen(QColor(150, 60, 60), 1));
    // Inside this loop side is a sign, -1 for the left lobe and 1 for the right, and hides the
    // length of the same name above.
    for (const qreal side : {-1.0, 1.0}) {
        QRadialGradient lobe(c + QPointF(side * field.width() * 0.2, -field.height() * 0.08), field.width() * 0.3);
        lobe.setColorAt(0, QColor(232, 132, 118));
        lobe.setColorAt(1, QColor(150, 52, 50));
        p.setBrush(lobe);
        // Centre offset and half width are both 0.24 of the field, so the two lobes just about
        // meet in the middle. Different seeds keep them from being copies of each other.
        p.drawPath(blob(c + QPointF(side * field.width() * 0.24, 0), field.width() * 0.24, field.height() * 0.36,
                        side > 0 ? 41 : 42, 0.05));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 10, 12));
    // Painted after the lobes, so the dark slit covers the line where they meet.
    p.drawPath(blob(c, field.width() * 0.03, field.height() * 0.22, 43, 0.2));
    // Vessels and the light's glint.
    p.setPen(QPen(QColor(170, 40, 50, 160), 0.8));
    p.setBrush(Qt::NoBrush);
    // The vessels rise from 0.85 to 0.5 of the field's height. Their feet are 0.18 of the width
    // apart and their tips 0.14, so they draw together towards the top.
    for (int i = 0; i < 5; ++i) {
        QPainterPath v;
        v.moveTo(field.left() + field.width() * (0.1 + 0.18 * i), field.top() + field.height() * 0.85);
        v.cubicTo(field.left() + field.width() * (0.2 + 0.15 * i), field.top() + field.height() * 0.7,
                  field.left() + field.width() * (0.1 + 0.16 * i), field.top() + field.height() * 0.6,
                  field.left() + field.width() * (0.2 + 0.14 * i), field.top() + field.height() * 0.5);
        p.drawPath(v);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(c.x() - field.width() * 0.28, c.y() - field.height() * 0.25, field.width() * 0.08, field.height() * 0.05));
    // The rim's pen is centred on the edge of the circle; with the clip still on, its outer half
    // would be cut away.
    p.setClipping(false);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(field);
    return img;
}

QImage uroflowDiagram(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    const qreal w = size.width(), h = size.height();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(250, 250, 244));
    // Margins are 26 pixels on the left, 16 above, 8 on the right and 20 below, leaving room for
    // the axis names. The image must be wider than 34 and higher than 36 pixels for a plot to
    // remain.
    const QRectF plot(26, 16, w - 34, h - 36);
    // Graph paper.
    for (int i = 0; i <= 10; ++i) {
        p.setPen(QPen(QColor(170, 210, 190), i % 5 ? 0.5 : 1));
        p.drawLine(QPointF(plot.left() + plot.width() * i / 10, plot.top()),
                   QPointF(plot.left() + plot.width() * i / 10, plot.bottom()));
        p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / 10),
                   QPointF(plot.right(), plot.top() + plot.height() * i / 10));
    }
    // peak and length are fractions of the plot's height and width. skew is an exponent on a sine
    // arch: below 1 it gives a fuller curve, above 1 a slimmer one with slow ends. The arch itself
    // stays symmetrical.
    auto curve = [&](qreal peak, qreal length, qreal skew) {
        QPainterPath path;
        path.moveTo(plot.bottomLeft());
        for (int i = 0; i <= 80; ++i) {
            const qreal t = i / 80.0;
            // t stays within 0 to 1, where the sine is not negative; a negative base with a
            // fractional exponent would give NaN. The ripple adds at most 6 percent: at t = 0.5
            // with peak 0.85 the result is 0.85 * 1.055, about 0.9, still inside the plot.
            const qreal y = peak * std::pow(std::sin(std::numbers::pi * t), skew) *
                            (1 + 0.06 * std::sin(t * 40));
            path.lineTo(plot.left() + plot.width() * length * t, plot.bottom() - plot.height() * y);
        }
        return path;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 90, 160), 2));
    p.drawPath(curve(0.85, 0.45, 0.8));
    p.setPen(QPen(ink::deepRed, 2));
    p.drawPath(curve(0.32, 0.95, 1.4));
    p.setPen(QPen(ink::darkText, 1.2));
    // The axes follow the curves, so they lie over the curves' feet.
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.setFont(sans(9));
    p.drawText(QRectF(0, plot.top() - 14, 60, 12), Qt::AlignLeft, "Q ml/s");
    p.drawText(QRectF(plot.right() - 40, plot.bottom() + 3, 40, 12), Qt::AlignRight, "t (s)");
    p.setPen(QColor(30, 90, 160));
    p.drawText(QRectF(plot.left() + plot.width() * 0.3, plot.top() + 2, 80, 12), Qt::AlignLeft, "normal");
    p.setPen(ink::deepRed);
    // The name starts at 0.48 of the plot's height, above the lower curve, which reaches at most
    // 0.32 * 1.06 = 0.34.
    p.drawText(QRectF(plot.left() + plot.width() * 0.62, plot.bottom() - plot.height() * 0.48, 80, 12),
               Qt::AlignLeft, "obstructed");
    return img;
}

// Built from back to front within an oval: backdrop, jacket, collar, tie, neck, head, hair and
// features. Widths follow w and heights follow h, so the size's proportions shape the face; the
// head is taller than wide as long as w is less than about 2.1 times h.
QImage portrait(QSize size)
{
    QImage img = newPicture(size.width(), size.height());
    const qreal w = size.width(), h = size.height();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintPaper(p, img.rect(), QColor(232, 220, 196), 61, 10);
    const QRectF oval(w * 0.28, h * 0.04, w * 0.44, h * 0.92);
    QPainterPath frame;
    frame.addEllipse(oval);
    QRadialGradient studio(oval.center() - QPointF(oval.width() * 0.2, oval.height() * 0.2), oval.height() * 0.8);
    studio.setColorAt(0, QColor(208, 184, 150));
    studio.setColorAt(1, QColor(110, 84, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(studio);
    p.drawPath(frame);
    // The jacket runs down to the bottom of the image, and this clip cuts it to the oval.
    p.setClipPath(frame);
    const QPointF headCentre(w * 0.5, h * 0.4);
    // Shoulders in a dark jacket, white collar and a tie.
    QPainterPath body;
    body.moveTo(w * 0.22, h);
    body.cubicTo(w * 0.26, h * 0.74, w * 0.38, h * 0.7, w * 0.5, h * 0.69);
    body.cubicTo(w * 0.62, h * 0.7, w * 0.74, h * 0.74, w * 0.78, h);
    body.closeSubpath();
    QLinearGradient jacket(QPointF(w * 0.3, h * 0.7), QPointF(w * 0.7, h));
    jacket.setColorAt(0, QColor(70, 54, 42));
    jacket.setColorAt(1, QColor(30, 22, 16));
    p.setBrush(jacket);
    p.drawPath(body);
    QPolygonF collar;
    collar << QPointF(w * 0.44, h * 0.68) << QPointF(w * 0.5, h * 0.8) << QPointF(w * 0.56, h * 0.68);
    p.setBrush(QColor(236, 228, 212));
    p.drawPolygon(collar);
    QPolygonF tie;
    tie << QPointF(w * 0.485, h * 0.72) << QPointF(w * 0.515, h * 0.72) << QPointF(w * 0.525, h) << QPointF(w * 0.475, h);
    p.setBrush(QColor(90, 40, 36));
    p.drawPolygon(tie);
    // Neck and head, shaded from the left window light.
    p.setBrush(QColor(186, 150, 116));
    // The neck reaches from 0.52 to 0.70 of the height. The head ends at 0.4 + 0.18 = 0.58 and is
    // painted next, so it hides the neck's upper edge.
    p.drawRect(QRectF(w * 0.46, h * 0.52, w * 0.08, h * 0.18));
    QRadialGradient skin(headCentre - QPointF(w * 0.03, h * 0.05), h * 0.26);
    skin.setColorAt(0, QColor(226, 196, 160));
    skin.setColorAt(1, QColor(150, 112, 84));
    p.setBrush(skin);
    p.drawEllipse(headCentre, w * 0.085, h * 0.18);
    // Grey hair swept back, glasses, a moustache.
    QPainterPath hair;
    hair.moveTo(headCentre + QPointF(-w * 0.088, -h * 0.02));
    // Two arcs between the same temples make a crescent. The outer one peaks at 0.25 * 0.02 + 0.75
    // * 0.22 = 0.17 of the height above the head's centre, the inner one at 0.095, which leaves
    // the forehead bare.
    hair.cubicTo(headCentre + QPointF(-w * 0.1, -h * 0.22), headCentre + QPointF(w * 0.1, -h * 0.22),
                 headCentre + QPointF(w * 0.088, -h * 0.02));
    hair.cubicTo(headCentre + QPointF(w * 0.06, -h * 0.12), headCentre + QPointF(-w * 0.06, -h * 0.12),
                 headCentre + QPointF(-w * 0.088, -h * 0.02));
    p.setBrush(QColor(196, 190, 180));
    p.drawPath(hair);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 84, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headCentre + QPointF(0, h * 0.02), headCentre + QPointF(w * 0.006, h * 0.06));
    p.drawLine(headCentre + QPointF(w * 0.006, h * 0.06), headCentre + QPointF(-w * 0.006, h * 0.065));
    p.setPen(QPen(QColor(150, 140, 130), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (qreal dx : {-0.04, 0.04})
        p.drawLine(headCentre + QPointF(w * (dx - 0.022), -h * 0.045), headCentre + QPointF(w * (dx + 0.022), -h * 0.05));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 30));
    for (qreal dx : {-0.04, 0.04})
        p.drawEllipse(headCentre + QPointF(w * dx, h * 0.003), 1.6, 1.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 36, 28), 1.4));
    for (qreal dx : {-0.04, 0.04})
        p.drawEllipse(headCentre + QPointF(w * dx, 0), w * 0.03, h * 0.035);
    // The lenses are centred 0.04 from the middle with a half width of 0.03, so their inner edges
    // are at 0.01, exactly where the bridge begins and ends.
    p.drawLine(headCentre + QPointF(-w * 0.01, 0), headCentre + QPointF(w * 0.01, 0));
    p.setPen(QPen(QColor(120, 110, 100), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headCentre + QPointF(-w * 0.025, h * 0.09), headCentre + QPointF(w * 0.025, h * 0.09));
    // The frame's line straddles the oval and the gold ring lies 4 pixels outside it, so neither
    // would show fully under the clip.
    p.setClipping(false);
    p.setPen(QPen(QColor(120, 90, 50), 3));
    p.drawPath(frame);
    p.setPen(QPen(ink::gold, 1));
    p.drawEllipse(oval.adjusted(-4, -4, 4, 4));
    return img;
}

// The plate is drawn at its own size with at as its top left corner. Leave at least 4 pixels
// around it for the frame, a little more at the right and bottom for the shadow, and 17 rows below
// it for a caption.
void placePlate(QPainter &p, const QImage &plate, QPoint at, const QString &caption)
{
    const QRect r(at, plate.size());
    // The shadow comes first, so the opaque plate covers its middle and just the offset edges
    // show.
    dropShadow(p, r, 5);
    p.drawImage(at, plate);
    p.save();
    p.setPen(QPen(QColor(250, 246, 236), 3));
    p.setBrush(Qt::NoBrush);
    // The uneven offsets make up for drawRect reaching one pixel beyond the rectangle's size: the
    // line runs 2 pixels outside the plate on all four sides, and the next one 4 pixels outside.
    p.drawRect(r.adjusted(-2, -2, 1, 1));
    p.setPen(QColor(120, 100, 70));
    p.drawRect(r.adjusted(-4, -4, 3, 3));
    p.restore();
    // An empty caption paints nothing and leaves no ledger entry. The strip starts 5 pixels below
    // the plate's last row, one below the outer frame line, and text() shrinks a long caption
    // towards the plate's width.
    if (!caption.isEmpty())
        text(p, QRect(r.left(), r.bottom() + 5, r.width(), 13), caption, serif(11, false, true),
             QColor(240, 230, 205), Qt::AlignCenter, QColor(0, 0, 0, 150));
}

}
