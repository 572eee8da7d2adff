#pragma once

#include "platform/video/ClipDecoder.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QIODevice;
class SampleQueue;

// Where the sound goes: the system's sound output, or a stand-in. Once started it reads the
// samples from its source as it plays them, at its own pace, until it is stopped.
class SoundSink
{
public:
    virtual ~SoundSink() = default;
    // The format it plays for sound of about the wanted one; invalid when it will play nothing.
    virtual ClipDecoder::SoundFormat open(const ClipDecoder::SoundFormat &wanted) = 0;
    // Starts reading from the source; false when the output will not start.
    virtual bool start(QIODevice *source) = 0;
    // Silences the output at once; what it holds is dropped.
    virtual void stop() = 0;
    // How long the samples it has read may still take to come out, in milliseconds.
    virtual int bufferMs() const = 0;
};

// Plays the samples written to it. They wait in a queue that the sink reads as it plays; the
// sink starts once a short lead is queued, so that sound decoded in step with the pictures stays
// ahead of what the sink asks for. A clip that ends plays to its last sample before the sink
// stops. Without a sound device, or with one that will not open, it plays nothing and reports
// nothing: a clip then runs silent.
class SoundOutput : public QObject
{
    Q_OBJECT
public:
    explicit SoundOutput(QObject *parent = nullptr);
    ~SoundOutput() override;

    // Plays on this sink from now on instead of the system's sound output.
    void setSink(std::unique_ptr<SoundSink> sink);

    // Opens the output for sound of about this format; returns the format the samples must
    // have, or an invalid one when nothing will be played.
    ClipDecoder::SoundFormat start(const ClipDecoder::SoundFormat &wanted);
    // Queues samples for the sink.
    void write(const QByteArray &samples);
    // No more samples will come: what is queued plays out, then the output stops.
    void finish();
    // Silences the output at once and drops what was queued.
    void stop();
    // Started and not yet stopped: playing, waiting for its lead, or playing out.
    bool isActive() const { return m_state != State::Closed; }

private:
    enum class State { Closed, Leading, Playing };

    void startSink();
    void queueEmptied();

    std::unique_ptr<SoundSink> m_sink;
    std::unique_ptr<SampleQueue> m_queue;
    QTimer m_playOut;
    State m_state = State::Closed;
    qsizetype m_leadBytes = 0;
    qsizetype m_maxQueued = 0;
};
