/*
 * Paints the five full-window pictures, working from the ground up: paper or gradient first, then
 * rules, plates, logos and text. Each public function takes its size and label places from its own
 * namespace in Layouts.h and hands a lambda to screen(), which makes the image, starts the ledger
 * and runs the lambda at once. Text that belongs to a window label is drawn in that label's own
 * rectangle, so an edit in Layouts.h moves both. Many plates, logos and rules sit at fixed pixels
 * instead and do not follow such an edit.
 */
#include "Pictures.h"

#include "Canvas.h"
#include "Illustrations.h"
#include "Layouts.h"
#include "Marks.h"
#include "Names.h"

#include <QPainter>

#include <functional>

namespace art {

namespace {

const QColor kLightOnDark{246, 236, 212};
const QColor kShadow{0, 0, 0, 150};

// The deep blue field of the title screen and of the screen headers.
void paintNightField(QPainter &p, const QRect &area, unsigned seed)
{
    paintVerticalGradient(p, area, QColor(26, 44, 92), QColor(10, 18, 44));
    QImage grain(area.size(), QImage::Format_RGB32);
    // Black adds nothing under CompositionMode_Plus, so the grain can only brighten the gradient.
    // At opacity 0.12 a grain value of 60 adds about 7 levels. The save and restore keep that
    // opacity and mode from reaching whatever the caller paints next.
    grain.fill(Qt::black);
    p.save();
    p.setOpacity(0.12);
    addNoise(grain, grain.rect(), 60, seed);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(area.topLeft(), grain);
    p.restore();
}

// Light paper strip that carries caption buttons, with a gold rule along its top.
void paintButtonStrip(QPainter &p, const QRect &area, unsigned seed)
{
    paintPaper(p, area, ink::cream, seed);
    rule(p, area.left(), area.right(), area.top() + 2, ink::navy);
}

template <std::size_t N>
void wells(QPainter &p, const std::array<QRect, N> &buttons)
{
    for (const QRect &b : buttons)
        buttonWell(p, b);
}

// The publisher's mark pressed into the relief: its outline lit above left, shaded below
// right, and no colour of its own.
void emboss(QPainter &p, const QRect &square)
{
    QImage mask = newPicture(square.width(), square.height(), true);
    {
        // The inner block ends this painter before mask is copied, so tinted() starts from a
        // finished drawing.
        QPainter mp(&mask);
        publisherMark(mp, QRectF(mask.rect()));
    }
    auto tinted = [&](const QColor &c) {
        QImage t = mask;
        QPainter tp(&t);
        // SourceIn keeps the fill only where the copy already has alpha, which turns the mark into
        // a silhouette of one colour. The result's alpha is the mark's alpha times that of c.
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(t.rect(), c);
        return t;
    };
    // The order matters: the light copy goes one pixel up and left, the dark one down and right,
    // and the opaque body then covers both except for a thin rim on each side.
    p.drawImage(square.topLeft() + QPoint(-1, -1), tinted(QColor(255, 255, 255, 150)));
    p.drawImage(square.topLeft() + QPoint(1, 1), tinted(QColor(110, 90, 50, 120)));
    p.drawImage(square.topLeft(), tinted(QColor(226, 214, 186, 255)));
    // A 12% trace of the real mark brings back the inner detail that the flat silhouette loses.
    // Opacity is then set to 1, not restored, so callers must not rely on another value surviving
    // this call.
    p.setOpacity(0.12);
    p.drawImage(square.topLeft(), mask);
    p.setOpacity(1);
}

// A screen's picture, its painted items noted, painted by paint with antialiasing on.
QImage screen(QSize size, const std::function<void(QPainter &, const QRect &)> &paint)
{
    QImage img = newPicture(size.width(), size.height());
    // The ledger has to start before paint runs, or the first items would go unnoted and
    // checkOverlays would lack them.
    startLedger(&img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The callback finishes before this function returns, which is why the lambdas below may
    // capture locals such as n by reference.
    paint(p, img.rect());
    return img;
}

}

QImage titleScreen()
{
    using namespace layout::title;
    const EditionNames &n = names();
    return screen(size, [&](QPainter &p, const QRect &) {
        p.setRenderHint(QPainter::TextAntialiasing);

        const int bandTop = 484;
        paintNightField(p, QRect(0, 0, size.width(), bandTop), 5);

        // Banner and the editors' line.
        text(p, QRect(0, 12, size.width(), 34), n.publisher.toUpper() + "   ·   " + n.edition,
             serif(22, false), kLightOnDark, Qt::AlignCenter, kShadow);
        // The box ends 10 pixels before the first editor's label: that label starts at 272, so the
        // box runs from 150 for 112 pixels, and right alignment sets the words against the names.
        text(p, QRect(150, editors[0].top(), editors[0].left() - 160, editors[0].height()), "Edited by",
             serif(15, false, true), ink::gold.lighter(120), Qt::AlignRight | Qt::AlignVCenter, kShadow);
        for (std::size_t i = 0; i < editors.size(); ++i)
            text(p, editors[i], n.editors[i].name, serif(16, true), kLightOnDark, Qt::AlignCenter, kShadow);
        // One dot goes between each pair of neighbours, hence i + 1 < size. The first label's last
        // column is 420 and the second starts at 440, so the dot sits at x 430.
        for (std::size_t i = 0; i + 1 < editors.size(); ++i) {
            const int x = (editors[i].right() + editors[i + 1].left()) / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(ink::gold);
            p.drawEllipse(QPointF(x, editors[i].center().y() + 1), 2, 2);
        }
        rule(p, 30, size.width() - 30, 104, QColor(120, 100, 60));

        // Plates and the flow diagram.
        placePlate(p, ultrasoundPlate({170, 128}), {30, 126}, "Transrectal ultrasound");
        placePlate(p, anatomyPlate({170, 128}), {230, 126}, "Sagittal section");
        placePlate(p, uroflowDiagram({330, 128}), {432, 126}, "Uroflowmetry: normal and obstructed");
        placePlate(p, histologyPlate({170, 128}), {30, 300}, "Nodular hyperplasia, H&E");
        // This plate is narrower than the others because the title block starts at x 336; 230 + 96
        // ends at 326, just left of it.
        placePlate(p, endoscopyPlate({96, 128}), {230, 300}, "Endoscopy");

        // The title, large, across the middle right.
        const QRect t = monograph;
        // The first two words of the title go on this line and the rest on the next, so "A B C D"
        // gives "A B" over "C D". A title of only two words would leave the second line empty.
        text(p, QRect(t.left(), t.top() + 4, t.width(), 54), n.title.section(' ', 0, 1),
             serif(48, true), kLightOnDark, Qt::AlignRight | Qt::AlignVCenter, kShadow);
        text(p, QRect(t.left(), t.top() + 58, t.width(), 54), n.title.section(' ', 2),
             serif(48, true), kLightOnDark, Qt::AlignRight | Qt::AlignVCenter, kShadow);
        p.setPen(QPen(ink::gold, 1.5));
        p.drawLine(t.left() + 120, t.top() + 118, t.right() - 2, t.top() + 118);
        text(p, QRect(t.left(), t.top() + 124, t.width(), 36), n.subtitle, serif(28, false, true),
             ink::gold.lighter(125), Qt::AlignRight | Qt::AlignVCenter, kShadow);

        // The bottom band: sponsor, foreword line, publisher, and the two caption buttons.
        paintButtonStrip(p, QRect(0, bandTop, size.width(), size.height() - bandTop), 6);
        sponsorLogo(p, sponsor, false);
        text(p, foreword, "Foreword", serif(15, true, true), ink::deepRed);
        // "by" fills the gap between the two foreword labels without entering either: the first
        // ends at column 420 and the second starts at 452, so this box covers 421 to 450.
        text(p, QRect(foreword.right() + 1, foreword.top(), forewordAuthor.left() - foreword.right() - 2,
                      foreword.height()),
             "by", serif(14, false, true), ink::darkText);
        text(p, forewordAuthor, n.forewordAuthor, serif(15, true), ink::navy);
        // The window is 11835 twips (789 pixels) wide: the logo ends inside it.
        publisherLogo(p, QRect(594, 518, 186, 34), false);
        // Only the recess is painted. The button brings its own caption, and checkOverlays reports
        // painted text under a control.
        buttonWell(p, next);
        buttonWell(p, exitButton);
    });
}

QImage coverScreen()
{
    using namespace layout::cover;
    const EditionNames &n = names();
    return screen(size, [&](QPainter &p, const QRect &area) {
        paintPaper(p, area, ink::paleCream, 11);
        paintNightField(p, QRect(0, 0, size.width(), 100), 12);
        // The logo ends at x 448, leaving the right of the header free for the separate logo that
        // the layout places at x 712.
        publisherLogo(p, QRect(28, 24, 420, 52), true);
        rule(p, 0, size.width(), 101, ink::navy);

        text(p, monograph, n.title + ": " + n.subtitle, serif(31, true), ink::navy, Qt::AlignCenter,
             QColor(0, 0, 0, 40));
        text(p, QRect(0, monograph.bottom() + 4, size.width(), 16), n.edition, serif(14, false, true),
             ink::deepRed);
        rule(p, 120, size.width() - 120, 178, ink::navy);

        // Editors: names in three columns, affiliations under them.
        text(p, QRect(0, 184, size.width(), 18), "EDITORS", sans(13, true), ink::deepRed);
        for (std::size_t i = 0; i < editors.size(); ++i) {
            text(p, editors[i], n.editors[i].name, serif(15, true), ink::navy);
            // Each affiliation box is centred on its editor's label but wider, to hold longer
            // text. The centres 132, 402 and 672 give boxes from 7, 277 and 547, each 250 wide, so
            // they neither overlap nor leave the 800-pixel picture. Wider boxes would soon do
            // both.
            const QRect column(editors[i].center().x() - 125, editors[i].bottom() + 3, 250, 34);
            // replace() edits in place, so it works on a copy of the shared table's text. Every
            // comma followed by a space starts a new line, and the box is 34 pixels high, room for
            // about two lines of this size.
            const QString affiliation = QString(n.editors[i].affiliation).replace(", ", "\n");
            text(p, column, affiliation, serif(12, false, true), ink::darkText, Qt::AlignHCenter | Qt::AlignTop);
        }

        // Contributors: the heading between two short rules, then three columns of five.
        const QRect h = contributorsHeading;
        text(p, h, "CONTRIBUTORS", sans(13, true), ink::deepRed);
        p.setPen(QPen(ink::gold, 1));
        p.drawLine(h.left() - 140, h.center().y(), h.left() - 8, h.center().y());
        p.drawLine(h.right() + 8, h.center().y(), h.right() + 140, h.center().y());
        // Places and names pair up by index, both running down each column, so index 5 is the top
        // of the second column. Reordering one array alone would put names under the wrong labels.
        // Index 4 is painted too, although no label covers it.
        for (std::size_t i = 0; i < contributors.size(); ++i)
            text(p, contributors[i], n.contributors[i], serif(14), ink::darkText);

        // The bottom: sponsor, foreword line, publisher's seal, the three caption buttons.
        rule(p, 0, size.width(), 484, ink::navy);
        sponsorLogo(p, sponsor, false);
        text(p, forewordWords, "Foreword by", serif(16, false, true), ink::deepRed);
        text(p, forewordAuthor, n.forewordAuthor, serif(16, true), ink::navy);
        // The seal ends at y 560, 8 pixels above the Exit-side button at 568, and shares that
        // button's left edge, 712.
        publisherSeal(p, QRectF(712, 490, 70, 70));
        wells(p, buttons);
    });
}

QImage indexScreen()
{
    using namespace layout::index;
    const EditionNames &n = names();
    return screen(size, [&](QPainter &p, const QRect &area) {
        paintPaper(p, area, ink::paleCream, 21);
        paintNightField(p, QRect(0, 0, size.width(), 150), 22);
        publisherLogo(p, QRect(size.width() / 2 - 150, 12, 300, 48), true);
        text(p, QRect(0, 70, size.width(), 40), n.title, serif(34, true), kLightOnDark, Qt::AlignCenter,
             kShadow);
        text(p, QRect(0, 110, size.width(), 28), n.subtitle, serif(22, false, true), ink::gold.lighter(125),
             Qt::AlignCenter, kShadow);
        rule(p, 0, size.width(), 151, ink::navy);

        // A framed panel for the menu, kept plain so its black entries and lines read well.
        const QRect panel(40, 166, size.width() - 80, 300);
        p.setPen(QPen(ink::gold, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(panel);
        p.setPen(QPen(QColor(150, 130, 96), 1));
        p.drawRect(panel.adjusted(-3, -3, 3, 3));
        for (const QPoint corner : {panel.topLeft(), panel.topRight(), panel.bottomLeft(), panel.bottomRight()}) {
            p.setBrush(ink::gold);
            p.setPen(Qt::NoPen);
            // Each square reaches 4 pixels either side of its corner point, enough to cover the
            // meeting points of the inner frame and the outer one 3 pixels away.
            p.drawRect(QRect(corner - QPoint(4, 4), QSize(9, 9)));
        }

        paintButtonStrip(p, QRect(0, 508, size.width(), size.height() - 508), 23);
        wells(p, buttons);
    });
}

QImage readerBackground()
{
    using namespace layout::reader;
    return screen(size, [&](QPainter &p, const QRect &area) {
        paintRelief(p, area, QColor(236, 226, 200), 31);

        // The figure pane's recess, with its own two buttons under it.
        bevel(p, figure.adjusted(-3, 0, 2, 2), QColor(206, 196, 170), true, 3);
        // Centred under the figure pane and starting at y 200, clear of the figure's two buttons,
        // which end at about y 121.
        emboss(p, QRect(figure.center().x() - 40, 200, 80, 80));
        wells(p, figureButtons);

        // A groove above the bottom row. Its buttons get no wells: Back, Next and Index hide and
        // show as the reader moves, and an empty well would look like a dead button.
        p.setPen(QColor(150, 134, 100));
        p.drawLine(0, view.bottom() + 2, size.width(), view.bottom() + 2);
        p.setPen(QColor(255, 252, 240));
        p.drawLine(0, view.bottom() + 3, size.width(), view.bottom() + 3);
    });
}

QImage creditsScreen()
{
    using namespace layout::credits;
    const EditionNames &n = names();
    return screen(size, [&](QPainter &p, const QRect &area) {
        paintPaper(p, area, ink::paleCream, 41);
        paintVerticalGradient(p, QRect(0, 0, size.width(), 8), ink::navy, ink::navy.lighter(130));

        // Editors at the top right, clear of the band where the affiliation labels go.
        const int right = labelBand.right() + 30;
        text(p, QRect(right, 30, size.width() - right - 24, 28), "The Editors", serif(24, true, true),
             ink::deepRed, Qt::AlignLeft | Qt::AlignVCenter);
        for (std::size_t i = 0; i < n.editors.size(); ++i)
            text(p, QRect(right + 16, 74 + int(i) * 34, size.width() - right - 40, 26), n.editors[i].name,
                 serif(21, true), ink::navy, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(ink::gold, 1));
        p.drawLine(right - 12, 30, right - 12, 180);

        rule(p, 40, size.width() - 40, 282, ink::navy);
        text(p, QRect(0, 296, size.width(), 30), "Contributing Authors", serif(24, true, true),
             ink::deepRed);
        for (std::size_t i = 0; i < n.creditedAuthors.size(); ++i) {
            // The eight names fill two columns of four, downwards first: index 5 gives column 1,
            // row 1, drawn at x 450, y 372. A ninth name would start a third column at x 780,
            // almost off the picture.
            const int column = int(i) / 4, row = int(i) % 4;
            text(p, QRect(120 + column * 330, 342 + row * 30, 230, 26), n.creditedAuthors[i],
                 serif(19, true), ink::navy);
        }
        rule(p, 40, size.width() - 40, 480, ink::navy);

        // The two logos leave the middle free, from x 328 to 600, for the exit image that the
        // layout places at x 352, 49 pixels wide.
        publisherLogo(p, QRect(28, 508, 300, 50), false);
        sponsorLogo(p, QRect(600, 500, 176, 80), false);
    });
}

}
