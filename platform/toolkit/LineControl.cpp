/*
 * Turns two end points in twips into a widget just large enough for the line, then draws the line
 * in the widget's own coordinates.
 */
#include "platform/toolkit/LineControl.h"

#include "platform/base/Twips.h"

#include <QPainter>

LineControl::LineControl(QWidget *parent, const QString &name, double x1, double y1, double x2, double y2)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(Twips::toPixels(x1), Twips::toPixels(y1));
    const QPoint b(Twips::toPixels(x2), Twips::toPixels(y2));
    // Both corners count as inside: pixels (0, 5) to (100, 5) give 101 by 1, and the extra column
    // and row make it 102 by 2.
    const QRect box = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
    setGeometry(box);
    m_from = a - box.topLeft();
    m_to = b - box.topLeft();
}

void LineControl::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, 1));
    painter.drawLine(m_from, m_to);
}
