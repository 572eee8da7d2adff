#include "platform/picture/FigureView.h"

#include "platform/files/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/toolkit/Twips.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

FigureView::FigureView(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
}

void FigureView::setPlace(double left, double top, double width, double height)
{
    setGeometry(Twips::rect(left, top, width, height));
}

void FigureView::setFileName(const QString &path)
{
    m_fileName = path;
    decode();
}

void FigureView::decode()
{
    m_shown = QImage();
    update();
    if (m_fileName.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QString file;
    try {
        file = WindowsPath::resolve(m_fileName);
    } catch (const RuntimeError &) {
        return;   // a drive that does not answer is a missing picture here
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMB);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return;
    // Decoding straight to the pane's size lets readers that can scale (JPEG) skip the
    // full-size image; the others scale it down as they read.
    const QSize fitted = full.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    m_shown = reader.read();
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
    event->accept();
    emit MouseMove();
}
