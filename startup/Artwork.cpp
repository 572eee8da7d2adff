/*
 * Builds the pictures and mouse pointers of the screens from embedded PNG resources, found by
 * their bare names.
 */
#include "startup/Artwork.h"

namespace Artwork {

QPixmap picture(const QString &name) { return QPixmap(QStringLiteral(":/art/") + name + QStringLiteral(".png")); }

QCursor pagesPointer() { return QCursor(picture(QStringLiteral("pointer-pages")), 4, 2); }
QCursor folderPointer() { return QCursor(picture(QStringLiteral("pointer-folder")), 4, 2); }

} // namespace Artwork
