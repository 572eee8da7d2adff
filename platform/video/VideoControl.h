#pragma once

#include "platform/video/ClipPlayer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

// The video control: one AVI clip shown in the control's own area, played with its sound.
// The window names the clip (ClipFile, a Windows path) and sends command codes (ClipCommand).
// Once a clip is open the control has the clip's size. A clip that cannot be opened leaves the
// control empty at its size, with Error and ErrorMessage saying why; nothing is thrown and no
// message box is shown. Playing steps one frame per timer tick on the GUI thread; a clip that
// plays to its end lets its sound play out; closing the clip, or destroying the control, stops
// the timer and the sound at once. The decoding and sound libraries are loaded with the first
// clip opened; when they cannot be, that open fails as an unplayable clip does.
class VideoControl : public QWidget
{
    Q_OBJECT
public:
    enum Command { OpenClip = 4, Play = 7, Stop = 11, LastFrame = 12, FirstFrame = 13 };

    explicit VideoControl(QWidget *parent, const QString &name = {});
    ~VideoControl() override;

    QString ClipFile() const { return m_clipFile; }
    void setClipFile(const QString &path) { m_clipFile = path; }
    // Open, play, stop, last or first frame; other codes and commands without a clip do nothing.
    // Play at the end of the clip starts again from the first frame; the frame commands stop play.
    void setClipCommand(int command);
    void close();

    // Place and size in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setPlace(double left, double top, double width, double height);

    bool isOpen() const { return m_player && m_player->isOpen(); }
    QSize clipSize() const { return isOpen() ? m_player->frameSize() : QSize(); }   // pixels
    int frameCount() const { return isOpen() ? m_player->frameCount() : 0; }
    double lengthMs() const { return isOpen() ? m_player->lengthMs() : 0; }
    int currentFrame() const { return isOpen() ? m_player->frameIndex() : -1; }
    QImage currentImage() const { return isOpen() ? m_player->image() : QImage(); }
    bool isPlaying() const { return m_timer.isActive(); }
    SoundOutput *soundOutput() const { return m_player ? m_player->soundOutput() : nullptr; }   // once a clip opened

    int Error() const { return m_error; }   // 0 when the last open succeeded
    QString ErrorMessage() const { return m_errorMessage; }

signals:
    void MouseMove();
    void frameShown(int index);
    void playingChanged(bool playing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void openClip();
    void play();
    void stop();
    void tick();
    void showCurrentFrame();
    // Runs a decoder step; a failure there closes the clip as a failed open would leave it.
    template <typename Step>
    void guarded(Step step);

    std::unique_ptr<ClipPlayer> m_player;   // made by the first open
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_playStartFrame = 0;
    QString m_clipFile;
    int m_error = 0;
    QString m_errorMessage;
};
