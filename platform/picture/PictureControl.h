#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

class QPainter;

// The picture control: shows one picture file at a zoom factor, with scroll bars when the
// zoomed picture is larger than the visible area, and draws the picture onto a printer's
// painter at a whole-number scale. The file's picture is decoded once, within an allocation
// limit; painting scales only the part that is visible, so memory does not grow with the
// zoom. A missing or unreadable file shows an empty control.
class PictureControl : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PictureControl(QWidget *parent, const QString &name = {});

    void setPlace(double left, double top, double width, double height);   // twips

    // A Windows path as the windows build it; the picture shows from its top left corner.
    QString PictureFile() const { return m_fileName; }
    void setPictureFile(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }

    // Screen pixels per picture pixel. Changing it keeps the middle of the view in place.
    float ZoomFactor() const { return m_zoom; }
    void setZoomFactor(float factor);
    void Refresh();

    // Sizes in pixels: the picture's own (0 when none shows) and the visible area's.
    int PictureWidth() const { return m_picture.width(); }
    int PictureHeight() const { return m_picture.height(); }
    int ViewWidth() const;
    int ViewHeight() const;

    // How far the zoomed picture is scrolled, in screen pixels from its top left corner.
    int ScrollX() const;
    int ScrollY() const;
    void setScrollX(int x);
    void setScrollY(int y);

    // The pointer over the picture: 0 default, 5 four-way, 7 up-down, 9 left-right arrow.
    int PicturePointer() const { return m_pointer; }
    void setPicturePointer(int pointer);

    // Printing counts in dots of 1/PrintResolution inch, whatever the printer's own
    // resolution: PrintLeft and PrintTop place the picture from the painter's origin, and
    // each picture pixel prints as PrintScaleX x PrintScaleY dots.
    static constexpr int kPrintResolution = 600;
    int PrintResolution() const { return kPrintResolution; }
    double PrintLeft() const { return m_printLeft; }
    double PrintTop() const { return m_printTop; }
    void setPrintLeft(double dots) { m_printLeft = dots; }
    void setPrintTop(double dots) { m_printTop = dots; }
    int PrintScaleX() const { return m_printScaleX; }
    int PrintScaleY() const { return m_printScaleY; }
    void setPrintScaleX(int scale) { m_printScaleX = scale; }
    void setPrintScaleY(int scale) { m_printScaleY = scale; }
    // Draws the picture onto the painter's device (a printer's page) with the values above.
    void setPrintHdc(QPainter *painter);

    // Pictures whose decoded size would pass this many megabytes are not shown.
    static constexpr int kAllocationLimitMB = 256;

signals:
    void MouseDown(int Button);   // 1 left, 2 right, 4 middle
    void MouseMove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QSize zoomedSize() const;
    QPoint pictureOrigin() const;
    void updateScrollBars();
    const QImage &reducedPicture(QSize size);

    QString m_fileName;
    QImage m_picture;
    QImage m_reduced;   // kept only for zooms well below 1, at most a quarter of the picture
    float m_zoom = 1;
    int m_pointer = 0;
    double m_printLeft = 0;
    double m_printTop = 0;
    int m_printScaleX = 1;
    int m_printScaleY = 1;
};
