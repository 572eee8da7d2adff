/*
 * Reserves space for a picture and outlines it in gray, as a custom object in Qt's text layout.
 * The layout asks for the size, which is stored in the character format, and later passes a
 * rectangle to draw in.
 */
#include "PictureFrameObject.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

void PictureFrameObject::registerOn(QTextDocument *document)
{
    // The document becomes the handler's parent and deletes it.
    document->documentLayout()->registerHandler(kType, new PictureFrameObject(document));
}

QSizeF PictureFrameObject::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    QSizeF size = format.property(kSizeProperty).toSizeF();
    // Sizes are screen pixels; a printer lays the document out in its own resolution.
    if (QPaintDevice *device = doc->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / 96.0;
    return size;
}

void PictureFrameObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &)
{
    painter->save();
    painter->setPen(QPen(Qt::gray, 0));
    painter->setBrush(Qt::NoBrush);
    // One unit less keeps the right and bottom lines inside the rectangle.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
