/*
 * Paints a pixmap with an optional border and turns mouse input into the Click and MouseMove
 * signals. The setters store a value and ask for a repaint, and paintEvent reads the stored values
 * when Qt next paints.
 */
#include "platform/toolkit/ImageBox.h"

#include "platform/base/Place.h"

#include <QMouseEvent>
#include <QPainter>

ImageBox::ImageBox(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // give no MouseMove.
    setMouseTracking(true);
}

void ImageBox::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void ImageBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ImageBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageBox::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        if (m_stretch)
            painter.drawPixmap(rect(), m_picture);
        else
            painter.drawPixmap(0, 0, m_picture);
    }
    if (m_borderStyle == 1) {
        painter.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, so it
        // is shrunk by one to keep them inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void ImageBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseMove();
}
