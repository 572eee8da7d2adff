/*
 * Supplies the painting primitives behind the pictures and keeps one process-wide record of what
 * was painted where. Textures are computed pixel by pixel in a separate image and then drawn
 * through the caller's painter, so its transform and clip still apply. The random parts take their
 * seed from the caller, so a repeated call gives the same pixels. startLedger picks the device to
 * watch; after that, text() and noteMark() add entries when their painter works on that device,
 * and ledger() hands the entries out.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <random>

namespace art {

namespace {

// The device pointer is compared and not followed; while it is null, before startLedger, no
// painter matches and nothing is recorded.
struct Ledger
{
    const QPaintDevice *device = nullptr;
    std::vector<PaintedItem> items;
};

Ledger &theLedger()
{
    static Ledger ledger;
    return ledger;
}

// Text painted into some other image, such as a plate prepared separately, is ignored. The area
// passes through the painter's transform, so entries are in the device's pixels even when the
// caller has moved or scaled the painter.
void note(QPainter &p, const QRect &area, const QString &what, bool isText)
{
    Ledger &l = theLedger();
    if (p.device() == l.device)
        l.items.push_back({p.transform().mapRect(area), what, isText});
}

int clampByte(int v)
{
    return std::clamp(v, 0, 255);
}

}

// Integer division drops fractions: 10680, 540 becomes 712, 36. Position and size are cut
// separately, so left 29 with width 29 gives 1 and 1, although 58 / 15 would be 3.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

QImage newPicture(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so the fill is needed. Both formats hold 32 bits per
    // pixel, which the QRgb access in addNoise relies on.
    image.fill(alpha ? Qt::transparent : Qt::white);
    return image;
}

// Needs a 32-bit image and a strength of zero or more, since the distribution's lower bound may
// not exceed its upper one. Numbers are drawn row by row, so the same seed, area and strength
// repeat the same grain.
void addNoise(QImage &image, const QRect &area, int strength, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(-strength, strength);
    // Clipping keeps scanLine within the image; an area wholly outside gives an empty rectangle
    // and the loops do not run.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            // One offset for the three channels changes the brightness and leaves the tint mostly
            // alone; alpha is kept.
            const int n = d(rng);
            const QRgb c = line[x];
            line[x] = qRgba(clampByte(qRed(c) + n), clampByte(qGreen(c) + n),
                            clampByte(qBlue(c) + n), qAlpha(c));
        }
    }
}

void paintPaper(QPainter &p, const QRect &area, const QColor &base, unsigned seed, int grain)
{
    QImage paper(area.size(), QImage::Format_RGB32);
    paper.fill(base);
    // The halving makes grain the full spread: 10 gives offsets from -5 to 5.
    addNoise(paper, paper.rect(), grain / 2, seed);
    {
        // Fibres: short faint strokes, lighter and darker than the ground.
        QPainter fp(&paper);
        fp.setRenderHint(QPainter::Antialiasing);
        std::mt19937 rng(seed * 7 + 1);
        std::uniform_real_distribution<double> ux(0, area.width()), uy(0, area.height());
        std::uniform_real_distribution<double> angle(0, 6.283), length(4, 14);
        // One fibre for each 300 pixels of area: 300 x 200 gives 200.
        const int fibres = area.width() * area.height() / 300;
        for (int i = 0; i < fibres; ++i) {
            const double x = ux(rng), y = uy(rng), a = angle(rng), l = length(rng);
            fp.setPen(QPen(i % 2 ? base.darker(108) : base.lighter(104), 0.7));
            fp.drawLine(QPointF(x, y), QPointF(x + l * std::cos(a), y + l * std::sin(a)));
        }
    }
    p.drawImage(area.topLeft(), paper);
}

void paintRelief(QPainter &p, const QRect &area, const QColor &base, unsigned seed)
{
    const int w = area.width(), h = area.height();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0, 6.283);
    const double a = phase(rng), b = phase(rng), c = phase(rng);
    auto height = [&](double x, double y) {
        // A tooled lozenge lattice over slow swells, like a pressed binding.
        const double lattice = std::abs(std::sin((x + y) * 0.045 + a)) +
                               std::abs(std::sin((x - y) * 0.045 + b));
        // The lattice term runs from 0 to 2; cubing it flattens the valleys and sharpens the
        // crests, up to 2.4 after scaling. The swells add at most 0.9 either way.
        return std::pow(lattice, 3) * 0.3 + std::sin(x * 0.012 + std::sin(y * 0.015 + c) * 2) * 0.9;
    };
    QImage relief(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(relief.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Slopes are taken across two pixels. The height is a formula and not a stored map, so
            // asking for -1 or w at the edges needs no special case.
            const double dx = height(x + 1, y) - height(x - 1, y);
            const double dy = height(x, y + 1) - height(x, y - 1);
            // Level ground keeps the base colour. With dx 0.2 and dy 0.1 the shade is (-0.09 -
            // 0.1) * 16 = -3.04, so each channel drops by 3.
            const int shade = int(std::lround((-0.45 * dx - dy) * 16.0));
            line[x] = qRgb(clampByte(base.red() + shade), clampByte(base.green() + shade),
                           clampByte(base.blue() + shade));
        }
    }
    addNoise(relief, relief.rect(), 3, seed + 3);
    p.drawImage(area.topLeft(), relief);
}

void paintVerticalGradient(QPainter &p, const QRect &area, const QColor &top,
                           const QColor &bottom)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(area, g);
}

void bevel(QPainter &p, const QRect &area, const QColor &face, bool sunken, int depth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // An invalid face colour means that only the edges are drawn over what is already there.
    if (face.isValid())
        p.fillRect(area, face);
    const QColor light = QColor(255, 255, 255, 170), dark = QColor(0, 0, 0, 110);
    for (int i = 0; i < depth; ++i) {
        const QRect r = area.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(sunken ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.restore();
}

// Must be called before the card is drawn. Stacked translucent rectangles, shifted 3 pixels right
// and down, add up towards the middle: spread 5 gives five layers of alpha 60 / 5 = 12. Spread 0
// draws nothing and never reaches the division; above 60 the alpha becomes 0.
void dropShadow(QPainter &p, const QRect &area, int spread)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = spread; i > 0; --i) {
        p.setBrush(QColor(0, 0, 0, 60 / spread));
        p.drawRoundedRect(QRectF(area).adjusted(-i + 3, -i + 3, i + 3, i + 3), i, i);
    }
    p.restore();
}

void buttonWell(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, so antialiasing does not
    // smear it over two.
    const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(252, 249, 240));
    g.setColorAt(1, QColor(232, 224, 204));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 132, 100), 1));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(r.topLeft() + QPointF(4, 1), r.topRight() + QPointF(-4, 1));
    p.restore();
}

// y is the middle line; the divider covers five rows, y - 2 to y + 2, and the gold line stops 6
// pixels short at both ends.
void rule(QPainter &p, int x1, int x2, int y, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colour);
    p.drawLine(x1, y - 2, x2, y - 2);
    p.drawLine(x1, y + 2, x2, y + 2);
    p.setPen(QPen(ink::gold, 1));
    p.drawLine(x1 + 6, y, x2 - 6, y);
    p.restore();
}

QFont serif(qreal pixelSize, bool bold, bool italic)
{
    QFont f("Liberation Serif");
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont sans(qreal pixelSize, bool bold, bool italic)
{
    QFont f = serif(pixelSize, bold, italic);
    f.setFamily("Liberation Sans");
    return f;
}

// Steps down one pixel at a time and stops at 6, so a long text can still be wider than maxWidth.
// A font sized in points reports a pixel size of -1 and comes back unchanged.
QFont fitted(QFont font, const QString &text, int maxWidth)
{
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > maxWidth)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QRect text(QPainter &p, const QRect &box, const QString &s, QFont font, const QColor &colour,
           int align, const QColor &shadow)
{
    font = fitted(font, s, box.width());
    p.save();
    p.setFont(font);
    const QRect covered = p.boundingRect(box, align, s);
    if (shadow.isValid()) {
        p.setPen(shadow);
        p.drawText(box.translated(1, 1), align, s);
    }
    p.setPen(colour);
    p.drawText(box, align, s);
    p.restore();
    // The ink box: the line height holds ascent and descent, the ink sits in between.
    const QFontMetrics fm(font);
    // With covered top 10, height 22, ascent 18, cap height 13 and descent 4, the ink starts at 10
    // + 5 - 1 = 14 and is 22 - 5 - 2 + 1 = 16 high. The ledger gets this tighter box, so the blank
    // space above capitals does not count as painted text; the caller gets the full one.
    const int inkTop = covered.top() + (fm.ascent() - fm.capHeight()) - 1;
    const QRect ink(covered.left(), inkTop, covered.width(),
                    covered.height() - (fm.ascent() - fm.capHeight()) - fm.descent() / 2 + 1);
    note(p, ink, s, true);
    return covered;
}

// Call this before painting on the device. It replaces the whole record, so entries read earlier
// through the reference from ledger() are gone.
void startLedger(const QPaintDevice *device)
{
    theLedger() = Ledger{device, {}};
}

const std::vector<PaintedItem> &ledger()
{
    return theLedger().items;
}

void noteMark(QPainter &p, const QRect &area, const QString &what)
{
    note(p, area, what, false);
}

}
