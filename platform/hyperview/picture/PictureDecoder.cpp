// Placeholder until the picture decoder of its own branch replaces this file:
// it draws only PNG and JPEG, through Qt's own readers.
#include "PictureDecoder.h"

#include <algorithm>

namespace {
constexpr int kMaxSide = 4000;
constexpr double kTwipsPerPixel = 15.0;
}

QSize displaySize(const PictInfo &info)
{
    double w = info.picwgoal > 0 ? info.picwgoal / kTwipsPerPixel : info.picw;
    double h = info.pichgoal > 0 ? info.pichgoal / kTwipsPerPixel : info.pich;
    w = w * std::clamp(info.picscalex, 1, 1000) / 100.0;
    h = h * std::clamp(info.picscaley, 1, 1000) / 100.0;
    return QSize(std::clamp(int(w), 1, kMaxSide), std::clamp(int(h), 1, kMaxSide));
}

QImage decodePicture(const PictInfo &info, const QByteArray &data)
{
    if (info.kind != PictKind::Png && info.kind != PictKind::Jpeg)
        return {};
    QImage image = QImage::fromData(data, info.kind == PictKind::Png ? "PNG" : "JPEG");
    if (image.isNull())
        return {};
    return image.scaled(displaySize(info), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
