#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTimer>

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

// Runs the event loop until the condition holds or the time is up (a safety net, not a measure).
template <typename Condition>
bool runUntil(Condition condition, int limitMs = 10000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    poll.start(5);
    if (!condition())
        loop.exec();
    return condition();
}

inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
