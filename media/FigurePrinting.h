#pragma once

#include <QString>

class CommonDialog;
class PictureControl;
class QWidget;

// Printing one picture at the scale that the user picks: the printer dialog (its Cancel ends
// the print quietly), the print-scale dialog (its exit prints nothing), then the picture
// control draws the picture on one page, 0.2 inch from the page's printable corner.

// The zoom window's print: the picture that the control shows.
void PrintFigure(PictureControl &picture, CommonDialog &dialog);

// The reader's print: figureFile, the file of its figure pane, goes into the reader's hidden
// picture control just before printing; its view gets the focus back after the scale dialog.
void PrintFigure(PictureControl &picture, CommonDialog &dialog, const QString &figureFile, QWidget &view);
