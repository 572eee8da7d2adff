/*
 * Draws a fixed set of medical illustrations in code and saves them as BMP and JPEG files.
 * Figures::write walks a table that pairs a file name and format with a drawing function, gives
 * each function a painter on a fresh paper-coloured canvas, then saves the result. The drawing
 * functions share small helpers for titles, pointer labels and chart axes. Helpers leave their
 * pen, brush and font set on the painter, so the order of calls within a figure matters, and later
 * shapes cover earlier ones. Text is drawn through QPainter, so a QGuiApplication must exist
 * before write is called.
 */
#include "Figures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Most drawing code uses literal coordinates laid out for this canvas, such as 512 for the
// horizontal middle. Changing the width or height alone moves the captions and backgrounds that
// use these constants but not the shapes.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

const QColor kPaper(250, 246, 236);
const QColor kInk(40, 40, 60);
const QColor kKidney(168, 72, 62);
const QColor kUrine(236, 206, 96);
const QColor kMucosa(226, 150, 150);

// The caption and the plate number share one rectangle, one aligned left and the other right, so a
// long caption would run into the plate number. The band ends at the rule at y 76; figures start
// below it. Leaves the 14 point font and a thin ink pen set.
void title(QPainter &p, const QString &text, const QString &plate)
{
    p.setPen(kInk);
    p.setFont(QFont("Liberation Sans", 26, QFont::Bold));
    p.drawText(QRect(40, 20, kWidth - 80, 50), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setFont(QFont("Liberation Sans", 14));
    p.drawText(QRect(40, 20, kWidth - 80, 50), Qt::AlignRight | Qt::AlignVCenter, plate);
    p.drawLine(40, 76, kWidth - 40, 76);
}

// Draws a pointer line from the text at "at" to a dot on the spot "to". It leaves a solid ink
// brush set, so callers add labels after their shapes or set the brush again.
void label(QPainter &p, QPointF at, QPointF to, const QString &text)
{
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(at, to);
    p.setBrush(kInk);
    p.drawEllipse(to, 3, 3);
    p.setFont(QFont("Liberation Sans", 15));
    // The text goes on the side away from the target so that the line never crosses it. With at.x
    // 120 and a target further right, the box spans -140 to 114 and the text is right-aligned,
    // ending 6 pixels before the line.
    const bool left = at.x() < to.x();
    const QRectF box = left ? QRectF(at.x() - 260, at.y() - 14, 254, 28) : QRectF(at.x() + 6, at.y() - 14, 254, 28);
    p.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
}

// All x offsets are multiplied by m, so mirroring flips the outline about the centre. Unmirrored,
// the notch faces right: at scale 1.3 it lies 58.5 pixels right of the centre. The three curves
// end where the path began, which closes the outline.
QPainterPath kidneyShape(QPointF centre, double scale, bool mirrored)
{
    // A bean: an ellipse with the hilum pressed in on the medial side.
    const double m = mirrored ? -1 : 1;
    QPainterPath path;
    path.moveTo(centre + QPointF(m * 10 * scale, -90 * scale));
    path.cubicTo(centre + QPointF(m * -90 * scale, -110 * scale), centre + QPointF(m * -95 * scale, 110 * scale),
                 centre + QPointF(m * 10 * scale, 90 * scale));
    path.cubicTo(centre + QPointF(m * 60 * scale, 75 * scale), centre + QPointF(m * 20 * scale, 20 * scale),
                 centre + QPointF(m * 45 * scale, 0));
    path.cubicTo(centre + QPointF(m * 20 * scale, -20 * scale), centre + QPointF(m * 60 * scale, -75 * scale),
                 centre + QPointF(m * 10 * scale, -90 * scale));
    return path;
}

void urinaryTract(QPainter &p)
{
    title(p, "The male urinary tract and the prostate", "Plate 1");
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF left(330, 250), right(694, 250);
    // left and right are sides of the picture. The kidney on the picture's left is labelled as the
    // right one, as when facing the patient. Mirroring the second turns both notches towards the
    // middle.
    for (const auto &[c, mirrored] : {std::pair{left, false}, std::pair{right, true}}) {
        p.setPen(QPen(kInk, 3));
        p.setBrush(kKidney);
        p.drawPath(kidneyShape(c, 1.3, mirrored));
        p.setBrush(kUrine);
        p.drawEllipse(c + QPointF(mirrored ? -28 : 28, 0), 26, 40);
    }
    QPen ureter(kUrine.darker(130), 14, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ureter);
    // Without this the kidneys' yellow brush would still be set, and drawPath would fill the area
    // between each open curve and its chord.
    p.setBrush(Qt::NoBrush);
    QPainterPath lu(left + QPointF(40, 30));
    lu.cubicTo(QPointF(400, 420), QPointF(430, 520), QPointF(470, 585));
    QPainterPath ru(right + QPointF(-40, 30));
    ru.cubicTo(QPointF(624, 420), QPointF(594, 520), QPointF(554, 585));
    p.drawPath(lu);
    p.drawPath(ru);
    p.setPen(QPen(kInk, 3));
    p.setBrush(kMucosa);
    // Painted after the ureters so that it hides their lower ends: (470, 585) and (554, 585) both
    // lie inside this ellipse. The prostate then overlaps the bladder's lower edge, and the
    // urethra is drawn over the prostate.
    p.drawEllipse(QPointF(512, 620), 110, 80);
    p.setBrush(QColor(200, 150, 110));
    p.drawEllipse(QPointF(512, 712), 64, 40);
    p.setBrush(kMucosa.darker(115));
    p.drawRect(QRectF(504, 690, 16, 70));
    label(p, QPointF(120, 200), left + QPointF(-60, -40), "Right kidney");
    label(p, QPointF(900, 200), right + QPointF(60, -40), "Left kidney");
    label(p, QPointF(120, 330), left + QPointF(28, 0), "Renal pelvis");
    label(p, QPointF(120, 480), QPointF(420, 480), "Ureter");
    label(p, QPointF(900, 620), QPointF(620, 620), "Bladder");
    label(p, QPointF(900, 712), QPointF(572, 712), "Prostate");
    label(p, QPointF(120, 745), QPointF(508, 745), "Urethra");
}

// The title and the two axes of a chart; returns the plot area, with the font set for the scale.
QRectF chartAxes(QPainter &p, const QString &caption, const QString &plate)
{
    title(p, caption, plate);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(120, 120, 840, 520);
    p.setPen(QPen(kInk, 2));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    // Must follow title(), which sets its own fonts. Callers draw their scale text with this font
    // and the ink pen.
    p.setFont(QFont("Liberation Sans", 13));
    return area;
}

// values needs at least one entry for each group, on a scale from 0 to top. top must be at least
// 4, because the grid step is int(top / 4) and a step of 0 would never end the loop.
void barChart(QPainter &p, const QString &caption, const QString &plate, const QStringList &groups,
              const QList<double> &values, const QString &unit, double top)
{
    const QRectF area = chartAxes(p, caption, plate);
    // With top 100 the step is 25, giving lines at 0, 25, 50, 75 and 100. The line for 50 is at y
    // = 640 - 520 * 50 / 100 = 380.
    for (int v = 0; v <= top; v += int(top / 4)) {
        const double y = area.bottom() - area.height() * v / top;
        p.setPen(QPen(QColor(190, 190, 200), 1, Qt::DashLine));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(kInk);
        p.drawText(QRectF(area.left() - 70, y - 12, 60, 24), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    // Six groups across 840 pixels give slots of 140. Each bar takes the middle 60 percent, 84
    // pixels, with a gap of 28 on either side.
    const double slot = area.width() / groups.size();
    for (int i = 0; i < groups.size(); ++i) {
        const double h = area.height() * values[i] / top;
        const QRectF bar(area.left() + i * slot + slot * 0.2, area.bottom() - h, slot * 0.6, h);
        QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
        fill.setColorAt(0, kKidney.lighter(130));
        fill.setColorAt(1, kKidney.darker(120));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(fill);
        p.drawRect(bar);
        p.drawText(QRectF(bar.left() - 20, bar.top() - 30, bar.width() + 40, 26), Qt::AlignCenter,
                   QString::number(values[i], 'f', 1));
        p.drawText(QRectF(bar.left() - 30, area.bottom() + 8, bar.width() + 60, 26), Qt::AlignCenter, groups[i]);
    }
    // The unit is written upwards along the left edge: the origin moves to the middle of the axis
    // and turns by -90 degrees, so the text box is centred on (0, 0). save and restore keep the
    // turn from affecting later drawing.
    p.save();
    p.translate(40, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-200, -14, 400, 28), Qt::AlignCenter, unit);
    p.restore();
}

// One stage of the growth of the transition zone round the urethra, in cross-section.
void prostateStage(QPainter &p, int stage)
{
    static const char *const names[] = {"normal gland", "nodules in the transition zone",
                                        "the urethra narrowed"};
    title(p, QString("Transition zone, stage %1: %2").arg(stage).arg(names[stage - 1]),
          QString("Plate 3.%1").arg(stage));
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(440, 420);
    // Gives 1.0, 1.35 and 1.7. The two lobes use 70 * grow both as their distance from the midline
    // and as their horizontal radius, so they keep touching at the middle whatever the stage.
    const double grow = 1.0 + 0.35 * (stage - 1);
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(214, 170, 130));   // peripheral zone and capsule
    p.drawEllipse(centre, 300 + 20 * (stage - 1), 250 + 15 * (stage - 1));
    p.setBrush(QColor(236, 206, 160));   // central zone
    p.drawEllipse(centre + QPointF(0, -110), 150, 70);
    p.setBrush(QColor(196, 120, 100));   // transition zone, the part that grows
    p.drawEllipse(centre + QPointF(-70 * grow, -10), 70 * grow, 90 * grow);
    p.drawEllipse(centre + QPointF(70 * grow, -10), 70 * grow, 90 * grow);
    // Draws stage * 3 - 1 nodules: 2, 5 and 8. Odd ones go left and even ones right, each lower
    // and further out than the one before.
    for (int n = 1; n < stage * 3; ++n) {   // hyperplastic nodules
        p.setBrush(QColor(170, 90, 80));
        const double side = n % 2 ? -1 : 1;
        p.drawEllipse(centre + QPointF(side * (40 + 12 * n) * grow * 0.8, -60 + 22 * n), 16, 14);
    }
    // The horizontal radius shrinks to 22, 11 and about 7.3 pixels, and the vertical one to 34, 28
    // and 22. Drawn after the lobes so that they don't cover it.
    const double lumen = 22.0 / stage;
    p.setBrush(kUrine);
    p.drawEllipse(centre + QPointF(0, -10), lumen, 40 - 6 * stage);
    label(p, QPointF(800, 180), centre + QPointF(0, -150), "Central zone");
    label(p, QPointF(800, 300), centre + QPointF(70 * grow, -10), "Transition zone");
    label(p, QPointF(800, 420), centre + QPointF(0, -10), "Urethra");
    label(p, QPointF(800, 600), centre + QPointF(180, 180), "Peripheral zone");
}

void flowChart(QPainter &p)
{
    title(p, "Assessment of lower urinary tract symptoms", "Plate 4");
    p.setRenderHint(QPainter::Antialiasing);
    const struct Box { QRectF r; const char *text; } boxes[] = {
        {{362, 110, 300, 70}, "Symptom score and history"},
        {{362, 230, 300, 70}, "Rectal examination, urinalysis, PSA"},
        {{120, 370, 300, 70}, "Flow rate and residual urine"},
        {{604, 370, 300, 70}, "Ultrasound of the prostate"},
        {{120, 520, 300, 70}, "Watchful waiting"},
        {{604, 520, 300, 70}, "Medical treatment"},
        {{362, 660, 300, 70}, "Surgery when treatment fails"},
    };
    // Pairs of indexes into boxes, from and to; reordering the boxes means renumbering these.
    const std::pair<int, int> arrows[] = {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 6}};
    p.setPen(QPen(kInk, 2.5));
    for (const auto &[from, to] : arrows) {
        const QPointF a(boxes[from].r.center().x(), boxes[from].r.bottom());
        const QPointF b(boxes[to].r.center().x(), boxes[to].r.top());
        p.drawLine(a, b);
        // The head's two back corners lie 16 pixels from the tip, 0.4 radians either side of the
        // shaft. For the vertical arrow from (512, 180) to (512, 230) they fall near (506, 215)
        // and (518, 215).
        const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
        QPolygonF head;
        head << b << b - QPointF(std::cos(angle - 0.4) * 16, std::sin(angle - 0.4) * 16)
             << b - QPointF(std::cos(angle + 0.4) * 16, std::sin(angle + 0.4) * 16);
        p.setBrush(kInk);
        p.drawPolygon(head);
    }
    p.setFont(QFont("Liberation Sans", 15, QFont::Bold));
    // Boxes come after the arrows so that their outlines cover the line ends and arrow tips.
    for (const Box &box : boxes) {
        p.setPen(QPen(kInk, 2.5));
        p.setBrush(QColor(214, 228, 242));
        p.drawRoundedRect(box.r, 14, 14);
        p.drawText(box.r, Qt::AlignCenter | Qt::TextWordWrap, box.text);
    }
}

