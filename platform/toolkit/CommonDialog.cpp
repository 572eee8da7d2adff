#include "platform/toolkit/CommonDialog.h"

#include "platform/base/RuntimeError.h"

#include <QApplication>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <algorithm>
#include <memory>

namespace {

CommonDialog::PrinterHook g_hook;

// Qt's dialog arranges its print range anew each time it shows, and offers a range of
// pages, a page list and odd or even pages (done by the print server) even when the caller
// asked for no page numbers: a range past the end of the document sends the server a blank
// job. What the flags exclude is taken away after it has arranged itself.
class PrinterDialog : public QPrintDialog
{
public:
    PrinterDialog(QPrinter &printer, QWidget *parent, long flags) : QPrintDialog(&printer, parent), m_flags(flags) {}

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (visible)
            withholdExcludedRanges();
    }

private:
    void withholdExcludedRanges()
    {
        QStringList excluded;
        if (m_flags & CommonDialog::PD_NOPAGENUMS)
            excluded << "printRange" << "from" << "to" << "label_3" << "pagesRadioButton" << "pagesLineEdit"
                     << "printCurrentPage" << "pageSetLabel" << "pageSetCombo";
        if (m_flags & CommonDialog::PD_NOSELECTION)
            excluded << "printSelection";
        auto *group = findChild<QGroupBox *>("gbPrintRange");
        if (excluded.isEmpty() || !group)
            return;
        auto *all = group->findChild<QRadioButton *>("printAll");
        for (const QString &name : excluded) {
            auto *w = group->findChild<QWidget *>(name);
            if (!w)
                continue;
            w->hide();
            // A choice kept from an earlier print is one no longer offered: all pages print.
            if (auto *choice = qobject_cast<QRadioButton *>(w); choice && choice->isChecked() && all)
                all->setChecked(true);
        }
        // With nothing but "Print all" left, the range has nothing to choose from.
        const auto choices = group->findChildren<QRadioButton *>();
        if (std::none_of(choices.begin(), choices.end(), [&](QRadioButton *b) { return b != all && b->isVisibleTo(group); }))
            group->hide();
    }

    long m_flags;
};

bool runDialog(QPrinter &printer, long flags)
{
    PrinterDialog dialog(printer, QApplication::activeModalWidget(), flags);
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
        // These settings overwrite the caller's and remain in the object afterwards.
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
    // Built on the first call rather than at program start, because QPrinter needs the application
    // object to exist.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}
