/*
 * Loads design pictures from the embedded resources by bare name; both cursors have their hot spot
 * at pixel (1, 1).
 */
#include "support/Artwork.h"

namespace Artwork {

QPixmap picture(const QString &name) { return QPixmap(QStringLiteral(":/art/") + name + QStringLiteral(".png")); }

QCursor pagesPointer() { return QCursor(picture(QStringLiteral("pointer_pages")), 1, 1); }
QCursor folderPointer() { return QCursor(picture(QStringLiteral("pointer_folder")), 1, 1); }

} // namespace Artwork