// A grey ultrasound plate: speckle, a dark fan and an echo-poor structure.
void ultrasound(QPainter &p, bool transverse)
{
    // A fixed seed for each view keeps the speckle the same from one run to the next.
    QRandomGenerator rng(transverse ? 7 : 3);
    QImage speckle(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The fan's apex is at (512, 40). Scaling by 560 and 700 makes its far edge r = 1, and
            // the angle is measured from straight down, so 0.75 limits both sides alike.
            const double dx = (x - kWidth / 2.0) / 560.0, dy = (y - 40) / 700.0;
            const double r = std::hypot(dx, dy), a = std::atan2(dx, dy);
            const bool inFan = r < 1.0 && std::abs(a) < 0.75 && y > 40;
            // Speckle fades with depth: the added brightness falls from 40 at the apex to 0 at the
            // far edge. At (512, 420) r is about 0.54, so v is 18 to 127, and the division by 4
            // for the dark structure leaves 4 to 31.
            int v = inFan ? int(rng.bounded(110) + 40 * (1.0 - r)) : 0;
            const double ex = (x - 512) / (transverse ? 170.0 : 260.0), ey = (y - 420) / (transverse ? 150.0 : 110.0);
            if (inFan && ex * ex + ey * ey < 1.0)
                v /= 4;
            // Pixels outside the fan are set too, because a new QImage starts uninitialised.
            speckle.setPixel(x, y, qRgb(v, v, v));
        }
    p.drawImage(0, 0, speckle);
    p.setPen(QColor(230, 230, 230));
    p.setFont(QFont("Liberation Mono", 16));
    p.drawText(QRect(20, 10, 600, 30), Qt::AlignLeft, transverse ? "PROSTATE  TRUS  TRANS  7 MHz" : "PROSTATE  TRUS  SAG  7 MHz");
    p.drawText(QRect(kWidth - 320, 10, 300, 30), Qt::AlignRight, transverse ? "Plate 5.2" : "Plate 5.1");
    p.setPen(QPen(QColor(250, 250, 120), 2, Qt::DashLine));
    // The measuring line has the same half-width and centre as the dark ellipse above, so the two
    // must change together.
    p.drawLine(512 - (transverse ? 170 : 260), 420, 512 + (transverse ? 170 : 260), 420);
    p.drawText(QRect(512 + 30, 430, 300, 30), Qt::AlignLeft, transverse ? "D2 5.6 cm  VOL 62 ml" : "D1 6.3 cm");
}

