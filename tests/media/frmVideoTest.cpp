/*
 * Drives the video window through its child controls, found by object name, and checks its layout,
 * its size for a clip, its buttons and its hover marks. Apart from the design-size test, the tests
 * go through open(), which registers a handler for the modal window, shows the window with
 * ApriForm, runs the test's checks and then clicks button 5. The window comes from instance(), so
 * each test ends with it unloaded, either by that click or by Unload().
 */
#include "media/frmVideo.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "platform/video/VideoControl.h"
#include "support/AppSupport.h"
#include "tests/platform/video/VideoTestSupport.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

Label *CmdV(Form &form, int index) { return form.findChild<Label *>(QStringLiteral("CmdV_%1").arg(index)); }
Label *lbl26(Form &form) { return form.findChild<Label *>(QStringLiteral("lbl26")); }
VideoControl *video(Form &form) { return form.findChild<VideoControl *>(QStringLiteral("Video")); }

// The event goes straight to the widget without moving the real pointer. sendEvent returns after
// the widget has handled it, so a test can check the effect on its next line.
void moveMouseOver(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Collects the marked buttons in rising order. Comparing the result with {3} therefore also proves
// that the other four have no border.
std::vector<int> bordered(Form &form)
{
    std::vector<int> on;
    for (int i = 1; i <= 5; ++i)
        if (CmdV(form, i)->BorderStyle() == 1)
            on.push_back(i);
    return on;
}

// The sample edition's clips behind drive S:, and a 1280 x 1024 screen.
class VideoWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The centring checks work from this size: at 15 twips a pixel it is 19200 x 15360 twips.
        Screen::setSizeForTests(QSize(1280, 1024));
        // The local QFile flushes and closes when SetUp returns, so the mapping is on disk before
        // a test body runs.
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write("[Drives]\nS=" MIRVA_BINARY_DIR "/content/sample\n");
        PathVideo = "S:\\AVI\\";
    }
    // The screen size is static state and would otherwise outlast this test.
    void TearDown() override { Screen::setSizeForTests({}); }

    // Opens the clip; the check runs while the window is up, then Exit closes it.
    void open(const QString &clip, const std::function<void(Form &)> &check)
    {
        // Without this flag a window that never came up would skip its checks and the test would
        // still pass.
        bool shown = false;
        m_hooks.onModal("frmVideo", [&](Form &form) {
            shown = true;
            check(form);
            // A failed ASSERT inside check returns only from check, so this click still closes the
            // window.
            CmdV(form, 5)->click();
            EXPECT_TRUE(form.isUnloaded());
        });
        frmVideo::instance().ApriForm(clip);
        EXPECT_TRUE(shown);
    }

    TempConfig m_config;
    UiHooks m_hooks;
};

TEST_F(VideoWindow, DesignSizeLaysOutAsDrawn)
{
    frmVideo &window = frmVideo::instance();
    window.DimensioniFinestra();
    // The parts are a 120 margin on both sides, the 4860 wide video and the 1095 wide button
    // column: 6195 twips in all.
    EXPECT_EQ(window.Width(), 2 * 120 + 4860 + 1095);
    EXPECT_EQ(window.Height(), 360 + 3660 + 375);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CmdV(window, i)->geometry(), Twips::rect(120 + 4860, 360 + (i - 1) * 375, 1095, 375));
    }
    // Button 5 does not continue the stack. Its lower edge meets the video's, so its top is 360 +
    // 3660 - 375 = 3645, while button 4 starts at 1485.
    EXPECT_EQ(CmdV(window, 5)->geometry(), Twips::rect(120 + 4860, 360 + 3660 - 375, 1095, 375));
    // No modal run closes the window in this test, so it has to unload it itself.
    window.Unload();
}

TEST_F(VideoWindow, FitsItselfRoundEachClipAndCentresByItsInnerHeight)
{
    const struct
    {
        const char *clip;
        int width, height;   // pixels
    } cases[] = {{"V0032.AVI", 240, 180}, {"V0031.AVI", 320, 240}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clip);
        open(c.clip, [&](Form &form) {
            // A 240 x 180 clip is 3600 x 2700 twips, which makes the window 4935 wide and 3435
            // high.
            const double videoWidth = c.width * 15, videoHeight = c.height * 15;
            EXPECT_EQ(form.Width(), 2 * 120 + videoWidth + 1095);
            EXPECT_EQ(form.Height(), 360 + videoHeight + 375);
            // The tolerance of 15 twips is one pixel. For the 240 pixel clip the exact middle is
            // 7132.5, which is no whole pixel.
            EXPECT_NEAR(form.Left(), (1280 * 15 - form.Width()) / 2, 15);
            EXPECT_NEAR(form.Top(), (1024 * 15 - form.ScaleHeight()) / 2, 15);
            EXPECT_EQ(CmdV(form, 1)->geometry().topLeft(), Twips::rect(120 + videoWidth, 360, 0, 0).topLeft());
            EXPECT_EQ(CmdV(form, 4)->geometry().topLeft(),
                      Twips::rect(120 + videoWidth, 360 + 3 * 375, 0, 0).topLeft());
            EXPECT_EQ(CmdV(form, 5)->geometry().bottom(), video(form)->geometry().bottom());
            EXPECT_TRUE(video(form)->isVisibleTo(&form));
        });
    }
}

