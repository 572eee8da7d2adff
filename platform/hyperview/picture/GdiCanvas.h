#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <variant>
#include <vector>

struct GdiPen
{
    int style = 0;      // PS_SOLID ... PS_NULL (5)
    double width = 0;   // logical units; 0 is one device pixel
    QColor color = Qt::black;
};

struct GdiBrush
{
    int style = 0;      // BS_SOLID, BS_NULL (1), BS_HATCHED (2), pattern styles
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct GdiFont
{
    int height = 0;     // logical units; negative is the character height, positive the cell
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;
    QString face;
};

// A metafile object: palettes and regions take a slot in the table but draw nothing.
using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont>;

// A Windows device context replayed onto a QImage: mapping modes, the selected pen, brush and font,
// text and background settings, clipping and paths. Metafile players parse records and call it;
// it never reads metafile bytes itself. Coordinates are logical; the device frame given to the
// constructor (in the metafile's device units) is stretched over the whole image.
class GdiCanvas
{
public:
    enum class ArcKind { Arc, Chord, Pie };

    GdiCanvas(QImage &target, const QRectF &deviceFrame, QSizeF deviceDpi = {96, 96});

    // Mapping between logical and device units.
    void setMapMode(int mode);
    void setWindowOrg(QPointF org);
    void setWindowExt(QSizeF ext);
    void setViewportOrg(QPointF org);
    void setViewportExt(QSizeF ext);
    QPointF windowOrg() const { return m_dc.windowOrg; }
    QSizeF windowExt() const { return m_dc.windowExt; }
    void setWorldTransform(const QTransform &world);
    void modifyWorldTransform(const QTransform &change, int mode);

    void saveDC();
    void restoreDC(int which);

    void selectObject(const GdiObject &object);
    void setTextColor(QColor color) { m_dc.textColor = color; }
    void setBkColor(QColor color) { m_dc.bkColor = color; }
    void setBkMode(int mode) { m_dc.bkMode = mode; }
    void setTextAlign(int align) { m_dc.textAlign = align; }
    void setPolyFillMode(int mode) { m_dc.polyFillMode = mode; }

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QPolygonF &points);
    void polylineTo(const QPolygonF &points);
    void polyBezier(const QPolygonF &points, bool fromCurrent);
    void polygon(const QPolygonF &points);
    void polyPolygon(const std::vector<QPolygonF> &polygons);
    void polyPolyline(const std::vector<QPolygonF> &polylines);
    void rectangle(const QRectF &rect);
    void roundRect(const QRectF &rect, QSizeF corner);
    void ellipse(const QRectF &rect);
    void arc(ArcKind kind, const QRectF &rect, QPointF start, QPointF end);
    void setPixel(QPointF p, QColor color);

    // ETO_OPAQUE (2) fills rect with the background colour, ETO_CLIPPED (4) clips to it.
    // advances: logical distance from each character to the next; empty uses the font's own.
    void text(QPointF at, const QString &text, int options = 0, const QRectF &rect = {},
              const std::vector<double> &advances = {});

    // A bitmap stretched from source (image pixels) onto dest (logical), combined by raster op.
    void bitmap(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop);
    // A raster op on dest that uses only the brush and the destination.
    void patBlt(const QRectF &dest, uint32_t rop);

    void intersectClip(const QRectF &rect);
    void excludeClip(const QRectF &rect);
    void resetClip();

    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();

    bool drewSomething() const { return m_drew; }
    // The whole mapping in effect: world, page (window to viewport) and device frame to image.
    QTransform logicalToTarget() const;

private:
    struct DcState
    {
        int mapMode = 1;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        GdiPen pen;
        GdiBrush brush;
        GdiFont font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        int bkMode = 2;
        int textAlign = 0;
        int polyFillMode = 1;
        QPointF position;
        std::optional<QRegion> clip;
    };

    void prepare(bool usePen, bool useBrush);
    void drawPath(const QPainterPath &path, bool usePen, bool useBrush);
    QPen qtPen() const;
    QBrush qtBrush() const;
    QFont qtFont(double scale) const;
    void applyClip();
    bool ropFill(const QRectF &deviceRect, uint32_t rop);

    QImage &m_target;
    QPainter m_painter;
    QTransform m_deviceToTarget;
    QSizeF m_dpi;
    DcState m_dc;
    std::vector<DcState> m_saved;
    QPainterPath m_path;
    bool m_pathOpen = false;
    bool m_drew = false;
};
