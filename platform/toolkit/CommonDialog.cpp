#include "platform/toolkit/CommonDialog.h"

#include "platform/base/RuntimeError.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

CommonDialog::PrinterHook g_hook;

bool runDialog(QPrinter &printer, long flags)
{
    QPrintDialog dialog(&printer, QApplication::activeModalWidget());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & CommonDialog::PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & CommonDialog::PD_NOPAGENUMS));
    // Without any printer installed, printing to a file is the only way to print at all,
    // so it stays offered even when the caller asked to disable it.
    const bool havePrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !havePrinter || !(flags & CommonDialog::PD_DISABLEPRINTTOFILE));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void CommonDialog::ShowPrinter()
{
    QPrinter &printer = Printer();
    const bool accepted = g_hook ? g_hook(printer) : runDialog(printer, Flags);
    if (!accepted && CancelError)
        throw RuntimeError(kCancelErrorNumber, QStringLiteral("Cancel was selected."));
}

bool CommonDialog::askForPrinter()
{
    try {
        Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_DISABLEPRINTTOFILE;
        CancelError = true;
        ShowPrinter();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

void CommonDialog::setPrinterHook(PrinterHook hook) { g_hook = std::move(hook); }

QPrinter &Printer()
{
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}
