/*
 * Checks the decoder for AVI clips against sample files of known size, length, picture and tone.
 * Opening a clip puts it on frame 0 with its image ready; from there step moves on by one, toLast
 * and rewind jump, and takeSound hands over the sound decoded so far. Later tests alter the bytes
 * of a sample to see which damage is refused with an error and which is played as far as it goes.
 */
#include "platform/base/RuntimeError.h"
#include "platform/video/ClipDecoder.h"
#include "tests/platform/video/VideoTestSupport.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

struct ClipCase
{
    const char *name;
    QSize size;
    int frames;
    double frameMs;
};

// The lengths follow from these numbers: 48 frames of 1000 / 12 ms last 4000 ms, 30 frames of 100
// ms last 3000 ms.
const ClipCase kClips[] = {
    {"F0026.AVI", {320, 240}, 48, 1000.0 / 12},   // Cinepak, 16-bit sound
    {"V0031.AVI", {320, 240}, 48, 1000.0 / 12},   // Microsoft Video 1, 8-bit sound
    {"V0032.AVI", {240, 180}, 30, 100},
    {"A0041.AVI", {240, 180}, 30, 100},
};

TEST(ClipDecoder, SampleClipsGiveTheirSizeLengthAndEveryFrame)
{
    for (const ClipCase &c : kClips) {
        SCOPED_TRACE(c.name);
        ClipDecoder clip;
        clip.open(sampleClip(c.name));
        EXPECT_EQ(clip.frameSize(), c.size);
        EXPECT_EQ(clip.frameCount(), c.frames);
        EXPECT_NEAR(clip.frameDurationMs(), c.frameMs, 0.01);
        EXPECT_NEAR(clip.lengthMs(), c.frames * c.frameMs, 1);
        EXPECT_TRUE(clip.hasSound());
        EXPECT_EQ(clip.frameIndex(), 0);
        EXPECT_EQ(clip.image().size(), c.size);

        int steps = 0;
        // The first frame is there after opening, so 48 frames take 47 successful steps and the
        // next one returns false.
        while (clip.step())
            ++steps;
        EXPECT_EQ(steps, c.frames - 1);
        EXPECT_EQ(clip.frameIndex(), c.frames - 1);
        EXPECT_TRUE(clip.atEnd());
    }
}

TEST(ClipDecoder, FirstFrameShowsTheColourBars)
{
    ClipDecoder clip;
    clip.open(sampleClip("F0026.AVI"));
    const QImage image = clip.image();
    // The seven bars of the upper two thirds, left to right, at three quarters of full level.
    const QColor bars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                           {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Samples the middle of each bar, from x = 22 for the first to x = 297 for the seventh.
        // The tolerance of 32 allows for lossy coding and still tells 191 from 0.
        const QColor seen = image.pixelColor(int((i + 0.5) * 320 / 7), 60);
        EXPECT_NEAR(seen.red(), bars[i].red(), 32);
        EXPECT_NEAR(seen.green(), bars[i].green(), 32);
        EXPECT_NEAR(seen.blue(), bars[i].blue(), 32);
    }
}

TEST(ClipDecoder, LastAndFirstFrameCanBeReachedInAnyOrder)
{
    ClipDecoder clip;
    clip.open(sampleClip("V0031.AVI"));
    const QImage first = clip.image();
    clip.toLast();
    EXPECT_EQ(clip.frameIndex(), 47);
    const QImage last = clip.image();
    EXPECT_NE(last, first);   // the pattern moves
    // A second call at the end must leave the picture as it is.
    clip.toLast();
    EXPECT_EQ(clip.image(), last);
    EXPECT_TRUE(clip.rewind());
    EXPECT_EQ(clip.frameIndex(), 0);
    EXPECT_EQ(clip.image(), first);
    EXPECT_TRUE(clip.step());
    EXPECT_EQ(clip.frameIndex(), 1);
}

