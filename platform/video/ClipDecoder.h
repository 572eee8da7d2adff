#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// Reads one AVI clip with FFmpeg: its size, length and frame count, its frames one at a time
// in order, and, when asked, its sound as interleaved samples in a format the caller names.
// Plain class, no widgets and no threads: the video control drives it in small steps.
class ClipDecoder
{
public:
    // The sound format wanted from decodeSound: sample rate, channels, 16-bit integers or floats.
    struct SoundFormat
    {
        int sampleRate = 0;
        int channels = 0;
        bool floatSamples = false;
        bool isValid() const { return sampleRate > 0 && channels > 0; }
    };

    // Frames larger than this either way are refused before any decoding buffer is made.
    static constexpr int kMaxFrameSide = 4096;

    ClipDecoder();
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder &) = delete;
    ClipDecoder &operator=(const ClipDecoder &) = delete;

    // Opens a local file and decodes its first frame. Throws RuntimeError: 53 when the file is
    // missing or unreadable, 321 when it is not an AVI clip with a video stream we can decode.
    void open(const QString &localPath);
    void close();
    bool isOpen() const;

    QSize frameSize() const;         // pixels
    int frameCount() const;          // as the clip's header gives it, at least 1
    double frameDurationMs() const;
    double lengthMs() const { return frameCount() * frameDurationMs(); }
    bool hasSound() const;
    SoundFormat clipSoundFormat() const;   // the clip's own rate and channels (at most 2)

    // Decodes sound from now on into the given format (invalid: no sound decoded).
    void setSoundFormat(const SoundFormat &format);
    // The samples decoded since the last call, in the format set.
    QByteArray takeSound();

    // The next frame in order; false at the end of the clip (the current frame stays).
    bool step();
    // Back to the first frame, decoded; false when the clip has none left to give.
    bool rewind();
    // To the last frame, decoded: a seek near the end, then every frame to the end.
    void toLast();

    int frameIndex() const;          // the current frame, from 0
    bool atEnd() const;              // step() has found the end
    // The current frame as RGB32, converted on first use into the same image each time: a copy
    // kept by the caller makes the next conversion write into a new one instead.
    const QImage &image() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
