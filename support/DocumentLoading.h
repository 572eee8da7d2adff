#pragma once

#include <QString>

#include <functional>

class CommonDialog;
class HyperView;
class QWidget;

// Loading an RTF document into a window's hypertext view, and printing it: one routine for
// every window, with the steps that a window adds passed in.
struct DocumentLoadSteps
{
    std::function<void()> beforeFileCheck;   // runs even when the file turns out missing
    std::function<void()> afterFileLoad;     // once the document is in, before the view shows
    bool enableView = false;                 // views that are disabled until a load succeeds
};

// The data type code of every document of the monograph.
constexpr int kRtfDataType = 3;

// A missing or empty file leaves the view as it was, without the hourglass. Errors of the
// load itself (an unreadable file) go to the caller.
void CaricaDocumento(HyperView &view, const QString &path, int dataType, const DocumentLoadSteps &steps = {});

// The document's "Print": the printer dialog (its Cancel ends the print quietly), then the
// whole document in the text area 1000 to 14400 twips down and 1000 to 9140 across.
void PrintHypertext(QWidget &window, HyperView &view, CommonDialog &dialog);