TEST(ClipDecoder, FramesAreDrawnIntoOneImageUnlessACopyIsKept)
{
    ClipDecoder clip;
    clip.open(sampleClip("V0031.AVI"));
    // Kept for its address alone. The temporary image is gone after this line, so the decoder is
    // again the sole owner and may draw into the same memory.
    const uchar *buffer = clip.image().constBits();
    ASSERT_TRUE(clip.step());
    EXPECT_EQ(clip.image().constBits(), buffer);
    const QImage kept = clip.image();
    // A deep copy, since kept itself shares its pixels with the decoder and would change along
    // with them if the next frame were drawn in place.
    const QImage keptPixels = kept.copy();
    ASSERT_TRUE(clip.step());
    EXPECT_NE(clip.image(), keptPixels);
    EXPECT_EQ(kept, keptPixels);   // the next frame went into a new image
}

// Counts sign changes of the first channel: a pure tone of f Hz crosses zero 2f times a second.
int zeroCrossings(const QByteArray &sound, const ClipDecoder::SoundFormat &format)
{
    const int sampleBytes = format.floatSamples ? 4 : 2;
    const qsizetype frames = sound.size() / (sampleBytes * format.channels);
    int crossings = 0;
    bool wasNegative = false;
    for (qsizetype i = 0; i < frames; ++i) {
        // Samples of the channels are interleaved, so stepping by whole frames stays on the first
        // channel.
        const char *at = sound.constData() + i * sampleBytes * format.channels;
        double value;
        if (format.floatSamples) {
            float f;
            // Copied out because a byte array promises no alignment for a float.
            std::memcpy(&f, at, 4);
            value = f;
        } else {
            int16_t s;
            std::memcpy(&s, at, 2);
            value = s;
        }
        const bool negative = value < 0;
        // The first sample has none before it to compare with. Zero counts as not negative, so
        // touching zero from above is no crossing.
        if (i > 0 && negative != wasNegative)
            ++crossings;
        wasNegative = negative;
    }
    return crossings;
}

TEST(ClipDecoder, SoundComesInTheFormatAskedFor)
{
    const struct
    {
        const char *clip;
        ClipDecoder::SoundFormat format;
        double tone;
    } cases[] = {
        {"F0026.AVI", {22050, 1, false}, 440},   // 16-bit as it stands
        {"V0031.AVI", {44100, 2, true}, 660},    // 8-bit made float, stereo, twice the rate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clip);
        ClipDecoder clip;
        clip.open(sampleClip(c.clip));
        EXPECT_EQ(clip.clipSoundFormat().sampleRate, 22050);
        EXPECT_EQ(clip.clipSoundFormat().channels, 1);
        // Set before the first step, so that the sound of the whole clip comes in one format.
        clip.setSoundFormat(c.format);
        QByteArray sound;
        while (clip.step())
            sound += clip.takeSound();
        // Takes what is left once the last step has returned false.
        sound += clip.takeSound();
        // Four seconds are 22050 x 2 x 4 = 176400 bytes in the first case and 44100 x 2 x 4 x 4 =
        // 1411200 in the second.
        const double seconds = double(sound.size())
                               / (c.format.sampleRate * c.format.channels * (c.format.floatSamples ? 4 : 2));
        EXPECT_NEAR(seconds, 4.0, 0.2);
        // A tone of 440 Hz should give 880 crossings a second, give or take 26. A wrong rate or
        // channel count would move the figure far outside that.
        EXPECT_NEAR(zeroCrossings(sound, c.format) / seconds, 2 * c.tone, 2 * c.tone * 0.03);
    }
}

// Writes a 32-bit little-endian value at the given place.
void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// The AVI with its video stream's frame size (stream format and main header) replaced.
QByteArray withFrameSize(QByteArray avi, quint32 width, quint32 height)
{
    // The 8 skips the chunk's tag and length, so the second number is the offset within the
    // header. The array is a copy, and the caller's clip stays whole for the other cases.
    const qsizetype main = avi.indexOf("avih");
    putLe32(avi, main + 8 + 32, width);
    putLe32(avi, main + 8 + 36, height);
    // The search starts at the video stream's own tag, so a sound stream placed before it would
    // not be altered by mistake.
    const qsizetype format = avi.indexOf("strf", avi.indexOf("vids"));
    putLe32(avi, format + 8 + 4, width);
    putLe32(avi, format + 8 + 8, height);
    return avi;
}

