#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decoding a picture file as the picture controls show it: a Windows path as the windows
// build it, the file's orientation applied, and never more memory than the limit allows.
namespace PictureFile {

// The picture, or a null image when the path is empty, the file is missing or cannot be
// decoded, or its decoded size would pass allocationLimitMB. With fitInto, the picture is
// scaled to fit that size (proportions kept) while it is read, so readers that can scale
// (JPEG) never build the full-size image.
QImage read(const QString &windowsPath, int allocationLimitMB, QSize fitInto = {});

} // namespace PictureFile
