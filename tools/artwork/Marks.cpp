/*
 * Paints the emblems of the publisher, sponsor, society, developer and institution as vector
 * shapes with lettering, at sizes derived mostly from the area the caller passes. Round marks are
 * first fitted into a centred square, and the two seals share one routine for letters on an arc.
 * The publisher's mark is a building block: its logo and its seal both call it, so they also pass
 * on the report it makes to noteMark. Shape drawing sits between save and restore, so a caller's
 * pen, brush and render hints survive.
 */
#include "Marks.h"

#include "Canvas.h"
#include "Names.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace art {

namespace {

// Gives the largest square that fits the area, sharing the spare length equally between both ends.
// An area of 100 by 60 at the origin yields a square of side 60 starting at x 20, y 0.
QRectF centredSquare(const QRectF &area)
{
    const qreal side = std::min(area.width(), area.height());
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

// Letters set round the upper part of a circle, centred on its top.
void ringText(QPainter &p, const QPointF &centre, qreal radius, const QString &s,
              const QFont &font, const QColor &colour)
{
    p.save();
    p.setFont(font);
    p.setPen(colour);
    const QFontMetricsF fm(font);
    const qreal total = fm.horizontalAdvance(s);
    // Arc length divided by radius is an angle in radians, so half the text's angle goes to the
    // left of the top. A width of 100 on a radius of 50 spans 2 radians and starts at -1. The
    // radius must therefore not be zero, and text wider than the circumference would run over its
    // own beginning.
    qreal angle = -total / radius / 2; // radians from the top, leftwards negative
    for (const QChar ch : s) {
        const qreal w = fm.horizontalAdvance(ch);
        const qreal mid = angle + w / radius / 2;
        // The inner save keeps one letter's rotation from adding to the next one's.
        p.save();
        p.translate(centre);
        p.rotate(mid * 180 / std::numbers::pi);
        // In the turned coordinates the circle's top is at y = -radius, so the baseline touches
        // the circle and the letters stand outside it. Moving left by half the width centres the
        // letter on its own angle.
        p.drawText(QPointF(-w / 2, -radius), QString(ch));
        p.restore();
        angle += w / radius;
    }
    p.restore();
}

// Fills with a highlight set towards the upper left and draws the outline with whatever pen the
// caller left. In a square, the lower right rim is about 0.78 widths from the highlight, so it
// nearly reaches the full edge colour at 0.8.
void disc(QPainter &p, const QRectF &r, const QColor &centre, const QColor &edge)
{
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.8);
    g.setColorAt(0, centre);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.drawEllipse(r);
}

}

