#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The sample edition's clips, as the build writes them.
inline QString sampleClip(const char *name)
{
    return QStringLiteral(MIRVA_BINARY_DIR "/content/sample/AVI/") + QLatin1String(name);
}

inline QByteArray sampleClipBytes(const char *name)
{
    QFile file(sampleClip(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
