#pragma once

#include "platform/base/Twips.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// Shared painting helpers: places in twips, paper and relief textures, framed panels and
// text set to fit a box. Every picture is painted from these, so the screens share one look.
namespace art {

constexpr int kTwipsPerPixel = Twips::kPerPixel;

// A control's place given in twips (left, top, width x height), in pixels.
QRect twips(int left, int top, int width, int height);

// Palette of the edition.
namespace ink {
inline const QColor navy{22, 40, 84};
inline const QColor deepRed{128, 24, 30};
inline const QColor gold{186, 146, 64};
inline const QColor cream{244, 236, 216};
inline const QColor paleCream{250, 245, 232};
inline const QColor sepia{96, 70, 44};
inline const QColor teal{20, 110, 120};
inline const QColor darkText{40, 34, 30};
}

QImage newPicture(int width, int height, bool alpha = false);

// Paper with grain and faint fibres; the seed keeps every run identical.
void paintPaper(QPainter &p, const QRect &area, const QColor &base, unsigned seed,
                int grain = 10);
// A pale embossed relief: a lozenge lattice over slow swells, lit from above.
void paintRelief(QPainter &p, const QRect &area, const QColor &base, unsigned seed);
void paintVerticalGradient(QPainter &p, const QRect &area, const QColor &top,
                           const QColor &bottom);
// Dark speckle used for photographic plates and scans.
void addNoise(QImage &image, const QRect &area, int strength, unsigned seed);

// A raised or sunken bevelled panel.
void bevel(QPainter &p, const QRect &area, const QColor &face, bool sunken, int depth = 2);
// A soft shadow under a card or plate.
void dropShadow(QPainter &p, const QRect &area, int spread = 5);
// The light, plain well under a caption button, so its black caption stays readable.
void buttonWell(QPainter &p, const QRect &area);
// A thin double rule with a gold centre, used as a divider.
void rule(QPainter &p, int x1, int x2, int y, const QColor &colour);

QFont serif(qreal pixelSize, bool bold = false, bool italic = false);
QFont sans(qreal pixelSize, bool bold = false, bool italic = false);
// Shrinks the font until the text is at most maxWidth pixels wide.
QFont fitted(QFont font, const QString &text, int maxWidth);

// Draws the text in the box with the given alignment, shrunk to fit its width, with an
// optional soft shadow. Returns the rectangle the text covers (for the layout checks).
QRect text(QPainter &p, const QRect &box, const QString &text, QFont font,
           const QColor &colour, int align = 0x84 /* Qt::AlignCenter */,
           const QColor &shadow = QColor());

}

namespace art {

// What a picture painted where: texts and marks, noted so that the tool can check that each
// hot label lies over its item and that controls cover no painted text.
struct PaintedItem
{
    QRect area;
    QString what;
    bool isText = true;
};

// Starts noting the items painted on this device; earlier notes are dropped.
void startLedger(const QPaintDevice *device);
const std::vector<PaintedItem> &ledger();
void noteMark(QPainter &p, const QRect &area, const QString &what);

}
