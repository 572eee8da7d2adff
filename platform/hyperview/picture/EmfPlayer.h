#pragma once

#include <QImage>
#include <QSize>

class ByteView;

// Enhanced metafiles replayed onto an image. size: the image size wanted; when empty, the frame
// the header declares. A null image when the data is no enhanced metafile or draws nothing.
namespace EmfPlayer {

QImage render(const ByteView &data, QSize size);

}