void histology(QPainter &p)
{
    p.fillRect(0, 0, kWidth, kHeight, QColor(238, 214, 230));
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(11);
    for (int i = 0; i < 900; ++i) {
        const QPointF c(rng.bounded(kWidth), rng.bounded(kHeight));
        const double r = 10 + rng.bounded(14);
        p.setPen(QPen(QColor(170, 110, 170), 1));
        p.setBrush(QColor(230, 180, 215));
        p.drawEllipse(c, r * 1.4, r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80 + rng.bounded(40), 40, 120 + rng.bounded(40)));
        p.drawEllipse(c, r * 0.5, r * 0.4);
    }
    // The last gland leaves no pen set, and without one the caption would not be drawn.
    p.setPen(kInk);
    p.setFont(QFont("Liberation Sans", 16, QFont::Bold));
    p.fillRect(QRect(0, kHeight - 44, kWidth, 44), QColor(255, 255, 255, 200));
    p.drawText(QRect(20, kHeight - 44, kWidth - 40, 44), Qt::AlignVCenter | Qt::AlignLeft,
               "Nodular hyperplasia: glands in a fibromuscular stroma, H&E x 100");
}

void lineChart(QPainter &p)
{
    const QRectF area = chartAxes(p, "Symptom score during two years of treatment", "Plate 6");
    for (int month = 0; month <= 24; month += 6)
        p.drawText(QRectF(area.left() + area.width() * month / 24 - 40, area.bottom() + 8, 80, 24), Qt::AlignCenter,
                   QString("%1 mo").arg(month));
    // v is a percentage of the axis height; the printed score is v * 28 / 100, which gives whole
    // numbers: 0, 7, 14, 21 and 28.
    for (int v = 0; v <= 100; v += 25)
        p.drawText(QRectF(area.left() - 70, area.bottom() - area.height() * v / 100 - 12, 60, 24),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v * 28 / 100));
    const struct Curve { double rate; QColor colour; const char *name; } curves[] = {
        {0.004, kKidney, "Placebo"},
        {0.012, QColor(60, 80, 170), "Alpha-blocker"},
        {0.018, QColor(40, 110, 60), "Alpha-blocker and 5-alpha-reductase inhibitor"},
    };
    int legend = 0;
    for (const Curve &c : curves) {
        QPolygonF steps;
        double alive = 1.0;
        for (int m = 0; m <= 60; m += 3) {
            const QPointF point(area.left() + area.width() * m / 60, area.bottom() - area.height() * alive);
            // Adds a corner at the new x and the old height, so the curve runs level and then
            // drops, like a staircase.
            if (!steps.isEmpty())
                steps << QPointF(point.x(), steps.last().y());
            steps << point;
            // Applied after the point is added, so curves start at full height. A rate of 0.004
            // keeps about 98.8 percent at each step.
            alive *= std::exp(-c.rate * 3);
        }
        p.setPen(QPen(c.colour, 4));
        p.drawPolyline(steps);
        p.drawLine(QPointF(560, 150 + legend * 30), QPointF(600, 150 + legend * 30));
        p.setPen(kInk);
        p.drawText(QRectF(610, 138 + legend * 30, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, c.name);
        ++legend;
    }
}