void publisherMark(QPainter &p, const QRectF &area)
{
    const QRectF s = centredSquare(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    disc(p, s, ink::navy.lighter(150), ink::navy);
    // The stroke straddles its path: inset by 8% with a width of 6%, the ring covers 5% to 11% in
    // from the rim, leaving navy on both sides. Below about 17 units the minimum width of 1 takes
    // over.
    p.setPen(QPen(ink::gold, std::max(1.0, s.width() * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(s.adjusted(s.width() * 0.08, s.width() * 0.08, -s.width() * 0.08,
                             -s.width() * 0.08));
    // The open book: two pages meeting at the spine.
    const qreal u = s.width() / 10;
    // This is the foot of the spine, and both pages are drawn relative to it in tenths of the
    // side.
    const QPointF c = s.center() + QPointF(0, u * 0.6);
    QPainterPath left, right;
    left.moveTo(c);
    left.cubicTo(c + QPointF(-u, -u * 0.9), c + QPointF(-2.6 * u, -u * 0.9), c + QPointF(-3.2 * u, -u * 0.4));
    left.lineTo(c + QPointF(-3.2 * u, -u * 2.9));
    left.cubicTo(c + QPointF(-2.6 * u, -u * 3.4), c + QPointF(-u, -u * 3.4), c + QPointF(0, -u * 2.5));
    left.closeSubpath();
    // Mirrors the left page about the spine by mapping x to 2 * c.x() - x, so changes to the left
    // page carry over. With c.x() at 50, an outer edge at 18 lands on 82.
    right = QTransform(-1, 0, 0, 1, 2 * c.x(), 0).map(left);
    p.setPen(QPen(ink::navy, std::max(0.6, u * 0.15)));
    p.setBrush(QColor(250, 246, 232));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(ink::gold, std::max(0.8, u * 0.3), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -u * 2.5), c + QPointF(0, -u * 4.2));
    p.restore();
    noteMark(p, s.toAlignedRect(), "publisher's mark");
}

// The mark takes a square of the full height at the left, then a gap of a fifth of the height, and
// the words get the rest. In an area of 77 by 41 that leaves 28 for the words, so the area must be
// clearly wider than tall.
void publisherLogo(QPainter &p, const QRect &area, bool onDark)
{
    const EditionNames &n = names();
    const int side = area.height();
    publisherMark(p, QRectF(area.left(), area.top(), side, side));
    const QRect words(area.left() + side + side / 5, area.top(), area.width() - side - side / 5,
                      area.height());
    const QColor name = onDark ? QColor(250, 240, 215) : ink::navy;
    const QColor line = onDark ? ink::gold.lighter(130) : ink::deepRed;
    const QColor shadow = onDark ? QColor(0, 0, 0, 140) : QColor();
    // The two text boxes meet without overlapping. With a side of 41 the name has rows 0 to 24 and
    // the line below starts at row 25.
    text(p, words.adjusted(0, 0, 0, -side * 40 / 100), n.publisher.toUpper(),
         serif(side * 0.5, true), name, Qt::AlignLeft | Qt::AlignBottom, shadow);
    text(p, words.adjusted(0, side * 62 / 100, 0, 0), n.publisherLine, serif(side * 0.3, false, true),
         line, Qt::AlignLeft | Qt::AlignTop, shadow);
}

// From the centre outwards, in fractions of the side: the mark reaches 0.24, the inner ring lies
// at 0.3, the letters stand on 0.34 and the rim is at 0.5. Changing one inset means checking its
// neighbours.
void publisherSeal(QPainter &p, const QRectF &area)
{
    const QRectF s = centredSquare(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Set before the disc is filled, because that same call draws the navy rim.
    p.setPen(QPen(ink::navy, std::max(1.0, s.width() * 0.03)));
    disc(p, s, QColor(252, 248, 236), QColor(226, 214, 186));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(s.adjusted(s.width() * 0.2, s.width() * 0.2, -s.width() * 0.2, -s.width() * 0.2));
    ringText(p, s.center(), s.width() * 0.34,
             names().publisher.toUpper(), sans(s.width() * 0.12, true), ink::navy);
    p.restore();
    publisherMark(p, s.adjusted(s.width() * 0.26, s.width() * 0.26, -s.width() * 0.26, -s.width() * 0.26));
    noteMark(p, s.toAlignedRect(), "publisher's seal");
}

void sponsorLogo(QPainter &p, const QRect &area, bool onDark)
{
    const EditionNames &n = names();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = area.height();
    const QRectF emblem(area.left(), area.top(), h * 0.62, h * 0.62);
    // A drop held in a ribbon that sweeps under it.
    QPainterPath drop;
    const QPointF top(emblem.center().x(), emblem.top());
    // The two curves mirror each other and leave the top at a slant, which makes the point, but
    // meet level at the bottom, which makes it round. A curve reaches only three quarters of its
    // control offset, so an emblem 62 wide holds a drop about 42 wide.
    drop.moveTo(top);
    drop.cubicTo(top + QPointF(emblem.width() * 0.45, emblem.height() * 0.45),
                 top + QPointF(emblem.width() * 0.45, emblem.height() * 0.98),
                 top + QPointF(0, emblem.height() * 0.98));
    drop.cubicTo(top + QPointF(-emblem.width() * 0.45, emblem.height() * 0.98),
                 top + QPointF(-emblem.width() * 0.45, emblem.height() * 0.45), top);
    QLinearGradient g(emblem.topLeft(), emblem.bottomRight());
    g.setColorAt(0, ink::teal.lighter(160));
    g.setColorAt(1, ink::teal.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(drop);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(emblem.center().x() - h * 0.1, emblem.top() + h * 0.3, h * 0.08, h * 0.12));
    QPainterPath ribbon;
    ribbon.moveTo(area.left(), area.top() + h * 0.72);
    // The bends are placed by height but the end by the area's right edge, so in a wide area the
    // sweep stays near the emblem and the rest runs out long.
    ribbon.cubicTo(area.left() + h * 0.4, area.top() + h * 0.5, area.left() + h * 0.9,
                   area.top() + h * 0.95, area.right(), area.top() + h * 0.66);
    p.setPen(QPen(onDark ? ink::gold.lighter(120) : ink::gold, std::max(1.0, h * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribbon);
    p.restore();
    const QColor word = onDark ? QColor(240, 250, 250) : ink::teal.darker(130);
    const QRect words(int(emblem.right() + h * 0.12), area.top(),
                      int(area.right() - emblem.right() - h * 0.12), int(h * 0.62));
    // The first word is set large and the remaining words go in the row below. A name of one word
    // leaves that row empty.
    const QString first = n.sponsor.section(' ', 0, 0).toUpper();
    text(p, words.adjusted(0, 0, 0, -int(h * 0.22)), first, serif(h * 0.42, true), word,
         Qt::AlignLeft | Qt::AlignBottom);
    // With a height of 100, the first word has 0 to 40, this row 40 to 62 and the sponsor's line
    // the last 20, which leaves a band for the ribbon.
    text(p, words.adjusted(0, int(h * 0.4), 0, 0), n.sponsor.section(' ', 1), sans(h * 0.2),
         word, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRect(area.left(), int(area.top() + h * 0.8), area.width(), int(h * 0.2)),
         n.sponsorLine, serif(h * 0.18, false, true), word, Qt::AlignRight | Qt::AlignBottom);
    noteMark(p, area, "sponsor's logo");
}

void societyMark(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = area.height();
    // The inset of 1 keeps the outline, which spreads 0.75 beyond its path, inside the area.
    const QRectF shield(area.left() + 1, area.top() + 1, h * 0.8, h - 2);
    QPainterPath path;
    path.moveTo(shield.topLeft());
    path.lineTo(shield.topRight());
    path.lineTo(shield.right(), shield.top() + shield.height() * 0.55);
    path.quadTo(shield.right(), shield.bottom() - shield.height() * 0.1, shield.center().x(), shield.bottom());
    path.quadTo(shield.left(), shield.bottom() - shield.height() * 0.1, shield.left(), shield.top() + shield.height() * 0.55);
    path.closeSubpath();
    QLinearGradient g(shield.topLeft(), shield.bottomRight());
    g.setColorAt(0, QColor(40, 80, 150));
    g.setColorAt(1, ink::navy);
    p.setBrush(g);
    p.setPen(QPen(ink::gold, 1.5));
    p.drawPath(path);
    // A wave across the shield: the sea of the society's name.
    QPainterPath wave;
    // The wave's end insets and vertical offsets are fixed units, so its swell does not grow with
    // the shield.
    wave.moveTo(shield.left() + 3, shield.center().y() + 3);
    wave.cubicTo(shield.left() + shield.width() * 0.35, shield.center().y() - 4,
                 shield.left() + shield.width() * 0.65, shield.center().y() + 8, shield.right() - 3,
                 shield.center().y() + 1);
    p.setPen(QPen(QColor(230, 240, 255), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.restore();
    text(p, shield.adjusted(2, 2, -2, -shield.height() * 0.55).toRect(), names().societyShort,
         serif(h * 0.3, true), QColor(250, 240, 210));
    const QRect words(int(shield.right() + 4), int(area.top()), int(area.right() - shield.right() - 4),
                      int(h));
    const QStringList parts = names().society.split(' ');
    // One word to a row, each 0.3 of the height, starting at 0.08. Three words end at 0.98, so a
    // fourth would fall below the area.
    for (int i = 0; i < parts.size(); ++i)
        text(p, QRect(words.left(), words.top() + int(h * (0.08 + 0.3 * i)), words.width(), int(h * 0.3)),
             parts[i].toUpper(), sans(h * 0.2, true), ink::navy, Qt::AlignLeft | Qt::AlignVCenter);
    noteMark(p, area.toAlignedRect(), "society's mark");
}

void developerLogo(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Capping the disc at 72% of the height keeps room for the two lines of text underneath. In a
    // narrow area the width decides instead, and the text gets more room.
    const qreal side = std::min<qreal>(area.width(), area.height() * 0.72);
    const QRectF d(area.center().x() - side / 2, area.top() + 4, side, side);
    // A disc with rainbow sheen and a prism ray crossing it.
    QConicalGradient sheen(d.center(), 30);
    // The first and last tones are equal because a conical gradient joins its ends, and different
    // ones would show a seam.
    const QColor tones[] = {{200, 210, 230}, {250, 220, 190}, {200, 240, 210}, {210, 200, 245}, {200, 210, 230}};
    for (int i = 0; i < 5; ++i)
        sheen.setColorAt(i / 4.0, tones[i]);
    p.setPen(QPen(QColor(90, 100, 120), 1.5));
    p.setBrush(sheen);
    p.drawEllipse(d);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(d.center() - QPointF(side * 0.12, side * 0.12), QSizeF(side * 0.24, side * 0.24)));
    QPolygonF prism;
    prism << d.center() + QPointF(0, -side * 0.36) << d.center() + QPointF(side * 0.32, side * 0.22)
          << d.center() + QPointF(-side * 0.32, side * 0.22);
    p.setBrush(QColor(255, 255, 255, 90));
    p.setPen(QPen(ink::navy, 2));
    p.drawPolygon(prism);
    const QColor ray[] = {{200, 40, 40}, {230, 160, 30}, {40, 150, 60}, {40, 80, 190}};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(ray[i], 2));
        // The rays share one start inside the prism and fan out past the disc's edge. With a side
        // of 100 they end 56 right of the centre and 2, 9, 16 and 23 below it.
        p.drawLine(d.center() + QPointF(side * 0.14, 0), d.center() + QPointF(side * 0.56, side * (0.02 + 0.07 * i)));
    }
    p.restore();
    // The space left under the disc is split 6 to 4. An area of 100 by 100 gives a disc ending at
    // 76, text from 80, and rows of 11 and 7 after integer division.
    const int below = int(d.bottom()) + 4;
    text(p, QRect(area.left(), below, area.width(), (area.bottom() - below) * 6 / 10),
         names().developer.section(' ', 0, 0).toUpper(), serif(area.height() * 0.13, true), ink::navy);
    text(p, QRect(area.left(), below + (area.bottom() - below) * 6 / 10, area.width(),
                  (area.bottom() - below) * 4 / 10),
         names().developer.section(' ', 1), sans(area.height() * 0.08, false, true), ink::deepRed);
    noteMark(p, area, "developer's logo");
}

void institutionSeal(QPainter &p, const QRectF &area, const QString &ringLabel)
{
    const QRectF s = centredSquare(area);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink::deepRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(s.adjusted(1, 1, -1, -1));
    p.setPen(QPen(ink::deepRed, 1));
    p.drawEllipse(s.adjusted(s.width() * 0.22, s.width() * 0.22, -s.width() * 0.22, -s.width() * 0.22));
    ringText(p, s.center(), s.width() * 0.34, ringLabel, serif(s.width() * 0.1, true), ink::deepRed);
    // The lamp of learning: a bowl, a handle and a flame.
    const qreal u = s.width() / 20;
    // The lamp is measured in twentieths of the side from the middle of the bowl's brim. Its
    // farthest point lies about 5 units from the seal's centre, inside the inner ring at 5.6, so
    // enlarging it soon touches the ring.
    const QPointF c = s.center() + QPointF(u * 0.5, u * 1.5);
    QPainterPath bowl;
    bowl.moveTo(c + QPointF(-3.5 * u, 0));
    bowl.quadTo(c + QPointF(0, 3.2 * u), c + QPointF(3.5 * u, 0));
    // Running past the brim and upwards forms the handle, and closing the path draws the sloping
    // top back to the left tip.
    bowl.lineTo(c + QPointF(4.5 * u, -1.2 * u));
    bowl.closeSubpath();
    p.setBrush(ink::deepRed);
    p.drawPath(bowl);
    QPainterPath flame;
    // The flame is rooted just above the bowl's left tip, opposite the handle, and keeps the thin
    // red pen as its outline.
    const QPointF f = c + QPointF(-3.5 * u, -0.3 * u);
    flame.moveTo(f);
    flame.cubicTo(f + QPointF(-1.6 * u, -1.5 * u), f + QPointF(0, -3 * u), f + QPointF(0.2 * u, -4.2 * u));
    flame.cubicTo(f + QPointF(1.2 * u, -2.6 * u), f + QPointF(1.4 * u, -1.2 * u), f);
    p.setBrush(ink::gold);
    p.drawPath(flame);
    p.restore();
    noteMark(p, s.toAlignedRect(), "institution's seal");
}

}
