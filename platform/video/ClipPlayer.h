#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class SoundOutput;

// One clip's pictures and sound, as the video control drives them. The decoding and sound
// libraries behind it are large, so the player lives in a module of its own (see VideoModule),
// loaded when the first clip is opened. Failures are thrown as ClipDecoder's are.
class ClipPlayer
{
public:
    virtual ~ClipPlayer() = default;

    virtual void open(const QString &localPath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual QSize frameSize() const = 0;
    virtual int frameCount() const = 0;
    virtual double frameDurationMs() const = 0;
    virtual double lengthMs() const = 0;
    virtual bool hasSound() const = 0;

    virtual bool step() = 0;
    virtual bool rewind() = 0;
    virtual void toLast() = 0;
    virtual int frameIndex() const = 0;
    virtual bool atEnd() const = 0;
    // The current frame; the same image is written again for the next frame, so a caller
    // that keeps a copy makes the player draw the next one into a new image.
    virtual const QImage &image() = 0;

    // Sound: start decoding it and open the output; hand the output what was decoded since
    // the last call; no more to come at the clip's end, what is queued plays out; stop
    // decoding it; silence the output at once.
    virtual void startSound() = 0;
    virtual void playSound() = 0;
    virtual void finishSound() = 0;
    virtual void endSound() = 0;
    virtual void stopSound() = 0;
    virtual SoundOutput *soundOutput() = 0;
};

// The module's one entry point: a new player, owned by the caller.
#define MIRVA_CLIP_PLAYER_FACTORY "mirvaCreateClipPlayer"
using ClipPlayerFactory = ClipPlayer *(*)();
