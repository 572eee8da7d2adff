#include "platform/hyperview/picture/EncodedImage.h"

#include "platform/hyperview/picture/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>

QImage decodeEncodedImage(QByteArrayView file)
{
    if (file.isEmpty())
        return {};
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The declared size comes from the header alone, so a picture claiming absurd dimensions
    // is refused before any pixel buffer exists.
    const QSize declared = reader.size();
    if (declared.isValid()
        && (qint64(declared.width()) * declared.height() > PictureLimits::kMaxSourcePixels))
        return {};
    reader.setAllocationLimit(int(PictureLimits::kMaxSourcePixels * 4 / (1024 * 1024)));
    return reader.read();
}