void cystoscopy(QPainter &p)
{
    p.fillRect(0, 0, kWidth, kHeight, Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient wall(QPointF(512, 384), 360);
    wall.setColorAt(0, QColor(250, 200, 180));
    wall.setColorAt(0.7, kMucosa);
    wall.setColorAt(1, QColor(120, 50, 50));
    p.setBrush(wall);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(512, 384), 360, 360);
    QRandomGenerator rng(5);
    p.setPen(QPen(QColor(170, 40, 50), 2));
    for (int i = 0; i < 14; ++i) {
        // Starting points are at most 250 pixels from the centre on each axis, about 354
        // diagonally, so they fall inside the disc of radius 360. The four random segments that
        // follow can still cross its rim.
        QPainterPath vessel(QPointF(512 + rng.bounded(500) - 250, 384 + rng.bounded(500) - 250));
        for (int k = 0; k < 4; ++k)
            vessel.lineTo(vessel.currentPosition() + QPointF(rng.bounded(80) - 40, rng.bounded(80) - 40));
        p.drawPath(vessel);
    }
    p.setPen(QPen(QColor(236, 176, 160), 9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {   // trabeculae: muscle bundles standing out of the wall
        QPainterPath band(QPointF(260 + i * 60, 100 + rng.bounded(60)));
        band.cubicTo(QPointF(300 + i * 50, 300), QPointF(220 + i * 70, 480), QPointF(250 + i * 60, 680));
        p.drawPath(band);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 30, 30));
    p.drawEllipse(QPointF(640, 300), 34, 26);   // a saccule between the bundles
    p.setPen(QColor(240, 240, 240));
    p.setFont(QFont("Liberation Sans", 16));
    p.drawText(QRect(20, kHeight - 40, kWidth - 40, 30), Qt::AlignLeft, "Cystoscopy: trabeculated bladder wall with a saccule");
    p.drawText(QRect(20, kHeight - 40, kWidth - 40, 30), Qt::AlignRight, "Plate 7");
}

// draw is a std::function so that the table can hold plain functions next to lambdas that supply
// arguments such as the stage.
struct Figure
{
    const char *fileName;
    const char *format;
    std::function<void(QPainter &)> draw;
};

}  // namespace

