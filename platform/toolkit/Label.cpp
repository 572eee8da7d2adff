/*
 * Adapts QLabel to numeric style codes and to Click and MouseMove signals. Colours go through the
 * widget's palette, which the border drawing reads back, so the border follows the text colour. A
 * click is built from a press and a release that share m_pressed.
 */
#include "platform/toolkit/Label.h"

#include "platform/toolkit/Fonts.h"
#include "platform/base/Place.h"

#include <QMouseEvent>
#include <QPainter>

Label::Label(QWidget *parent, const QString &name) : QLabel(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setBackStyle(0);
    setWordWrap(true);
}

void Label::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void Label::setBorderStyle(int style)
{
    // An unchanged style costs no repaint.
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void Label::setBackStyle(int style)
{
    // A child widget is transparent unless it fills its background itself.
    setAutoFillBackground(style == 1);
}

void Label::setAlignment(int alignment)
{
    // Any value other than 1 or 2 falls back to left; the text stays at the top in every case.
    const Qt::Alignment horizontal = alignment == 2 ? Qt::AlignHCenter : alignment == 1 ? Qt::AlignRight : Qt::AlignLeft;
    QLabel::setAlignment(horizontal | Qt::AlignTop);
}

void Label::setForeColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::setBackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Label::setFontSpec(const QString &family, double points, bool bold, bool italic)
{
    setFont(Fonts::font(family, points, bold, italic));
}

void Label::paintEvent(QPaintEvent *event)
{
    // The caption is drawn first, so the border lies over it.
    QLabel::paintEvent(event);
    if (m_borderStyle == 1) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    // Both press and release must be of the left button, and the release must fall inside the
    // label: dragging off before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a handler finds the label ready for a new press.
    m_pressed = false;
    event->accept();
    if (click)
        emit Click();
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseMove();
}
