#include "platform/video/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Sound is decoded along with the pictures, never ahead of them, so the sink starts only once
// this much is queued: the lead absorbs the uneven pace of decoding.
constexpr int kLeadMs = 250;
// The system output buffers as much.
constexpr int kDeviceBufferMs = 250;
// After the last sample was read, the sink has its buffer's length and this much to play it out.
constexpr int kPlayOutMarginMs = 200;
// A sink that has stopped reading makes the queue drop its oldest samples beyond this.
constexpr int kMaxQueuedSeconds = 5;

int bytesPerFrame(const ClipDecoder::SoundFormat &format)
{
    return format.channels * (format.floatSamples ? 4 : 2);
}

qsizetype bytesForMs(const ClipDecoder::SoundFormat &format, int ms)
{
    return qsizetype(format.sampleRate) * ms / 1000 * bytesPerFrame(format);
}

// The system's default sound output, read in pull mode.
class SystemSoundSink : public SoundSink
{
public:
    ~SystemSoundSink() override { stop(); }

    ClipDecoder::SoundFormat open(const ClipDecoder::SoundFormat &wanted) override
    {
        stop();
        if (QMediaDevices::audioOutputs().isEmpty())
            return {};
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return {};
        QAudioFormat format;
        format.setSampleRate(wanted.sampleRate);
        format.setChannelCount(wanted.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            const QAudioFormat preferred = device.preferredFormat();
            format.setSampleRate(preferred.sampleRate());
            format.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
            format.setSampleFormat(preferred.sampleFormat() == QAudioFormat::Float ? QAudioFormat::Float
                                                                                  : QAudioFormat::Int16);
            if (!format.isValid() || !device.isFormatSupported(format))
                return {};
        }
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(qint64(kDeviceBufferMs) * 1000));
        return {format.sampleRate(), format.channelCount(), format.sampleFormat() == QAudioFormat::Float};
    }

    bool start(QIODevice *source) override
    {
        if (!m_sink)
            return false;
        m_sink->start(source);
        return m_sink->error() == QAudio::NoError && m_sink->state() != QAudio::StoppedState;
    }

    void stop() override
    {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
    }

    int bufferMs() const override
    {
        return m_sink ? int(m_sink->format().durationForBytes(int(m_sink->bufferSize())) / 1000) : 0;
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

// The samples not yet read by the sink, handed out as it asks for them. Until the clip has ended
// an empty queue is a pause, not the end.
class SampleQueue : public QIODevice
{
public:
    explicit SampleQueue(std::function<void()> emptied) : m_emptied(std::move(emptied))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void reset(int bytesPerFrame)
    {
        m_samples.clear();
        m_read = 0;
        m_complete = false;
        m_bytesPerFrame = std::max(1, bytesPerFrame);
    }

    void append(const QByteArray &samples, qsizetype limit)
    {
        if (samples.isEmpty())
            return;
        m_samples.append(samples);
        const qsizetype excess = queued() - limit;
        if (excess > 0)
            m_read += excess - excess % m_bytesPerFrame;
        emit readyRead();
    }

    void complete() { m_complete = true; }
    bool isComplete() const { return m_complete; }
    qsizetype queued() const { return m_samples.size() - m_read; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return queued() + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_complete && queued() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qsizetype n = std::min<qsizetype>(maxSize, queued());
        if (n >= m_bytesPerFrame)
            n -= n % m_bytesPerFrame;   // whole frames: an output takes no part of one
        if (n <= 0)
            return 0;
        std::memcpy(data, m_samples.constData() + m_read, size_t(n));
        m_read += n;
        if (m_read == m_samples.size()) {
            m_samples.clear();
            m_read = 0;
        } else if (m_read > m_samples.size() / 2) {
            m_samples.remove(0, m_read);
            m_read = 0;
        }
        if (atEnd())
            m_emptied();
        return n;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::function<void()> m_emptied;
    QByteArray m_samples;
    qsizetype m_read = 0;
    bool m_complete = false;
    int m_bytesPerFrame = 1;
};

SoundOutput::SoundOutput(QObject *parent)
    : QObject(parent), m_queue(std::make_unique<SampleQueue>([this] { queueEmptied(); }))
{
    m_playOut.setSingleShot(true);
    connect(&m_playOut, &QTimer::timeout, this, [this] { stop(); });
}

SoundOutput::~SoundOutput() { stop(); }

void SoundOutput::setSink(std::unique_ptr<SoundSink> sink)
{
    stop();
    m_sink = std::move(sink);
}

ClipDecoder::SoundFormat SoundOutput::start(const ClipDecoder::SoundFormat &wanted)
{
    stop();
    if (!wanted.isValid())
        return {};
    if (!m_sink)
        m_sink = std::make_unique<SystemSoundSink>();
    const ClipDecoder::SoundFormat format = m_sink->open(wanted);
    if (!format.isValid())
        return {};
    m_queue->reset(bytesPerFrame(format));
    m_leadBytes = bytesForMs(format, kLeadMs);
    m_maxQueued = bytesForMs(format, kMaxQueuedSeconds * 1000);
    m_state = State::Leading;
    return format;
}

void SoundOutput::write(const QByteArray &samples)
{
    if (m_state == State::Closed || m_queue->isComplete())
        return;
    m_queue->append(samples, m_maxQueued);
    if (m_state == State::Leading && m_queue->queued() >= m_leadBytes)
        startSink();
}

void SoundOutput::finish()
{
    if (m_state == State::Closed || m_queue->isComplete())
        return;
    m_queue->complete();
    if (m_state == State::Leading)
        startSink();
    if (m_state == State::Playing && m_queue->atEnd())
        queueEmptied();
}

void SoundOutput::startSink()
{
    if (!m_sink->start(m_queue.get())) {
        stop();
        return;
    }
    m_state = State::Playing;
}

void SoundOutput::queueEmptied()
{
    // Called while the sink reads: the sink is stopped later, from the event loop.
    m_playOut.start(m_sink->bufferMs() + kPlayOutMarginMs);
}

void SoundOutput::stop()
{
    m_playOut.stop();
    if (m_state != State::Closed && m_sink)
        m_sink->stop();
    m_state = State::Closed;
    m_queue->reset(1);
}
