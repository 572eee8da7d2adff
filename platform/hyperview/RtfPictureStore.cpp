#include "RtfPictureStore.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

namespace {
const QString kScheme = QStringLiteral("rtfpict");

// What a picture that does not decode after all shows: the frame that holds its place.
QImage frameImage(QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(QRectF(0, 0, size.width(), size.height()).adjusted(0, 0, -1, -1));
    return image;
}
} // namespace

bool RtfPictureStore::looksDrawable(const PictInfo &info, const QByteArray &data)
{
    if (data.isEmpty())
        return false;
    if (info.kind == PictKind::Png || info.kind == PictKind::Jpeg) {
        // The header tells: reading it decodes no pixels.
        QByteArray bytes = QByteArray::fromRawData(data.constData(), data.size());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return reader.canRead() && reader.size().isValid();
    }
    // The other kinds are drawn by playing them: only a trial tells.
    return !decodePicture(info, data).isNull();
}

QString RtfPictureStore::add(const PictInfo &info, QByteArray data)
{
    m_pictures.push_back({info, std::move(data)});
    return kScheme + u':' + QString::number(m_pictures.size());
}

void RtfPictureStore::serve(const std::shared_ptr<RtfPictureStore> &store, QTextDocument &document)
{
    document.setResourceProvider([store](const QUrl &name) -> QVariant {
        const QImage image = store->image(name);
        return image.isNull() ? QVariant() : QVariant(image);
    });
}

QImage RtfPictureStore::image(const QUrl &name)
{
    if (name.scheme() != kScheme)
        return {};
    bool ok = false;
    const int index = name.path().toInt(&ok) - 1;
    if (!ok || index < 0 || index >= int(m_pictures.size()))
        return {};
    if (const auto found = m_cached.find(index); found != m_cached.end()) {
        m_cache.splice(m_cache.begin(), m_cache, found->second);
        return found->second->image;
    }
    const Picture &p = m_pictures[std::size_t(index)];
    QImage image = decodePicture(p.info, p.data);
    if (image.isNull())
        image = frameImage(displaySize(p.info));
    m_cache.push_front({index, image});
    m_cached[index] = m_cache.begin();
    m_cacheBytes += image.sizeInBytes();
    // The picture just decoded stays even when it alone is over the budget.
    while (m_cacheBytes > kCacheBytes && m_cache.size() > 1) {
        m_cacheBytes -= m_cache.back().image.sizeInBytes();
        m_cached.erase(m_cache.back().index);
        m_cache.pop_back();
    }
    return image;
}
