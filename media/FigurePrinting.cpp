#include "media/FigurePrinting.h"

#include "media/FrmPrinting.h"
#include "media/frmZoomStampa.h"
#include "platform/base/RuntimeError.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Screen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QWidget>

namespace {

// The offset of the picture on the page, in parts of the control's print resolution.
constexpr double kOffsetPerResolution = 0.2;

// What only the reader's print does.
struct ReaderFigure
{
    const QString &file;
    QWidget &view;
};

void printFigure(PictureControl &picture, CommonDialog &dialog, const ReaderFigure *reader)
{
    if (!dialog.askForPrinter())
        return;

    frmZoomStampa &scaleDialog = frmZoomStampa::instance();
    scaleDialog.ShowModal();
    if (reader)
        reader->view.setFocus();
    const short scale = printScale(scaleDialog.ScalaXText());
    scaleDialog.Unload();
    if (scale == frmZoomStampa::kExitAnswer)
        return;

    Screen::setMousePointer(Screen::vbHourglass);
    {
        // The pointer is normal again however the print ends; an error still goes on to the caller.
        auto normalPointer = qScopeGuard([] { Screen::setMousePointer(Screen::vbDefault); });
        if (reader) {
            QCoreApplication::processEvents();
            picture.setPictureFile(reader->file);
            QCoreApplication::processEvents();
        }
        QPainter painter;
        if (!painter.begin(&Printer()))
            throw RuntimeError(482, QStringLiteral("Printer error"));
        painter.drawText(0, 0, QStringLiteral(" "));
        const int resolution = picture.PrintResolution();
        picture.setPrintLeft(kOffsetPerResolution * resolution);
        picture.setPrintTop(kOffsetPerResolution * resolution);
        picture.setPrintScaleX(scale);
        picture.setPrintScaleY(scale);
        picture.setPrintHdc(&painter);
        painter.end();
    }
    // Nothing opens the printing notice; closing it is only for the case that something had.
    if (reader && DefaultInstance<FrmPrinting>::exists())
        FrmPrinting::instance().Unload();
}

} // namespace

void PrintFigure(PictureControl &picture, CommonDialog &dialog) { printFigure(picture, dialog, nullptr); }

void PrintFigure(PictureControl &picture, CommonDialog &dialog, const QString &figureFile, QWidget &view)
{
    const ReaderFigure reader{figureFile, view};
    printFigure(picture, dialog, &reader);
}
