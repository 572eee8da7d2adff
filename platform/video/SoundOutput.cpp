/*
 * Feeds raw samples to the default sound output through a byte queue. A caller first uses start,
 * which settles on a format the device accepts and opens it, then converts its samples to that
 * format and passes them to write. Bytes reach the device only during a write call, so the caller
 * must go on calling it, even with nothing new, for the queue to drain.
 */
#include "platform/video/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace {

// The device buffers half a second; what it has no room for waits here, up to two seconds,
// so a stalled device never makes the queue grow without end.
constexpr int kDeviceBufferDivisor = 2;
constexpr int kMaxPendingSeconds = 2;

} // namespace

SoundOutput::SoundOutput(QObject *parent) : QObject(parent) {}

SoundOutput::~SoundOutput() { stop(); }

ClipDecoder::SoundFormat SoundOutput::start(const ClipDecoder::SoundFormat &wanted)
{
    stop();
    if (!wanted.isValid() || QMediaDevices::audioOutputs().isEmpty())
        return {};
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return {};
    QAudioFormat format;
    format.setSampleRate(wanted.sampleRate);
    format.setChannelCount(wanted.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    // The fallback takes the device's own rate with one or two channels, so the returned format
    // can differ from the wanted one in rate, channels and sample type.
    if (!device.isFormatSupported(format)) {
        const QAudioFormat preferred = device.preferredFormat();
        format.setSampleRate(preferred.sampleRate());
        format.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
        format.setSampleFormat(preferred.sampleFormat() == QAudioFormat::Float ? QAudioFormat::Float
                                                                              : QAudioFormat::Int16);
        if (!format.isValid() || !device.isFormatSupported(format))
            return {};
    }
    m_bytesPerFrame = format.bytesPerFrame();
    // At 44100 Hz in 16-bit stereo a frame is 4 bytes and a second 176400, so the sink is asked
    // for an 88200-byte buffer.
    m_bytesPerSecond = format.bytesForFrames(format.sampleRate());
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(m_bytesPerSecond / kDeviceBufferDivisor);
    m_device = m_sink->start();
    if (!m_device || m_sink->error() != QAudio::NoError) {
        stop();
        return {};
    }
    return {format.sampleRate(), format.channelCount(), format.sampleFormat() == QAudioFormat::Float};
}

void SoundOutput::write(const QByteArray &samples)
{
    if (!m_sink)
        return;
    m_pending.append(samples);
    const qsizetype limit = qsizetype(kMaxPendingSeconds) * m_bytesPerSecond;
    // The oldest bytes are dropped, so after a stall the newest sound is what remains.
    if (m_pending.size() > limit)
        m_pending.remove(0, m_pending.size() - limit);
    flush();
}

void SoundOutput::flush()
{
    if (!m_device || m_sink->error() != QAudio::NoError)
        return;
    qsizetype room = std::min<qsizetype>(m_sink->bytesFree(), m_pending.size());
    // Only whole frames are sent: with 4-byte frames, 1003 free bytes become 1000. A split frame
    // would shift the channels. The lower bound of 1 prevents a division by zero.
    room -= room % std::max(1, m_bytesPerFrame);
    if (room <= 0)
        return;
    const qint64 written = m_device->write(m_pending.constData(), room);
    // A partial write leaves the rest at the front of the queue; an error leaves it untouched.
    if (written > 0)
        m_pending.remove(0, written);
}

void SoundOutput::stop()
{
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
    }
    m_sink = nullptr;
    // The sink owns this device, so the pointer is dead once the sink is deleted.
    m_device = nullptr;
    m_pending.clear();
}
