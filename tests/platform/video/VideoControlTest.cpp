/*
 * Puts a VideoControl through its clip commands on the built sample clips and checks what it then
 * reports: size, frame index, picture, play state and error. Tests get their control from
 * openControl, with a clip already opened in it. Playback is watched by running the event loop
 * with runUntil or runFor between commands.
 */
#include "platform/video/VideoControl.h"
#include "tests/platform/video/VideoTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<VideoControl> openControl(const char *clip)
{
    auto video = std::make_unique<VideoControl>(nullptr);
    // The box is 324 x 244 pixels (4860 x 3660 twips at 15 a pixel), larger than the 240 x 180
    // clip, so a width of 3600 twips after opening shows that the control took the clip's size.
    video->setPlace(120, 360, 4860, 3660);
    video->setClipFile(sampleClip(clip));
    video->setClipCommand(VideoControl::OpenClip);
    return video;
}

TEST(VideoControl, OpenTakesTheClipsSizeAndShowsItsFirstFrame)
{
    auto video = openControl("V0032.AVI");
    ASSERT_TRUE(video->isOpen());
    EXPECT_EQ(video->Error(), 0);
    EXPECT_EQ(video->Left(), 120);
    EXPECT_EQ(video->Top(), 360);
    EXPECT_EQ(video->Width(), 240 * 15);
    EXPECT_EQ(video->Height(), 180 * 15);
    EXPECT_EQ(video->frameCount(), 30);
    EXPECT_EQ(video->lengthMs(), 3000);
    EXPECT_EQ(video->currentFrame(), 0);
    EXPECT_EQ(video->currentImage().size(), QSize(240, 180));
    EXPECT_FALSE(video->isPlaying());
}

TEST(VideoControl, FrameCommandsMoveToTheEndsAndStopPlay)
{
    auto video = openControl("V0031.AVI");
    const QImage first = video->currentImage();
    video->setClipCommand(VideoControl::LastFrame);
    // Frames count from 0, so 47 is the last of 48.
    EXPECT_EQ(video->currentFrame(), 47);
    EXPECT_NE(video->currentImage(), first);
    video->setClipCommand(VideoControl::Play);   // at the end: starts again from the start
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(video->currentFrame(), 0);
    video->setClipCommand(VideoControl::FirstFrame);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(video->currentFrame(), 0);
    EXPECT_EQ(video->currentImage(), first);
}

TEST(VideoControl, PlayAdvancesUnderTheEventLoopAndStopHalts)
{
    auto video = openControl("V0032.AVI");
    std::vector<int> shown;
    QObject::connect(video.get(), &VideoControl::frameShown, [&](int index) { shown.push_back(index); });
    video->setClipCommand(VideoControl::Play);
    ASSERT_TRUE(runUntil([&] { return video->currentFrame() >= 3; }));
    video->setClipCommand(VideoControl::Stop);
    EXPECT_FALSE(video->isPlaying());
    const int stoppedAt = video->currentFrame();
    // A frame lasts 100 ms in this clip (3000 ms over 30 frames), so about three more would appear
    // here if Stop had no effect.
    runFor(300);
    EXPECT_EQ(video->currentFrame(), stoppedAt);
    // Equal neighbours pass, so a frame may be reported twice, but a step backwards fails.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    // Play goes on from where it stopped and halts by itself on the last frame.
    video->setClipCommand(VideoControl::Play);
    ASSERT_TRUE(runUntil([&] { return !video->isPlaying(); }));
    EXPECT_EQ(video->currentFrame(), 29);
    // The bound is far below 30, which leaves room for skipped frames on a slow machine.
    EXPECT_GT(shown.size(), 10u);
}

TEST(VideoControl, DestroyedWhilePlayingLeavesNothingRunning)
{
    auto video = openControl("F0026.AVI");
    video->setClipCommand(VideoControl::Play);
    runFor(100);
    // Makes sure that the control is destroyed in mid-play; a clip that had already ended would
    // prove nothing.
    EXPECT_TRUE(video->isPlaying());
    video.reset();
    runFor(100);   // a tick left behind would touch freed memory here
}

TEST(VideoControl, AClipThatCannotOpenLeavesTheControlEmptyAtItsSize)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("NOTE.AVI"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a clip");
    // Closing flushes the text to disk before the control reads it.
    text.close();
    const struct
    {
        const char *name;
        QString path;
        int error;
    } cases[] = {
        {"missing", dir.filePath("V9999.AVI"), 53},
        {"not a clip", dir.filePath("note.avi"), 321},   // found without regard to case
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a good clip open, so the failed open must also drop that clip's
        // picture.
        auto video = openControl("V0032.AVI");
        video->setClipFile(c.path);
        video->setClipCommand(VideoControl::OpenClip);
        EXPECT_FALSE(video->isOpen());
        EXPECT_EQ(video->Error(), c.error);
        EXPECT_FALSE(video->ErrorMessage().isEmpty());
        EXPECT_EQ(video->Width(), 240 * 15);   // the size it had
        for (int command : {VideoControl::Play, VideoControl::LastFrame, VideoControl::FirstFrame})
            video->setClipCommand(command);
        EXPECT_FALSE(video->isPlaying());
        EXPECT_TRUE(video->currentImage().isNull());
        EXPECT_FALSE(video->grab().isNull());   // paints its message
    }
}

} // namespace
