#pragma once

class HyperView;
class QPainter;
class QPrinter;
class QWidget;

// The functions of the view's library, under the names the windows call.
// Printing runs as a session: HV_PRINT_START, any number of HV_PRINT, HV_PRINT_FINISH.

// The number of tables in the view's document (mode is not used).
int HV_TABLESTATUS(HyperView &view, int mode);

// what 5: select the next hot spot (direction > 0) or the previous one, wrapping round;
// returns its tag, 0 when the document has none or for any other request.
long FIND_HTAG(HyperView &view, long what, long direction);

// Starts printing on a printer the caller opened: either a QPrinter that nobody paints
// on yet (the session paints on it and ends it at HV_PRINT_FINISH), or the caller's
// painter already active on one (the caller ends it). Returns 0, or 1 when no device was given.
int HV_PRINT_START(QWidget *window, QPrinter *printer, int, int);
int HV_PRINT_START(QWidget *window, QPainter *painter, int, int);

// Prints the whole document, laid out at the printer's resolution in the text area
// [left, right] x [top, bottom] (twips from the painter's origin) of as many pages as it
// needs, from the current page on. A document wider than the area (a page-wide table) is
// drawn scaled down to the area's width. y is set to where the text ended on the last page;
// fromPosition, toEnd and flags are not used: the whole document prints from top.
// Returns 0, or 1 when no print session is open.
int HV_PRINT(HyperView &view, long &y, long top, long bottom, long left, long right, long fromPosition,
             long toEnd, int flags);

// Ends the session; a printer the session painted on is ended, which sends its pages.
int HV_PRINT_FINISH();
