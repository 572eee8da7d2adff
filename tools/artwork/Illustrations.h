#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

// Stylised medical plates for the screens, and the dedicatee's portrait. No photograph
// exists for any of them: each is painted from shapes, gradients and noise.
namespace art {

QImage ultrasoundPlate(QSize size);     // a transrectal scan sector of an enlarged gland
QImage histologyPlate(QSize size);      // stained glandular and stromal tissue
QImage anatomyPlate(QSize size);        // sagittal section of bladder, gland and urethra
// The same section as outlines only, for pale line drawings on a ground.
void anatomyLines(QPainter &p, QSizeF size, const QColor &colour);
QImage endoscopyPlate(QSize size);      // the urethra seen through the cystoscope
QImage uroflowDiagram(QSize size);      // flow curves, normal against obstructed
QImage portrait(QSize size);            // head and shoulders, sepia, in an oval

// A plate set on a dark page: shadow, thin frame and a light caption under it.
void placePlate(QPainter &p, const QImage &plate, QPoint at, const QString &caption);

}
