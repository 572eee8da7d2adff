#pragma once

#include <QImage>
#include <QSize>

class ByteView;

// Standard Windows metafiles (with or without the placeable header) replayed onto an image.
namespace WmfPlayer {

// mapMode: the mapping mode the document asks for before playing. size: the image size wanted;
// when empty, the picture's own (from the placeable header, or sizeHimetric, or the window).
// A null image when the data is no metafile or draws nothing.
QImage render(const ByteView &data, int mapMode, QSize size, QSizeF sizeHimetric);

}
