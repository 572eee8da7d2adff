#pragma once

#include <QString>

#include <functional>

class QPrinter;

// The printer dialog as the windows use it: Flags and CancelError are set before
// ShowPrinter(); with CancelError, Cancel is run-time error 32755, which callers catch to
// end their print quietly. The chosen printer is the program's one printer (Printer()).
class CommonDialog
{
public:
    static constexpr int kCancelErrorNumber = 32755;
    static constexpr long PD_NOSELECTION = 0x4;
    static constexpr long PD_NOPAGENUMS = 0x8;
    static constexpr long PD_DISABLEPRINTTOFILE = 0x80000;

    long Flags = 0;
    bool CancelError = false;

    void ShowPrinter();

    // The program's prints ask this way: no selection, no page numbers, no printing to a
    // file, and Cancel as an error. False when the user cancelled or the dialog failed.
    bool askForPrinter();

    // Tests answer the printer dialog: the hook may set up the printer (an output file)
    // and returns true for OK, false for Cancel.
    using PrinterHook = std::function<bool(QPrinter &)>;
    static void setPrinterHook(PrinterHook hook);
};

// The program's printer, which the printer dialog sets up and printing draws on.
QPrinter &Printer();
