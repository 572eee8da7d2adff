#include "tests/reader/popups/PopupFixture.h"

#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "reader/Velsino.h"
#include "reader/foreword.h"
#include "reader/frmJump.h"

#include <QWidget>

#include <cmath>
#include <functional>

namespace {

constexpr double kTwips = 15;     // per pixel: every measure below is good to one pixel
constexpr double kMargin = 562.5; // a button and a half, 1.5 x 375
constexpr double kP1 = 2235;      // letterhead
constexpr double kP2 = 915;       // signature strip

struct Layout
{
    double S = 0, D = 0, H = 0, top = 0, viewTop = 0, viewHeight = 0, buttonsTop = 0, companionTop = 0;
};

// Screen height in pixels for a document of height D (twips).
using ScreenFor = std::function<int(double D)>;

int pixelsAtLeast(double twips) { return int(std::ceil(twips / kTwips)); }

double topTwips(const QWidget *w) { return w->y() * kTwips; }

class PopupFit : public PopupTest
{
protected:
    // Opens the window on a document of so many lines with the screen that ScreenFor gives
    // and measures it as its first showing leaves it. companion: the control that follows
    // the buttons (the dedication label) or the signature strip.
    Layout open(const QString &window, int lineCount, const ScreenFor &screenFor, const char *companion)
    {
        writeFile("DOC/L1.RTF", lines(lineCount));
        writeFile("DOC/L1118.RTF", lines(lineCount));
        Layout m;
        const size_t shows = m_hooks.modalShows().size();
        m_hooks.onModal(window, [&](Form &f) {
            HyperView *v = view(f);
            m.D = v->DocHeight();
            Screen::setSizeForTests(QSize(1280, screenFor(m.D)));
            m.S = Screen::Height();
            showNow(f);
            m.H = f.Height();
            m.top = f.Top();
            m.viewTop = v->Top();
            m.viewHeight = v->Height();
            m.buttonsTop = topTwips(button(f, 0));
            EXPECT_EQ(button(f, 1)->y(), button(f, 0)->y());
            m.companionTop = topTwips(f.findChild<QWidget *>(companion));
            f.Unload();
        });
        if (window == "frmJump")
            frmJump::instance().Apri("L1.RTF");
        else
            foreword::instance().Apri();
        EXPECT_EQ(m_hooks.modalShows().size(), shows + 1);
        return m;
    }
};

struct FitCase
{
    const char *name;
    int lines;
    ScreenFor screen;
    // Expected window height, view height, buttons' top and companion's top, from S and D.
    std::function<Layout(double S, double D)> expected;
};

void expectLayout(const Layout &got, const Layout &want)
{
    EXPECT_NEAR(got.H, want.H, kTwips);
    EXPECT_NEAR(got.viewHeight, want.viewHeight, kTwips);
    EXPECT_NEAR(got.buttonsTop, want.buttonsTop, kTwips);
    EXPECT_NEAR(got.companionTop, want.companionTop, kTwips);
    EXPECT_NEAR(got.top, (got.S - got.H) / 2, kTwips);
}

} // namespace

TEST_F(PopupFit, PopupWindowFollowsTheDocumentUpToTheScreen)
{
    const double T = 120;
    const auto fitsDocument = [T](double, double D) { return Layout{0, 0, T + D + kMargin, 0, 0, D, T + D, T + D}; };
    const auto fillsScreen = [T](double S, double) {
        return Layout{0, 0, S, 0, 0, S - kMargin - T, S - kMargin, S - kMargin};
    };
    const FitCase cases[] = {
        {"short document", 5, [](double) { return 1024; }, fitsDocument},
        {"long document", 300, [](double) { return 400; }, fillsScreen},
        // The smallest screen that the document and its margin do not exceed: the test does not
        // count the view's top, so the window is that much taller than the screen.
        {"document reaching the screen", 20, [](double D) { return pixelsAtLeast(D + kMargin); }, fitsDocument},
        {"one pixel less", 20, [](double D) { return pixelsAtLeast(D + kMargin) - 1; }, fillsScreen},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Layout got = open("frmJump", c.lines, c.screen, "lblVelsino");
        EXPECT_NEAR(got.viewTop, T, kTwips);
        expectLayout(got, c.expected(got.S, got.D));
    }
}

TEST_F(PopupFit, ReachingTheScreenLeavesTheWindowHalfTheViewTopAboveIt)
{
    const Layout got = open("frmJump", 20, [](double D) { return pixelsAtLeast(D + kMargin); }, "lblVelsino");
    EXPECT_GT(got.H, got.S);
    EXPECT_NEAR(got.top, -60, kTwips);
}

TEST_F(PopupFit, ForewordLetterIsDecidedByItsNestedRuns)
{
    const double T = 2220;
    const auto fitsDocument = [T](double, double D) {
        return Layout{0, 0, T + D + kP2 + kMargin, 0, 0, D, T + D + kP2, T + D};
    };
    const auto fillsScreen = [](double S, double) {
        return Layout{0, 0, S, 0, 0, S - kMargin - kP1 - kP2, S - kMargin, S - kMargin - kP2};
    };
    const FitCase cases[] = {
        {"short document", 5, [](double) { return 1024; }, fitsDocument},
        {"long document on a tall screen", 300, [](double) { return 1024; }, fillsScreen},
        // Below 4755 + 2220 + 2 x 375 + 915 / 2 the first run already fills the screen.
        {"screen lower than the designed test", 5, [](double) { return 500; }, fillsScreen},
        // The test counts half the strip and two buttons, the window the strip and a button and
        // a half: a window up to 270 twips taller than the screen stays so.
        {"document just inside the test", 30, [T](double D) { return pixelsAtLeast(D + T + 750 + kP2 / 2); },
         fitsDocument},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Layout got = open("foreword", c.lines, c.screen, "Picture2");
        EXPECT_NEAR(got.viewTop, T, kTwips);
        expectLayout(got, c.expected(got.S, got.D));
        if (got.H > got.S + kTwips) {
            EXPECT_LE(got.H - got.S, 270 + kTwips);
        }
    }
}

TEST_F(PopupFit, DedicationKeepsItsDesignedSizeOnEveryScreen)
{
    writeFile("DOC/L9000.RTF", lines(300));
    for (int screen : {1024, 400}) {
        SCOPED_TRACE(screen);
        Screen::setSizeForTests(QSize(1280, screen));
        m_hooks.onModal("Velsino", [&](Form &f) {
            showNow(f);
            EXPECT_NEAR(f.Height(), 8520, kTwips);
            EXPECT_NEAR(f.Width(), 10830, kTwips);
            EXPECT_NEAR(f.Top(), (screen * kTwips - f.Height()) / 2, kTwips);
            EXPECT_TRUE(button(f, 0)->isVisibleTo(&f));
            EXPECT_FALSE(button(f, 1)->isVisibleTo(&f));
            f.Unload();
        });
        Velsino::instance().Apri();
    }
}
