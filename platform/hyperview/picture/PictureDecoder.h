#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

enum class PictKind { Png, Jpeg, Dib, WBitmap, Wmf, Emf, Unknown };
struct PictInfo {
    PictKind kind = PictKind::Unknown;
    int picw = 0, pich = 0;            // \picw \pich (pixels, or 0.01 mm for metafiles)
    int picwgoal = 0, pichgoal = 0;    // \picwgoal \pichgoal, twips
    int picscalex = 100, picscaley = 100;
    int wbmbitspixel = 1, wbmplanes = 1, wbmwidthbytes = 0;  // \wbitmap
    int mapMode = 8;                   // \wmetafileN
};
// The picture drawn at its display size (goal size scaled, in pixels at 96 dpi);
// a null QImage when it cannot be drawn, in which case the caller leaves a frame of that size.
QImage decodePicture(const PictInfo &info, const QByteArray &data);
QSize displaySize(const PictInfo &info);   // pixels at 96 dpi, never absurd (clamped)
