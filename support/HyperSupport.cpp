/*
 * Wraps the view's library in calls with an int result, where 0 means success except in
 * HvPrintStart, which passes on the library's own value. LoadHvFile checks its arguments, loads
 * with write protection 2 and ends in failLoad, with result 1, when an argument is refused or the
 * load fails.
 */
#include "support/HyperSupport.h"

#include "platform/base/RuntimeError.h"
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/toolkit/Screen.h"

#include <QApplication>

namespace {

// Joins the two parts with a colon: "a" and "b" give "a:b". The callers set this name first,
// because it selects the value they then write or read.
QString extObjParam(const QString &first, const QString &second) { return first + QLatin1Char(':') + second; }

int failLoad(HyperView &view)
{
    QApplication::beep();
    view.setWriteProtect(0);
    if (view.Enabled())
        view.SetFocus();
    return 1;
}

} // namespace

int HvPrintStart(QWidget *window, QPrinter *printer) { return HV_PRINT_START(window, printer, 1, 1); }

int SetExtObjValue(HyperView &view, const QString &first, const QString &second, const QString &value)
{
    view.setExtObjParam(extObjParam(first, second));
    view.setExtObjValue(value);
    return 0;
}

int GetExtObjValue(HyperView &view, const QString &first, const QString &second, QString &value)
{
    view.setExtObjParam(extObjParam(first, second));
    value = view.ExtObjValue();
    return 0;
}

int LoadHvFile(HyperView &view, const QString &fileName, int replace, int dataType)
{
    if (fileName.isEmpty() || (dataType != 0 && dataType != 2 && dataType != 3))
        return failLoad(view);
    // Kept so that a caller's own hourglass survives the load.
    const int pointer = Screen::MousePointer();
    Screen::setMousePointer(Screen::vbHourglass);
    const int writeProtect = view.WriteProtect();
    view.setWriteProtect(2);
    // With replace non-zero the selection is stretched from 0 over 30000000 positions; with 0 it
    // stays where the caller left it.
    if (replace != 0) {
        view.setSelStart(0);
        view.setSelLength(30000000);
    }
    view.setFileName(fileName);
    view.setDataType(dataType);
    // A file that cannot be loaded reads back as a failed load, not as an error.
    try {
        view.setFileLoad(1);
    } catch (const RuntimeError &) {
    }
    Screen::setMousePointer(pointer);
    view.setWriteProtect(writeProtect);
    if (view.FileLoad() != 0)
        return failLoad(view);
    view.setWriteProtect(0);
    if (view.Enabled())
        view.SetFocus();
    return 0;
}