QByteArray wave()
{
    // The length is given because the header contains zero bytes, at which a plain string would
    // end.
    QByteArray bytes("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x22\x56\0\0\x01\0\x08\0data\x08\0\0\0",
                     44);
    return bytes + QByteArray(8, char(0x80));
}

TEST(ClipDecoder, BadFilesAreRefusedWithTheirError)
{
    const QByteArray clip = sampleClipBytes("V0031.AVI");
    ASSERT_FALSE(clip.isEmpty());
    // A null array and an empty one differ here: the first writes no file and expects 53, the
    // second writes a file of no bytes and expects 321. The "no frame" case is cut right after the
    // tag of the frame list, so the headers are complete but no picture follows.
    const struct
    {
        const char *name;
        QByteArray bytes;   // null: no file at all
        int error;
    } cases[] = {
        {"missing", QByteArray(), 53},
        {"empty", QByteArray(""), 321},
        {"text", QByteArray("Endoscopy, second series\r\n"), 321},
        {"wave", wave(), 321},
        {"header only", clip.left(200), 321},
        {"no frame", clip.left(clip.indexOf("movi") + 4), 321},
        {"huge frame", withFrameSize(clip, 60000, 60000), 321},
        {"wider than taken", withFrameSize(clip, ClipDecoder::kMaxFrameSide + 8, 100), 321},
        {"negative frame", withFrameSize(clip, 320, quint32(-2000000)), 321},
        {"zero frame", withFrameSize(clip, 0, 0), 321},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".avi");
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        ClipDecoder decoder;
        try {
            decoder.open(path);
            // Without this line a clip that opened would pass by the error check unnoticed.
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.Number(), c.error);
        }
        // After a refusal the decoder must still answer calls, as one with no clip.
        EXPECT_FALSE(decoder.isOpen());
        EXPECT_FALSE(decoder.step());
        EXPECT_TRUE(decoder.image().isNull());
    }
}

TEST(ClipDecoder, DamagedClipsPlayWhatTheyHold)
{
    QByteArray lyingLength = sampleClipBytes("V0031.AVI");
    ASSERT_FALSE(lyingLength.isEmpty());
    // The video stream header's length: 32 bytes into its data.
    putLe32(lyingLength, lyingLength.indexOf("strh") + 8 + 32, 0x7fffffff);
    // Half the file keeps the headers and the earlier frames but loses the rest, including the
    // index that an AVI normally has at its end.
    const QByteArray cut = sampleClipBytes("V0031.AVI").left(sampleClipBytes("V0031.AVI").size() / 2);
    const struct
    {
        const char *name;
        QByteArray bytes;
        int lastFrame;   // -1: somewhere before the clip's own last
    } cases[] = {{"frame count out of all measure", lyingLength, 47}, {"cut in the middle", cut, -1}};
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("clip.avi");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // The file object is still in scope when the decoder opens the path, so its buffer has to
        // be written out here.
        file.close();
        ClipDecoder decoder;
        decoder.open(path);
        EXPECT_EQ(decoder.frameSize(), QSize(320, 240));
        // The end has to be found from the frames that can be decoded: the false length must still
        // give 47, and the cut clip some frame before that.
        decoder.toLast();
        if (c.lastFrame >= 0)
            EXPECT_EQ(decoder.frameIndex(), c.lastFrame);
        else
            EXPECT_TRUE(decoder.frameIndex() > 0 && decoder.frameIndex() < 47) << decoder.frameIndex();
        EXPECT_FALSE(decoder.image().isNull());
        EXPECT_TRUE(decoder.rewind());
        EXPECT_EQ(decoder.frameIndex(), 0);
    }
}

} // namespace
