/*
 * Paints the smaller pictures: pointers, the window icon, logos, the letterhead, a signature, a
 * portrait and a menu background. The pointers share a transparent 32 by 32 canvas and a helper
 * that draws a sheet of paper, while the icon is drawn in units that scale with its size. The
 * others use pixel positions, some taken from the layouts. Shapes are stacked from back to front,
 * so the order of the drawing calls decides what hides what.
 */
#include "Pictures.h"

#include "Canvas.h"
#include "Illustrations.h"
#include "Layouts.h"
#include "Marks.h"
#include "Names.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace art {

namespace {

// A sheet of paper for the pointers: white, outlined, with ruled lines of text.
void sheet(QPainter &p, const QRectF &r, bool ruled, bool dogEar)
{
    // With no ear the second and third corner points coincide, and the five-point outline becomes
    // a plain rectangle.
    const qreal ear = dogEar ? 6 : 0;
    QPolygonF outline;
    outline << r.topLeft() << r.topRight() - QPointF(ear, 0) << r.topRight() + QPointF(0, ear)
            << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(outline);
    if (dogEar) {
        // The fold is the cut corner turned inward: a grey triangle that shares its slanted edge
        // with the outline.
        QPolygonF fold;
        fold << r.topRight() - QPointF(ear, 0) << r.topRight() + QPointF(-ear, ear)
             << r.topRight() + QPointF(0, ear);
        p.setBrush(QColor(192, 192, 192));
        p.drawPolygon(fold);
    }
    if (ruled) {
        p.setPen(QPen(QColor(0, 0, 128), 1));
        // Lines next to the ear stop short so they don't cross it. For a sheet from (1, 1) to (18,
        // 23) they fall at y 5, 8, 11, 14, 17 and 20; the first two end at x 10, the rest at 15.
        for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - (y < r.top() + ear + 2 ? ear + 2 : 3), y));
    }
}

QImage pointerCanvas()
{
    return newPicture(32, 32, true);
}

}

QImage pagesPointer()
{
    QImage img = pointerCanvas();
    QPainter p(&img);
    // The half-pixel shift puts whole-number coordinates on pixel centres.
    p.translate(0.5, 0.5);
    // The rear sheet goes first, and each later one sits 4 pixels further left and 3 higher, so an
    // edge of each sheet behind stays visible. Only the front sheet needs ruling.
    sheet(p, QRectF(9, 7, 17, 22), false, false);
    sheet(p, QRectF(5, 4, 17, 22), false, false);
    sheet(p, QRectF(1, 1, 17, 22), true, true);
    return img;
}

QImage folderPointer()
{
    QImage img = pointerCanvas();
    QPainter p(&img);
    // Smoothing stays off so that the slanted edges get no half-transparent pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(0.5, 0.5);
    // Back of the folder with its tab, the sheet standing in it, the open front flap.
    QPolygonF back;
    back << QPointF(3, 11) << QPointF(9, 11) << QPointF(11, 13) << QPointF(27, 13)
         << QPointF(27, 29) << QPointF(3, 29);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 160, 0));
    p.drawPolygon(back);
    sheet(p, QRectF(1, 1, 16, 19), true, true);
    QPolygonF front;
    // The flap shares the back's bottom edge, but its top leans 4 pixels to the right, which makes
    // the folder look open. It starts at y 18 and the sheet ends at 20, so the sheet seems to
    // stand inside.
    front << QPointF(7, 18) << QPointF(31, 18) << QPointF(27, 29) << QPointF(3, 29);
    p.setBrush(QColor(255, 224, 64));
    p.drawPolygon(front);
    return img;
}

QImage windowIcon(int size)
{
    QImage img = newPicture(size, size, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One unit is a 32nd of the icon's side, so the same drawing fits any size: 0.5 pixel at 16,
    // 1.5 at 48. Dividing by 32.0 matters, since integer division would give 0 below 32.
    const qreal u = size / 32.0;
    const QRectF tile(u, u, size - 2 * u, size - 2 * u);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, ink::navy.lighter(160));
    g.setColorAt(1, ink::navy);
    p.setPen(QPen(ink::gold, 1.2 * u));
    p.setBrush(g);
    p.drawRoundedRect(tile, 5 * u, 5 * u);
    // A silver disc behind a bound volume with a red cross on its cover.
    const QRectF disc(12 * u, 4 * u, 16 * u, 16 * u);
    // The last stop repeats the first colour so that the sweep closes without a visible seam.
    QConicalGradient sheen(disc.center(), 40);
    sheen.setColorAt(0, QColor(235, 235, 245));
    sheen.setColorAt(0.33, QColor(200, 220, 240));
    sheen.setColorAt(0.66, QColor(245, 225, 205));
    sheen.setColorAt(1, QColor(235, 235, 245));
    p.setPen(QPen(QColor(80, 90, 110), 0.6 * u));
    p.setBrush(sheen);
    p.drawEllipse(disc);
    p.setBrush(ink::navy);
    p.drawEllipse(disc.center(), 2 * u, 2 * u);
    const QRectF book(5 * u, 10 * u, 14 * u, 18 * u);
    p.setPen(QPen(QColor(60, 20, 10), 0.8 * u));
    p.setBrush(QColor(244, 236, 216));
    // The pages are the cover's rectangle shifted right and down. Painted first, they show only as
    // a strip along those two sides.
    p.drawRect(book.translated(1.5 * u, 1.0 * u));
    p.setBrush(ink::deepRed);
    p.drawRect(book);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::gold);
    p.drawRect(QRectF(book.left() + 1.5 * u, book.top(), 1.2 * u, book.height()));
    p.setBrush(QColor(250, 250, 250));
    // The cross sits one unit right of the book's centre to balance the gold band near the left
    // edge.
    const QPointF c = book.center() + QPointF(1 * u, -1.5 * u);
    p.drawRect(QRectF(c.x() - 1.2 * u, c.y() - 4 * u, 2.4 * u, 8 * u));
    p.drawRect(QRectF(c.x() - 4 * u, c.y() - 1.2 * u, 8 * u, 2.4 * u));
    return img;
}

