#include "HyperViewLibrary.h"

#include "HyperView.h"
#include "PictureFrameObject.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <memory>

namespace {

constexpr double kTwipsPerInch = 1440.0;

// The painter member is the one HV_PRINT draws with; ownPainter is filled only when the session
// began the painter itself, so that HV_PRINT_FINISH ends no painter belonging to the caller.
struct PrintSession {
    QPainter *painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
};

// The pointer in the slot is null while no session is open, which is what HV_PRINT tests.
std::unique_ptr<PrintSession> &session()
{
    static std::unique_ptr<PrintSession> s;
    return s;
}

// Tables are frames too, so the recursion also reaches tables nested in cells: a table holding
// another one counts as 2. The frame passed in is not counted itself.
int countTables(QTextFrame *frame)
{
    int n = 0;
    for (QTextFrame *child : frame->childFrames())
        n += (qobject_cast<QTextTable *>(child) ? 1 : 0) + countTables(child);
    return n;
}

} // namespace

int HV_TABLESTATUS(HyperView &view, int)
{
    return countTables(view.document()->rootFrame());
}

long FIND_HTAG(HyperView &view, long what, long direction)
{
    if (what != 5)
        return 0;
    // A direction of 0 searches backwards, like a negative one.
    return view.focusHotSpot(direction > 0);
}

int HV_PRINT_START(QWidget *, QPrinter *printer, int, int)
{
    if (!printer)
        return 1;
    auto s = std::make_unique<PrintSession>();
    // A paint device takes one active painter at a time, so a printer already being painted on
    // lends its painter to the session.
    if (printer->paintingActive()) {
        s->painter = printer->paintEngine() ? printer->paintEngine()->painter() : nullptr;
        if (!s->painter)
            return 1;
    } else {
        s->ownPainter = std::make_unique<QPainter>();
        // A failed begin returns before the slot is touched.
        if (!s->ownPainter->begin(printer))
            return 1;
        s->painter = s->ownPainter.get();
    }
    session() = std::move(s);
    return 0;
}

int HV_PRINT_START(QWidget *, QPainter *painter, int, int)
{
    if (!painter || !painter->isActive())
        return 1;
    auto s = std::make_unique<PrintSession>();
    s->painter = painter;
    session() = std::move(s);
    return 0;
}

int HV_PRINT(HyperView &view, long &y, long top, long bottom, long left, long right, long, long, int)
{
    PrintSession *s = session().get();
    if (!s || !s->painter || !s->painter->device())
        return 1;
    QPainter &painter = *s->painter;
    QPaintDevice *device = painter.device();
    const double dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    const double areaLeft = left * dpiX / kTwipsPerInch;
    const double areaTop = top * dpiY / kTwipsPerInch;
    const double width = std::max(1.0, (right - left) * dpiX / kTwipsPerInch);
    const double pageHeight = std::max(1.0, (bottom - top) * dpiY / kTwipsPerInch);

    // A copy laid out for the printer: the view's own layout stays as it is on screen.
    std::unique_ptr<QTextDocument> doc(view.document()->clone());
    doc->documentLayout()->setPaintDevice(device);
    PictureFrameObject::registerOn(doc.get());
    doc->setDocumentMargin(0);
    doc->setPageSize(QSizeF(width, pageHeight));
    // What is wider than the text area (a page-wide table, a large picture) would be cut off
    // at its edge: the document is then laid out at the width it needs and drawn scaled
    // down to the area, text and all, so nothing is lost and the text stays text.
    const double needed = doc->idealWidth();
    const double scale = needed > width ? width / needed : 1.0;
    const double layoutPageHeight = pageHeight / scale;
    if (scale < 1.0)
        doc->setPageSize(QSizeF(needed, layoutPageHeight));
    const double height = doc->documentLayout()->documentSize().height();
    const int pages = std::max(1, int(std::ceil(height / layoutPageHeight)));

    auto *printer = dynamic_cast<QPrinter *>(device);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && printer)
            printer->newPage();
        painter.save();
        painter.translate(areaLeft, areaTop);
        painter.scale(scale, scale);
        painter.translate(0, -page * layoutPageHeight);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Clipped to the page's share of the text, but across to the paper's edges: a border
        // drawn on the area's edge lies half outside it.
        ctx.clip = QRectF(-areaLeft / scale, page * layoutPageHeight, device->width() / scale, layoutPageHeight);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(ctx.clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    const double lastPageUsed = (height - (pages - 1) * layoutPageHeight) * scale;
    y = top + long(lastPageUsed * kTwipsPerInch / dpiY);
    return 0;
}

int HV_PRINT_FINISH()
{
    // Moving the session out leaves the slot null, so a later HV_PRINT returns 1 until a new
    // start. Finishing without a session does nothing.
    std::unique_ptr<PrintSession> s = std::move(session());
    if (s && s->ownPainter)
        s->ownPainter->end();
    return 0;
}
