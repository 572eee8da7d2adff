/*
 * Plays clips through a VideoControl, or feeds a SoundOutput directly, with a timer-driven sink in
 * place of a device, then compares the bytes the sink collected with the sound expected. The sink
 * reads only while an event loop runs, so the tests wait with runUntil or runFor. Each test hands
 * its sink over in a unique_ptr and keeps a raw pointer to inspect it, which is good only as long
 * as the output keeps that sink.
 */
#include "platform/video/SoundOutput.h"
#include "platform/video/VideoControl.h"
#include "tests/platform/video/VideoTestSupport.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPullEveryMs = 10;

int bytesPerFrame(const ClipDecoder::SoundFormat &format)
{
    // One frame holds a sample for each channel: mono 16-bit takes 2 bytes, stereo float 2 x 4 =
    // 8.
    return format.channels * (format.floatSamples ? 4 : 2);
}

// A stand-in for a sound device: once started it reads, every few milliseconds, what a device
// playing the format would have played since its start, and keeps it.
class PacedSink : public SoundSink
{
public:
    explicit PacedSink(const ClipDecoder::SoundFormat &plays = {}) : m_plays(plays)
    {
        // The timer is a member, so this connection ends with the sink and the captured this
        // cannot outlive it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { pull(); });
    }

    ClipDecoder::SoundFormat open(const ClipDecoder::SoundFormat &wanted) override
    {
        // A sink built without a format takes whatever is wanted; one built with a format answers
        // with its own, and the sound must then arrive converted to it.
        format = m_plays.isValid() ? m_plays : wanted;
        return format;
    }

    bool start(QIODevice *source) override
    {
        m_source = source;
        // The byte count and the clock restart together, since pull() sets one against the other.
        // The collected bytes are not cleared, so a second start adds to them.
        m_read = 0;
        m_dry = false;
        m_clock.start();
        m_timer.start(kPullEveryMs);
        stopped = false;
        return true;
    }

    void stop() override
    {
        // The timer stops before the source is dropped, so pull() does not run on a null source.
        m_timer.stop();
        m_source = nullptr;
        stopped = true;
    }

    int bufferMs() const override { return kPullEveryMs; }

    ClipDecoder::SoundFormat format;
    QByteArray played;
    int gaps = 0;   // times the source ran dry while more sound was to come
    bool stopped = false;

private:
    void pull()
    {
        // Reckoned from the start rather than from the last tick, so a late tick catches up and
        // rounding does not add up: at 22050 Hz, 10 ms is 220 frames and 20 ms is 441.
        const qint64 frames = m_clock.elapsed() * format.sampleRate / 1000;
        const qint64 due = frames * bytesPerFrame(format) - m_read;
        if (due <= 0)
            return;
        const QByteArray chunk = m_source->read(due);
        played += chunk;
        // Only bytes really received count, so what a short read lacks is still due at the next
        // pull.
        m_read += chunk.size();
        // A short read at the source's end is the normal finish, not a gap. A dry spell lasting
        // several pulls counts once, because m_dry remembers the previous pull.
        const bool dry = chunk.size() < due && !m_source->atEnd();
        if (dry && !m_dry)
            ++gaps;
        m_dry = dry;
    }

    ClipDecoder::SoundFormat m_plays;
    QIODevice *m_source = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_read = 0;   // since the start
    bool m_dry = false;
};

std::unique_ptr<VideoControl> openControl(const char *clip)
{
    auto video = std::make_unique<VideoControl>(nullptr);
    video->setClipFile(sampleClip(clip));
    video->setClipCommand(VideoControl::OpenClip);
    return video;
}

// A clip's sound from its first frame to its end, decoded straight through.
QByteArray wholeSound(const char *clip, const ClipDecoder::SoundFormat &format)
{
    ClipDecoder decoder;
    decoder.open(sampleClip(clip));
    decoder.setSoundFormat(format);
    QByteArray sound;
    while (decoder.step())
        sound += decoder.takeSound();
    // Takes what is still waiting after the step that reported the end.
    return sound + decoder.takeSound();
}

