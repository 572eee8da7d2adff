// What the video module holds: the clip decoder and the sound output behind the ClipPlayer
// interface. Only this module links the decoding and sound libraries.

#include "platform/video/ClipDecoder.h"
#include "platform/video/ClipPlayer.h"
#include "platform/video/SoundOutput.h"

namespace {

// Joins a decoder and a sound output that hold no reference to each other; samples pass between
// them only when a caller asks through playSound.
class ModuleClipPlayer final : public ClipPlayer
{
public:
    void open(const QString &localPath) override { m_decoder.open(localPath); }
    void close() override { m_decoder.close(); }
    bool isOpen() const override { return m_decoder.isOpen(); }

    QSize frameSize() const override { return m_decoder.frameSize(); }
    int frameCount() const override { return m_decoder.frameCount(); }
    double frameDurationMs() const override { return m_decoder.frameDurationMs(); }
    double lengthMs() const override { return m_decoder.lengthMs(); }
    bool hasSound() const override { return m_decoder.hasSound(); }

    bool step() override { return m_decoder.step(); }
    bool rewind() override { return m_decoder.rewind(); }
    void toLast() override { m_decoder.toLast(); }
    int frameIndex() const override { return m_decoder.frameIndex(); }
    bool atEnd() const override { return m_decoder.atEnd(); }
    const QImage &image() override { return m_decoder.image(); }

    void startSound() override
    {
        // The output may settle on another rate or sample type than the clip's, so the decoder is
        // set to what start returns. With no usable device that format is invalid and no sound is
        // decoded.
        if (m_decoder.hasSound())
            m_decoder.setSoundFormat(m_sound.start(m_decoder.clipSoundFormat()));
    }
    void playSound() override { m_sound.write(m_decoder.takeSound()); }
    void finishSound() override { m_sound.finish(); }
    // An empty format has rate 0 and so is invalid, which ends decoding while samples already
    // queued keep playing.
    void endSound() override { m_decoder.setSoundFormat({}); }
    void stopSound() override { m_sound.stop(); }
    SoundOutput *soundOutput() override { return &m_sound; }

private:
    ClipDecoder m_decoder;
    SoundOutput m_sound;
};

} // namespace

// C linkage keeps the name unmangled, so VideoModule can resolve it by the string in
// MIRVA_CLIP_PLAYER_FACTORY.
extern "C" Q_DECL_EXPORT ClipPlayer *mirvaCreateClipPlayer() { return new ModuleClipPlayer; }
