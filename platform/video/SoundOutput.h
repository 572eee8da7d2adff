#pragma once

#include "platform/video/ClipDecoder.h"

#include <QByteArray>
#include <QObject>

class QAudioSink;
class QIODevice;

// Plays the samples pushed to it on the default sound output. Without a sound device, or with
// one that will not open, it plays nothing and reports nothing: a clip then runs silent.
class SoundOutput : public QObject
{
    Q_OBJECT
public:
    explicit SoundOutput(QObject *parent = nullptr);
    ~SoundOutput() override;

    // Opens the output for sound of about this format; returns the format the samples must
    // have, or an invalid one when nothing will be played.
    ClipDecoder::SoundFormat start(const ClipDecoder::SoundFormat &wanted);
    // Queues samples and hands the device what it has room for.
    void write(const QByteArray &samples);
    // Silences the output at once and drops what was queued.
    void stop();

private:
    void flush();

    QAudioSink *m_sink = nullptr;
    QIODevice *m_device = nullptr;
    QByteArray m_pending;
    int m_bytesPerFrame = 0;
    int m_bytesPerSecond = 0;
};
