/*
 * Resolves a Windows path, asks the reader for the picture's size, and decodes the pixels only
 * when that size is usable, so a failure on the way ends in a null image.
 */
#include "platform/picture/PictureFile.h"

#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"

#include <QImageReader>

QImage PictureFile::read(const QString &windowsPath, int allocationLimitMB, QSize fitInto)
{
    if (windowsPath.isEmpty())
        return {};
    QString file;
    try {
        file = WindowsPath::resolve(windowsPath);
    } catch (const RuntimeError &) {
        return {};   // a drive that does not answer is a missing picture here
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMB);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return {};
    // A 4000x3000 picture fitted into 200x200 is read at 200x150. A 5000x1 strip would come out
    // with height 0, so each side is held at one pixel or more.
    if (fitInto.isValid() && !fitInto.isEmpty())
        reader.setScaledSize(full.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}
