/*
 * Turns the picture data of an RTF document into an image at its display size. displaySize works
 * that size out in pixels from the goal, natural size and scale. Bitmap kinds are decoded at their
 * own size and then stretched by fitted, while metafiles are handed the size and replayed straight
 * into it. Failures travel as null images and empty sizes.
 */
#include "platform/hyperview/picture/PictureDecoder.h"

#include "platform/hyperview/picture/ByteView.h"
#include "platform/hyperview/picture/DibDecoder.h"
#include "platform/hyperview/picture/EmfPlayer.h"
#include "platform/hyperview/picture/EncodedImage.h"
#include "platform/hyperview/picture/PictureLimits.h"
#include "platform/hyperview/picture/WmfPlayer.h"
#include "platform/base/Twips.h"

#include <cmath>

namespace {

constexpr double kTwipsPerPixel = Twips::kPerPixel;
// Metafile sizes count hundredths of a millimetre, 2540 to the inch, so a natural width of 2540
// becomes 96 pixels, or 48 at scale 50.
constexpr double kHimetricPerPixel = 2540.0 / 96;

bool isMetafile(PictKind kind)
{
    return kind == PictKind::Wmf || kind == PictKind::Emf;
}

// One side: the goal in twips, else \picw in its own unit, times the scale.
double side(int goal, int natural, int scale, bool metafile)
{
    // A zero or negative scale counts as 100 percent, so it cannot make the picture vanish.
    const double factor = (scale > 0 ? scale : 100) / 100.0;
    if (goal > 0)
        return goal / kTwipsPerPixel * factor;
    if (natural > 0)
        return (metafile ? natural / kHimetricPerPixel : natural) * factor;
    return 0;
}

QSize bounded(QSizeF size)
{
    // An empty result means the size is unknown; the metafile players and fitted then choose their
    // own.
    if (size.width() <= 0 || size.height() <= 0 || !std::isfinite(size.width() + size.height()))
        return {};
    // Both sides shrink by one factor: 8192 x 2048 becomes 4096 x 1024. The clamp below keeps a
    // very thin side at 1 pixel when it would round to 0.
    const int max = PictureLimits::kMaxSide;
    if (size.width() > max || size.height() > max)
        size.scale(max, max, Qt::KeepAspectRatio);
    return QSize(std::clamp(int(std::lround(size.width())), 1, max),
                 std::clamp(int(std::lround(size.height())), 1, max));
}

// A decoded bitmap brought to the display size, or kept at its own size within the limits.
QImage fitted(const QImage &image, QSize size)
{
    if (image.isNull())
        return {};
    if (size.isEmpty())
        size = bounded(image.size());
    QImage rgb = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
    if (rgb.size() == size)
        return rgb;
    return rgb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage decodeDeviceBitmap(const PictInfo &info, const ByteView &data)
{
    const int bits = info.wbmbitspixel, planes = std::max(1, info.wbmplanes);
    const int widthBytes = info.wbmwidthbytes;
    int width = info.picw, height = info.pich;
    // Missing dimensions are derived from the row layout: 4 bytes per row at 1 bit per pixel give
    // 32 pixels, and 100 bytes of such rows in one plane give 25 rows. The guards keep the
    // divisors above zero.
    if (width <= 0 && bits > 0)
        width = int(qint64(widthBytes) * 8 / bits);
    if (height <= 0 && widthBytes > 0)
        height = int(std::min<qint64>(data.size() / (qint64(widthBytes) * planes), INT32_MAX));
    return DibDecoder::decodeDeviceBitmap(data, width, height, widthBytes, bits, planes);
}

}

QSize displaySize(const PictInfo &info)
{
    const bool metafile = isMetafile(info.kind);
    return bounded(QSizeF(side(info.picwgoal, info.picw, info.picscalex, metafile),
                          side(info.pichgoal, info.pich, info.picscaley, metafile)));
}

QImage decodePicture(const PictInfo &info, const QByteArray &data)
{
    const QSize size = displaySize(info);
    const ByteView bytes{QByteArrayView(data)};
    switch (info.kind) {
    case PictKind::Png:
    case PictKind::Jpeg:
        return fitted(decodeEncodedImage(data), size);
    case PictKind::Dib:
        return fitted(DibDecoder::decodePacked(bytes), size);
    case PictKind::WBitmap:
        return fitted(decodeDeviceBitmap(info, bytes), size);
    case PictKind::Wmf:
        return WmfPlayer::render(bytes, info.mapMode, size, QSizeF(info.picw, info.pich));
    case PictKind::Emf:
        return EmfPlayer::render(bytes, size);
    case PictKind::Unknown:
        break;
    }
    return {};
}
