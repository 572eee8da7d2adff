/*
 * Holds the decoded picture at full size and derives everything on screen from it, the zoom factor
 * and the scroll bar values. zoomedSize gives the scaled extent, updateScrollBars turns it into
 * scroll ranges and pictureOrigin places it in the viewport. A change of picture, zoom or widget
 * size must therefore update the ranges before scroll values are set or painting relies on them.
 * Printing uses the full picture with its own scale and ignores zoom and scrolling.
 */
#include "platform/picture/PictureControl.h"

#include "platform/picture/PictureFile.h"
#include "platform/base/Place.h"

#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Below this zoom the picture is drawn from a reduced copy made with area averaging: direct
// scaling would skip whole rows and columns and the picture would look torn.
constexpr float kReducedCopyBelow = 0.5f;
constexpr int kScrollStep = 20;

const QColor kBackground(64, 64, 64);

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

PictureControl::PictureControl(QWidget *parent, const QString &name) : QAbstractScrollArea(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Mouse events arrive at the viewport, so it needs tracking of its own for moves to be
    // reported with no button held.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Window);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, kBackground);
    viewport()->setPalette(p);
    // The fill paints the area around the picture, and the whole view when there is none;
    // paintEvent draws only the picture.
    viewport()->setAutoFillBackground(true);
    // Bars that stay give the view one size at every zoom, so the zoom can keep its middle.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

void PictureControl::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void PictureControl::setPictureFile(const QString &path)
{
    m_fileName = path;
    // reducedPicture compares sizes only, so a copy left from the former file would be shown again
    // for a new picture of the same zoomed size.
    m_reduced = QImage();
    m_picture = PictureFile::read(path, kAllocationLimitMB);
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void PictureControl::setZoomFactor(float factor)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    // The picture point in the middle of the view stays there; a picture smaller than the
    // view has its own middle there.
    const QSize before = zoomedSize();
    // Gives the view's middle as a fraction of the zoomed picture. With a view of 400, a zoomed
    // width of 1000 and scroll 100, it is (100 + 200) / 1000 = 0.3; doubling the zoom then scrolls
    // to 0.3 * 2000 - 200 = 400.
    const auto middleOf = [](int scroll, int view, int zoomed) {
        return zoomed <= view ? 0.5 : std::clamp((scroll + view / 2.0) / zoomed, 0.0, 1.0);
    };
    const double middleX = middleOf(ScrollX(), ViewWidth(), before.width());
    const double middleY = middleOf(ScrollY(), ViewHeight(), before.height());
    m_zoom = factor;
    // The fractions are taken before this call, because a shrinking range can move the scroll
    // values. The new values are set after it, because a scroll bar clamps them to its current
    // range.
    updateScrollBars();
    const QSize after = zoomedSize();
    setScrollX(int(std::lround(middleX * after.width() - ViewWidth() / 2.0)));
    setScrollY(int(std::lround(middleY * after.height() - ViewHeight() / 2.0)));
    viewport()->update();
}

void PictureControl::Refresh() { viewport()->update(); }

int PictureControl::ViewWidth() const { return viewport()->width(); }
int PictureControl::ViewHeight() const { return viewport()->height(); }
int PictureControl::ScrollX() const { return horizontalScrollBar()->value(); }
int PictureControl::ScrollY() const { return verticalScrollBar()->value(); }
void PictureControl::setScrollX(int x) { horizontalScrollBar()->setValue(x); }
void PictureControl::setScrollY(int y) { verticalScrollBar()->setValue(y); }

void PictureControl::setPicturePointer(int pointer)
{
    // The value is kept as given, even when it has no cursor here and the default one shows.
    m_pointer = pointer;
    switch (pointer) {
    case 5:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case 7:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case 9:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

void PictureControl::setPrintHdc(QPainter *painter)
{
    if (!painter || !painter->device() || m_picture.isNull())
        return;
    // Converts print dots to device pixels, separately for each axis. On a 1200 dpi device the
    // factor is 2, so 1000 picture pixels at scale 4 make 4000 dots and cover 8000 device pixels.
    const double toDeviceX = painter->device()->logicalDpiX() / double(kPrintResolution);
    const double toDeviceY = painter->device()->logicalDpiY() / double(kPrintResolution);
    const QRectF target(m_printLeft * toDeviceX, m_printTop * toDeviceY,
                        double(m_picture.width()) * m_printScaleX * toDeviceX,
                        double(m_picture.height()) * m_printScaleY * toDeviceY);
    painter->drawImage(target, m_picture);
}

QSize PictureControl::zoomedSize() const
{
    if (m_picture.isNull())
        return {0, 0};
    // At least one pixel per side, so a tiny zoom never yields an empty size for scaling or
    // painting.
    return {std::max(1, int(std::lround(m_picture.width() * double(m_zoom)))),
            std::max(1, int(std::lround(m_picture.height() * double(m_zoom))))};
}

// A picture smaller than the view lies in its middle; a larger one is scrolled.
QPoint PictureControl::pictureOrigin() const
{
    const QSize zoomed = zoomedSize();
    // A picture 100 wide in a view of 400 starts at 150. A larger one starts at or left of the
    // view's edge, moved by the scroll value.
    const int x = zoomed.width() < ViewWidth() ? (ViewWidth() - zoomed.width()) / 2 : -ScrollX();
    const int y = zoomed.height() < ViewHeight() ? (ViewHeight() - zoomed.height()) / 2 : -ScrollY();
    return {x, y};
}

void PictureControl::updateScrollBars()
{
    const QSize zoomed = zoomedSize();
    // The range ends where the picture's far edge meets the view's: 1000 zoomed pixels in a view
    // of 400 scroll from 0 to 600. A picture that fits gets an empty range, which also resets its
    // scroll value to 0.
    horizontalScrollBar()->setRange(0, std::max(0, zoomed.width() - ViewWidth()));
    horizontalScrollBar()->setPageStep(ViewWidth());
    verticalScrollBar()->setRange(0, std::max(0, zoomed.height() - ViewHeight()));
    verticalScrollBar()->setPageStep(ViewHeight());
}

const QImage &PictureControl::reducedPicture(QSize size)
{
    // The copy is made on the first paint at a given size and reused while scrolling, so the
    // costly averaging is not repeated for each exposed strip.
    if (m_reduced.size() != size)
        m_reduced = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_reduced;
}

void PictureControl::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    const QRect placed(pictureOrigin(), zoomedSize());
    const QRect visible = placed & event->rect();
    if (visible.isEmpty())
        return;
    QPainter painter(viewport());
    if (m_zoom < kReducedCopyBelow) {
        // The copy already has the zoomed size, so its pixels are drawn one to one; the
        // translation turns view coordinates into positions within the copy.
        painter.drawImage(visible.topLeft(), reducedPicture(placed.size()), visible.translated(-placed.topLeft()));
        return;
    }
    // From this zoom up the copy is not used, so its memory is released.
    m_reduced = QImage();
    // Only the visible part is taken from the picture and scaled: at any zoom the work and
    // the memory are those of the view, never of the zoomed picture.
    const QRectF inPicture(QRectF(visible.translated(-placed.topLeft())).topLeft() / m_zoom,
                           QSizeF(visible.size()) / m_zoom);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At zoom 2, a strip 200 pixels wide that starts 100 pixels into the zoomed picture is drawn
    // from 100 picture pixels, beginning at 50.
    painter.drawImage(QRectF(visible), m_picture, inPicture);
}

void PictureControl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges and page steps depend on the view's size; scroll values that still fit stay as
    // they are.
    updateScrollBars();
}

void PictureControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseDown(vbButton(event->button()));
}

void PictureControl::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseMove();
}