TEST(SoundOutput, EverySampleOfAClipReachesTheSinkWithoutAGap)
{
    const struct
    {
        const char *clip;
        ClipDecoder::SoundFormat plays;
    } cases[] = {
        {"F0026.AVI", {}},                  // the clip's own 16-bit format
        {"V0032.AVI", {44100, 2, true}},    // 8-bit made float, stereo, twice the rate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clip);
        auto video = openControl(c.clip);
        auto *sink = new PacedSink(c.plays);
        video->soundOutput()->setSink(std::unique_ptr<SoundSink>(sink));
        // Starts true so that the check below also fails if the signal never reports the end of
        // playing.
        bool stoppedWithThePictures = true;
        QObject::connect(video.get(), &VideoControl::playingChanged, [&](bool playing) {
            if (!playing)
                stoppedWithThePictures = sink->stopped;
        });
        video->setClipCommand(VideoControl::Play);
        ASSERT_TRUE(runUntil([&] { return sink->stopped; }, 20000));
        EXPECT_FALSE(stoppedWithThePictures);   // the sound plays on after the last frame
        EXPECT_FALSE(video->isPlaying());
        EXPECT_FALSE(video->soundOutput()->isActive());

        const QByteArray whole = wholeSound(c.clip, sink->format);
        // Bytes over bytes per second: stereo float at 44100 Hz runs at 44100 x 8 = 352800 a
        // second.
        const double seconds = double(whole.size()) / (sink->format.sampleRate * bytesPerFrame(sink->format));
        EXPECT_NEAR(seconds * 1000, video->lengthMs(), 100);
        EXPECT_EQ(sink->played.size(), whole.size());
        EXPECT_TRUE(sink->played == whole);
        EXPECT_EQ(sink->gaps, 0);
    }
}

TEST(SoundOutput, CommandsAndClosingSilenceAtOnce)
{
    auto video = openControl("F0026.AVI");
    auto *sink = new PacedSink;
    video->soundOutput()->setSink(std::unique_ptr<SoundSink>(sink));

    video->setClipCommand(VideoControl::Play);
    ASSERT_TRUE(runUntil([&] { return !sink->played.isEmpty(); }));
    video->setClipCommand(VideoControl::Stop);
    EXPECT_TRUE(sink->stopped);
    const qsizetype heard = sink->played.size();
    // Ten pull periods: a timer still running would add to the collected bytes.
    runFor(100);
    EXPECT_EQ(sink->played.size(), heard);

    // Played on to the end, the sound plays out; closing the clip then cuts it short.
    video->setClipCommand(VideoControl::Play);
    ASSERT_TRUE(runUntil([&] { return !video->isPlaying(); }));
    EXPECT_FALSE(sink->stopped);
    video->close();
    EXPECT_TRUE(sink->stopped);
    EXPECT_FALSE(video->soundOutput()->isActive());
}

TEST(SoundOutput, SoundShorterThanTheLeadPlaysWhenItEnds)
{
    SoundOutput output;
    auto *sink = new PacedSink;
    output.setSink(std::unique_ptr<SoundSink>(sink));
    const ClipDecoder::SoundFormat format = output.start({22050, 1, false});
    ASSERT_TRUE(format.isValid());
    // If the format stays as asked, 2205 frames of 2 bytes make 4410 bytes.
    QByteArray samples(2205 * bytesPerFrame(format), '\0');   // a tenth of a second
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char(i * 7);
    output.write(samples);
    output.finish();
    output.write(QByteArray(100, 'x'));   // after the end: not played
    ASSERT_TRUE(runUntil([&] { return sink->stopped; }));
    EXPECT_FALSE(output.isActive());
    EXPECT_TRUE(sink->played == samples);
    EXPECT_EQ(sink->gaps, 0);
}

} // namespace