QImage coverLogo()
{
    const QSize s = layout::cover::logoSize;
    QImage img = newPicture(s.width(), s.height());
    startLedger(&img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintPaper(p, img.rect(), ink::paleCream, 51, 6);
    p.setPen(QPen(ink::gold, 1));
    p.setBrush(Qt::NoBrush);
    // Insetting by half a pixel centres the one-pixel pen on the outermost pixels. On the edge
    // itself, half of the line would fall outside the picture.
    p.drawRect(QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    societyMark(p, QRectF(3, 3, s.width() - 6, s.height() - 6));
    return img;
}

QImage letterhead()
{
    const EditionNames &n = names();
    QImage img = newPicture(610, 140);
    startLedger(&img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    institutionSeal(p, QRectF(14, 10, 116, 116), n.forewordInstitution.toUpper());
    text(p, QRect(148, 16, 450, 40), n.forewordInstitution, serif(32, true), ink::navy,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRect(150, 56, 450, 26), n.forewordDepartment, serif(21, false, true), ink::deepRed,
         Qt::AlignLeft | Qt::AlignVCenter);
    // The double rule lies in the gap between the department line, which ends at 82, and the
    // director's line, which starts at 102.
    p.setPen(QPen(ink::navy, 2));
    p.drawLine(148, 92, 600, 92);
    p.setPen(QPen(ink::gold, 1));
    p.drawLine(148, 96, 600, 96);
    text(p, QRect(148, 102, 452, 16), "Director: " + n.forewordAuthor, sans(12, true), ink::darkText,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRect(148, 118, 452, 16), n.forewordAddress, sans(12), ink::darkText,
         Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

QImage signature()
{
    QImage img = newPicture(230, 59);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The name as written quickly: italic letters slanted further and set on a wavering line.
    QPainterPath written;
    QFont hand = serif(40, false, true);
    hand.setLetterSpacing(QFont::PercentageSpacing, 92);
    // Expects a title, a first name and a surname separated by spaces: "Dr. First Last" is written
    // "F. Last". Without the leading title the wrong words would be picked.
    written.addText(0, 0, hand, names().forewordAuthor.section(' ', 1, 1).left(1) + ". " +
                                    names().forewordAuthor.section(' ', 2));
    // Bends the outline by moving its points, curve control points included. The baseline is y 0
    // and the letters rise into negative y, so a point 20 above it moves 7 to the right. The sine
    // then shifts it by up to 2.5 pixels, repeating about every 107.
    for (int i = 0; i < written.elementCount(); ++i) {
        const QPainterPath::Element e = written.elementAt(i);
        written.setElementPositionAt(i, e.x - e.y * 0.35, e.y + 2.5 * std::sin(e.x / 17.0));
    }
    // Measured after the bending, so the ink itself starts at x 14 and ends at y 44. That leaves
    // 15 rows for the flourish.
    const QRectF b = written.boundingRect();
    p.translate(14 - b.left(), 44 - b.bottom());
    p.setPen(QPen(QColor(20, 30, 110), 0.9));
    p.setBrush(QColor(20, 30, 110));
    p.drawPath(written);
    // The flourish under the name.
    QPainterPath flourish;
    // Uses the same path coordinates as the name and so moves with it. Its lowest control point
    // lands at y 58, which keeps the stroke within the 59 rows.
    flourish.moveTo(b.left() + 10, b.bottom() + 8);
    flourish.cubicTo(b.left() + 70, b.bottom() + 2, b.right() - 40, b.bottom() + 14, b.right() + 6, b.bottom() + 2);
    p.setPen(QPen(QColor(20, 30, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flourish);
    return img;
}

QImage dedicateePhotograph()
{
    return portrait({440, 296});
}

QImage developerLogoPicture()
{
    QImage img = newPicture(147, 164);
    startLedger(&img);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0xFF, 0xEC, 0xB7)); // the guide's credits box
    developerLogo(p, img.rect().adjusted(8, 6, -8, -6));
    return img;
}

QImage testMenuBackground()
{
    using namespace layout::tests;
    QImage img = newPicture(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintPaper(p, img.rect(), QColor(240, 230, 204), 71, 14);
    // A pale engraving of the section between the two columns of buttons, and a ruled
    // border round the part of the page that the window shows.
    const QSizeF drawing(300, 300);
    // The engraving is centred on the visible part and not on the whole picture. anatomyLines() is
    // given a size but no position, so the painter is moved instead.
    p.translate((visible.width() - drawing.width()) / 2, 90);
    anatomyLines(p, drawing, QColor(150, 126, 90, 110));
    // The border below is measured from the picture's corner, so the shift must be undone first.
    p.resetTransform();
    const QRectF page(8, 8, visible.width() - 16, visible.height() - 16);
    p.setPen(QPen(QColor(160, 136, 96, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(page);
    p.setPen(QPen(QColor(160, 136, 96, 110), 1));
    p.drawRect(page.adjusted(5, 5, -5, -5));
    return img;
}

}
