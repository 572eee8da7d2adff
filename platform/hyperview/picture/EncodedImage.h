#pragma once

#include <QByteArrayView>
#include <QImage>

// A compressed image file (PNG, JPEG, ...) decoded through Qt's readers, refused before decoding
// when its declared size exceeds PictureLimits.
QImage decodeEncodedImage(QByteArrayView file);