// Throws std::runtime_error at the first file that cannot be saved; files written before it stay.
// The result of mkpath is not checked, so a folder that cannot be created shows up as that error.
void Figures::write(const QString &outDir)
{
    const Figure figures[] = {
        {"I0001.BMP", "BMP", urinaryTract},
        {"I0002.JPG", "JPEG",
         [](QPainter &p) {
             barChart(p, "Hyperplasia found at autopsy, by age", "Plate 2",
                      {"31-40", "41-50", "51-60", "61-70", "71-80", "81+"}, {7.5, 21.0, 44.0, 69.5, 81.0, 88.5},
                      "men with hyperplasia (%)", 100);
         }},
        {"I0003.BMP", "BMP", [](QPainter &p) { prostateStage(p, 1); }},
        {"I0004.JPG", "JPEG", [](QPainter &p) { prostateStage(p, 2); }},
        {"I0005.BMP", "BMP", [](QPainter &p) { prostateStage(p, 3); }},
        {"I0006.JPG", "JPEG", flowChart},
        {"I0007.JPG", "JPEG", [](QPainter &p) { ultrasound(p, false); }},
        {"I0008.JPG", "JPEG", [](QPainter &p) { ultrasound(p, true); }},
        {"I0009.JPG", "JPEG", histology},
        {"I0012E.BMP", "BMP", lineChart},
        {"I10020.JPG", "JPEG", cystoscopy},
    };
    QDir().mkpath(outDir);
    for (const Figure &figure : figures) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(kPaper);
        QPainter painter(&image);
        figure.draw(painter);
        // Painting has to be finished before the image is converted and saved.
        painter.end();
        // BMP files of the period are 24-bit; Qt writes RGB888 images that way.
        const QImage out = QString(figure.format) == "BMP" ? image.convertToFormat(QImage::Format_RGB888) : image;
        const QString path = outDir + '/' + figure.fileName;
        // The format is passed explicitly, so the file extension does not choose it. 88 is the
        // quality setting, which matters for the JPEG files.
        if (!out.save(path, figure.format, 88))
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}
