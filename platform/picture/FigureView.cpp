/*
 * Reads the picture file already reduced to the widget's size and paints the result centred
 * without further scaling. Setting the file name or resizing runs the decode again, since the kept
 * image fits only the size it was read for.
 */
#include "platform/picture/FigureView.h"

#include "platform/picture/PictureFile.h"
#include "platform/base/Place.h"

#include <QMouseEvent>
#include <QPainter>

FigureView::FigureView(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
}

void FigureView::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void FigureView::setFileName(const QString &path)
{
    m_fileName = path;
    decode();
}

void FigureView::decode()
{
    // Cleared first, so a failed read or a pane without area shows nothing rather than the
    // previous picture.
    m_shown = QImage();
    update();
    if (width() <= 0 || height() <= 0)
        return;
    m_shown = PictureFile::read(m_fileName, kAllocationLimitMB, size());
}

void FigureView::paintEvent(QPaintEvent *)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    const QRect target(QPoint((width() - m_shown.width()) / 2, (height() - m_shown.height()) / 2), m_shown.size());
    painter.drawImage(target, m_shown);
}

void FigureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fileName.isEmpty())
        decode();
}

void FigureView::mouseMoveEvent(QMouseEvent *event)
{
    // Accepting keeps the move from also reaching the parent widget.
    event->accept();
    emit MouseMove();
}
