/*
 * Loads a document into a hidden, cleared view, and prints a view through a painter on the chosen
 * printer. A load runs the window's first step, checks the file, clears and fills the view, runs
 * the second step and only then shows the view. Both routines report failure by exception, so
 * callers must be ready for a RuntimeError.
 */
#include "support/DocumentLoading.h"

#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Screen.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

namespace {

// The text area below is 14400 - 1000 = 13400 twips high and 9140 - 1000 = 8140 wide.
constexpr long kTwipsPerInch = 1440;
constexpr long kTextTop = 1000;
constexpr long kTextBottom = kTwipsPerInch * 10;
constexpr long kTextLeft = 1000;
constexpr long kTextRight = kTwipsPerInch * 6 + 500;

} // namespace

void CaricaDocumento(HyperView &view, const QString &path, int dataType, const DocumentLoadSteps &steps)
{
    if (steps.beforeFileCheck)
        steps.beforeFileCheck();
    const QString file = WindowsPath::resolve(path);
    const QFileInfo info(file);
    if (!info.isFile() || info.size() == 0)
        return;

    Screen::setMousePointer(Screen::vbHourglass);
    view.hide();
    {
        const int writeProtect = view.WriteProtect();
        // Whether the load succeeds or throws, the view shows again with its protection and
        // the pointer is normal; an error still goes on to the caller.
        const auto restore = qScopeGuard([&] {
            view.setWriteProtect(writeProtect);
            view.show();
            Screen::setMousePointer(Screen::vbDefault);
        });
        view.setWriteProtect(2);
        view.setFontTableSize(0);
        view.ClearAll();
        {
            // Held open for reading while the view loads it, as a disc drive would be.
            QFile held(file);
            // By now the view has been cleared, so a failure here leaves it without its former
            // document; the guard above still shows it again.
            if (!held.open(QIODevice::ReadOnly))
                throw RuntimeError(75, QStringLiteral("Path/File access error"));
            view.setFileName(file);
            view.setDataType(dataType);
            view.setFileLoad(2);
        }
        // The file is closed again at this point, but the view is still hidden and its write
        // protection is still 2.
        if (steps.afterFileLoad)
            steps.afterFileLoad();
        view.setSelect(false);
    }
    if (steps.enableView)
        view.setEnabled(true);
}

void PrintHypertext(QWidget &window, HyperView &view, CommonDialog &dialog)
{
    if (!dialog.askForPrinter())
        return;
    Screen::setMousePointer(Screen::vbHourglass);
    QPainter painter;
    // The pointer is set back before the throw, since the reset at the end of the routine is not
    // reached.
    if (!painter.begin(&Printer())) {
        Screen::setMousePointer(Screen::vbDefault);
        throw RuntimeError(482, QStringLiteral("Printer error"));
    }
    HV_PRINT_START(&window, &painter, 1, 1);
    long y = kTextTop;
    HV_PRINT(view, y, kTextTop, kTextBottom, kTextLeft, kTextRight, 0, -1, 0);
    HV_PRINT_FINISH();
    painter.end();
    Screen::setMousePointer(Screen::vbDefault);
}
