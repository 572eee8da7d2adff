#pragma once

#include "picture/PictureDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class QTextDocument;

// A document's pictures as the file holds them, decoded when they are first drawn. The decoded
// pictures are kept, most recently drawn first, up to a budget of bytes: a document of many
// pictures does not hold all their pixels at once. The store serves the document and its copies
// (a print lays out a copy) as their image resources.
class RtfPictureStore
{
public:
    static constexpr qsizetype kCacheBytes = 24 << 20;

    // Whether the data looks drawable, checked without decoding the pixels where the format
    // allows it; a picture that is not is left out and becomes a frame.
    static bool looksDrawable(const PictInfo &info, const QByteArray &data);

    // The image resource name of the new picture.
    QString add(const PictInfo &info, QByteArray data);
    bool isEmpty() const { return m_pictures.empty(); }
    // Makes the store (shared) the document's source of image resources.
    static void serve(const std::shared_ptr<RtfPictureStore> &store, QTextDocument &document);

    QImage image(const QUrl &name);

private:
    struct Picture {
        PictInfo info;
        QByteArray data;
    };
    struct Cached {
        int index;
        QImage image;
    };

    std::vector<Picture> m_pictures;
    std::list<Cached> m_cache;   // most recently drawn first
    std::unordered_map<int, std::list<Cached>::iterator> m_cached;
    qsizetype m_cacheBytes = 0;
};
