/*
 * Turns command codes into calls on a clip player and paints the player's current frame. Opening,
 * rewinding and jumping to the last frame run through guarded, which either shows the resulting
 * frame or records the error and closes the clip. During play a timer calls tick, which compares
 * elapsed time with the frame reached, decodes what is due and passes the sound on. The active
 * timer is itself the playing state, so it is stopped before playingChanged(false) goes out.
 */
#include "platform/video/VideoControl.h"

#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/base/Place.h"
#include "platform/video/VideoModule.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <new>

namespace {

// A tick that is behind decodes at most this many frames; further behind, the clock is set back
// so that a slow machine plays slower instead of freezing on catch-up.
constexpr int kMaxFramesPerTick = 4;

} // namespace

VideoControl::VideoControl(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    // Qt then leaves the background unerased, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

VideoControl::~VideoControl() { close(); }

double VideoControl::Left() const { return Twips::fromPixels(x()); }
double VideoControl::Top() const { return Twips::fromPixels(y()); }
double VideoControl::Width() const { return Twips::fromPixels(width()); }
double VideoControl::Height() const { return Twips::fromPixels(height()); }

void VideoControl::setPlace(double left, double top, double width, double height)
{
    Twips::place(*this, left, top, width, height);
}

void VideoControl::setClipCommand(int command)
{
    // Handled ahead of the isOpen check because it is the one command that works without a clip.
    if (command == OpenClip) {
        openClip();
        return;
    }
    if (!isOpen())
        return;
    switch (command) {
    case Play:
        play();
        break;
    case Stop:
        stop();
        break;
    case FirstFrame:
        stop();
        guarded([this] { m_player->rewind(); });
        break;
    case LastFrame:
        stop();
        guarded([this] { m_player->toLast(); });
        break;
    default:
        break;
    }
}

template <typename Step>
void VideoControl::guarded(Step step)
{
    try {
        step();
        showCurrentFrame();
        return;
    } catch (const RuntimeError &e) {
        m_error = e.Number();
        m_errorMessage = e.Description();
    } catch (const std::bad_alloc &) {
        m_error = 7;
        m_errorMessage = QStringLiteral("Out of memory");
    }
    // close leaves the error fields alone, so the message survives for paintEvent to draw.
    close();
}

void VideoControl::openClip()
{
    close();
    m_error = 0;
    m_errorMessage.clear();
    guarded([this] {
        if (!m_player)
            m_player = VideoModule::createPlayer();
        m_player->open(WindowsPath::resolve(m_clipFile));
    });
    if (isOpen())
        resize(clipSize());
}

void VideoControl::close()
{
    stop();
    if (m_player)
        m_player->close();
    update();
}

void VideoControl::play()
{
    if (isPlaying())
        return;
    // The last frame can be current before step has reported the end, so the index is tested too.
    if (m_player->atEnd() || currentFrame() >= frameCount() - 1) {
        guarded([this] { m_player->rewind(); });
        if (!isOpen())
            return;
    }
    m_player->startSound();
    m_playStartFrame = currentFrame();
    m_clock.start();
    // A frame shorter than half a millisecond would round to 0, and a zero interval fires
    // continuously; 1 ms is the floor.
    m_timer.start(std::max(1, int(std::lround(m_player->frameDurationMs()))));
    emit playingChanged(true);
}

void VideoControl::stop()
{
    // Comes before the isPlaying check because sound may still be playing out after the clip's
    // end, when the timer is already stopped.
    if (m_player)
        m_player->stopSound();
    if (!isPlaying())
        return;
    m_timer.stop();
    m_player->endSound();
    emit playingChanged(false);
}

void VideoControl::tick()
{
    // With 40 ms frames, a start at frame 10 and 130 ms elapsed, the target is 10 + 3 = 13.
    const int target = m_playStartFrame + int(double(m_clock.elapsed()) / m_player->frameDurationMs());
    int decoded = 0;
    bool ended = false;
    while (currentFrame() < target && decoded < kMaxFramesPerTick) {
        if (!m_player->step()) {
            ended = true;
            break;
        }
        ++decoded;
    }
    // Must precede finishSound below, since the output ignores samples written after it.
    m_player->playSound();
    if (decoded > 0)
        showCurrentFrame();
    // Starting at frame 10 with target 20, this tick reaches 14; counting then restarts from 14
    // and the other six frames of delay are forgiven.
    if (decoded == kMaxFramesPerTick && currentFrame() < target) {
        m_playStartFrame = currentFrame();
        m_clock.start();
    }
    if (ended) {
        // The sound still queued plays out, unless a command or closing the clip cuts it short.
        m_player->finishSound();
        // Calling stop() here would silence the output and lose the queued tail.
        m_timer.stop();
        m_player->endSound();
        emit playingChanged(false);
    }
}

void VideoControl::showCurrentFrame()
{
    update();   // the frame is converted for display when painted
    emit frameShown(currentFrame());
}

void VideoControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (isOpen() && !m_player->image().isNull()) {
        painter.drawImage(rect(), m_player->image());
    } else if (m_error != 0) {
        painter.setPen(QColor(160, 160, 160));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_errorMessage + QLatin1Char('\n') + m_clipFile);
    }
}

void VideoControl::mouseMoveEvent(QMouseEvent *event)
{
    // Taken here, so that moving over the video never counts as moving over the window.
    event->accept();
    emit MouseMove();
}