TEST_F(VideoWindow, ForewordLinkOnlyForTheForewordClipByItsExactName)
{
    const struct
    {
        const char *clip;
        bool link;
    } cases[] = {{"F0026.AVI", true}, {"f0026.avi", false}, {"V0031.AVI", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clip);
        open(c.clip, [&](Form &form) {
            EXPECT_TRUE(video(form)->isOpen());   // the file itself is found in any case
            // The second case opens its clip and still shows no link, so the name comparison heeds
            // letter case even though the file lookup does not.
            EXPECT_EQ(lbl26(form)->isVisibleTo(&form), c.link);
        });
    }
}

TEST_F(VideoWindow, ForewordLinkOpensTheForewordOverTheVideo)
{
    int opened = 0;
    m_hooks.onModal("foreword", [&](Form &foreword) {
        ++opened;
        EXPECT_TRUE(DefaultInstance<frmVideo>::exists());   // over the video window, still loaded
        foreword.Unload();
    });
    open("F0026.AVI", [&](Form &form) {
        // The click returns after the handler above has unloaded the foreword, so the count can be
        // checked at once.
        lbl26(form)->click();
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(form.isUnloaded());
        EXPECT_EQ(video(form)->currentFrame(), 0);
    });
}

TEST_F(VideoWindow, ButtonsDriveTheClipAndExitDuringPlayCloses)
{
    open("V0031.AVI", [&](Form &form) {
        VideoControl *clip = video(form);
        EXPECT_EQ(clip->currentFrame(), 0);
        EXPECT_FALSE(clip->isPlaying());   // opens still, on the first frame
        // Going to the last frame first makes the return to frame 0 a real move. Frames count from
        // 0, so 47 is the last of 48.
        CmdV(form, 4)->click();
        EXPECT_EQ(clip->currentFrame(), 47);
        CmdV(form, 1)->click();
        EXPECT_EQ(clip->currentFrame(), 0);
        CmdV(form, 3)->click();
        // Waiting for frame 2 shows that the clip advances, not merely that it reports playing.
        ASSERT_TRUE(runUntil([&] { return clip->currentFrame() >= 2; }));
        CmdV(form, 2)->click();
        EXPECT_FALSE(clip->isPlaying());
        // Play starts again here so that the click on button 5 in open() comes during playback.
        CmdV(form, 3)->click();
        EXPECT_TRUE(clip->isPlaying());
    });
    // Exit came while playing; the same clip opens again on its first frame.
    open("V0031.AVI", [&](Form &form) {
        EXPECT_EQ(video(form)->currentFrame(), 0);
        EXPECT_FALSE(video(form)->isPlaying());
    });
}

TEST_F(VideoWindow, HoverMarksOneButtonAndOnlyTheBackgroundClears)
{
    open("V0032.AVI", [&](Form &form) {
        moveMouseOver(CmdV(form, 3));
        EXPECT_EQ(bordered(form), std::vector<int>{3});
        moveMouseOver(CmdV(form, 5));
        EXPECT_EQ(bordered(form), std::vector<int>{5});
        // The video must leave the mark on button 5. Only the move over the form itself, below,
        // takes it away.
        moveMouseOver(video(form));
        EXPECT_EQ(bordered(form), std::vector<int>{5});
        moveMouseOver(&form);
        EXPECT_TRUE(bordered(form).empty());
    });
}

TEST_F(VideoWindow, AMissingClipShowsAnEmptyVideoAndNoMessage)
{
    open("V9999.AVI", [&](Form &form) {
        EXPECT_FALSE(video(form)->isOpen());
        // With no clip to measure, the window keeps its design width of 6195 twips.
        EXPECT_EQ(form.Width(), 2 * 120 + 4860 + 1095);
        CmdV(form, 3)->click();
        EXPECT_FALSE(video(form)->isPlaying());
    });
    EXPECT_TRUE(m_hooks.boxes().empty());
}

} // namespace
