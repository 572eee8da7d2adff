#pragma once

#include <QCursor>
#include <QPixmap>

// The design pictures of the windows, embedded in the program (content/art).
namespace Artwork {

QPixmap picture(const QString &name);   // ":/art/<name>.png"
QCursor pagesPointer();                 // a stack of printed pages
QCursor folderPointer();                // an open folder holding a sheet

} // namespace Artwork
