#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The edition's logos, drawn as simple vector marks at any size.
namespace art {

// Publisher: a navy disc ringed in gold round an open book.
void publisherMark(QPainter &p, const QRectF &square);
// Publisher's mark with its name and line beside it, fitted to the area.
void publisherLogo(QPainter &p, const QRect &area, bool onDark);
// Publisher's round imprint seal with its name on the ring.
void publisherSeal(QPainter &p, const QRectF &square);
// Sponsor: a teal drop in a ribbon over the sponsor's name.
void sponsorLogo(QPainter &p, const QRect &area, bool onDark);
// The scientific society's shield with its initials.
void societyMark(QPainter &p, const QRectF &area);
// The developer's disc-and-prism mark with its name under it.
void developerLogo(QPainter &p, const QRect &area);
// A round seal with a text on its ring and a lamp in the middle (the letterhead's).
void institutionSeal(QPainter &p, const QRectF &square, const QString &ringText);

}
