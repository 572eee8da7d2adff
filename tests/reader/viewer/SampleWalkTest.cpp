/*
 * Walks the sample edition through its real windows, from the title screen to the end of the
 * program. Each test prepares an ordered list of steps, a window name with an action, and
 * walkModalWindows runs them as the windows come up. An action has to leave its window by a click,
 * since that brings up the window the next step expects. Comparing the returned count with the
 * number of steps shows that the walk did not stop early, and the modal depth shows that windows
 * replace each other instead of nesting.
 */
#include "platform/hyperview/HyperView.h"
#include "platform/picture/FigureView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "reader/Viewer.h"
#include "startup/Copertina.h"
#include "startup/Main.h"
#include "tests/reader/viewer/ReaderFixture.h"
#include "tests/harness/ModalWalk.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

// The base fixture has no hooks of its own; these record message boxes and the end of the program
// for the whole walk.
class SampleWalk : public SampleEditionTest
{
protected:
    UiHooks m_hooks;
};

Label *label(Form &form, const char *name) { return form.findChild<Label *>(name); }

TEST_F(SampleWalk, TitleCoverReaderChaptersFigureIndexAndBackToTheReader)
{
    const auto expectDocument = [](const char *document) {
        return [document](Form &reader) { EXPECT_EQ(shownDocument(reader), document); };
    };
    // The check must come first, because the action moves on to another window and the document
    // would no longer be the expected one.
    const auto then = [](std::function<void(Form &)> check, std::function<void(Form &)> act) {
        return [check, act](Form &form) {
            check(form);
            act(form);
        };
    };
    // Button 2 goes forward, from L1101 to L1102 to L1107, and button 1 goes back to L1102, whose
    // hot spot 7002 opens the figure.
    const std::vector<ModalStep> steps = {
        {"Main", [](Form &title) { clickWidget(label(title, "Label1")); }},
        {"Copertina", [](Form &cover) { clickWidget(label(cover, "Label2")); }},
        {"Viewer", then(expectDocument("CONTENTS.RTF"), [](Form &r) { ASSERT_TRUE(clickHotSpot(*view(r), 2001)); })},
        {"Viewer", then(expectDocument("L1101.RTF"), [](Form &r) { clickWidget(button(r, 2)); })},
        {"Viewer", then(expectDocument("L1102.RTF"), [](Form &r) { clickWidget(button(r, 2)); })},
        {"Viewer", then(expectDocument("L1107.RTF"), [](Form &r) { clickWidget(button(r, 1)); })},
        {"Viewer", then(expectDocument("L1102.RTF"), [](Form &r) { ASSERT_TRUE(clickHotSpot(*view(r), 7002)); })},
        {"Viewer",
         [](Form &reader) {
             auto *pane = reader.findChild<FigureView *>("Img");
             EXPECT_EQ(pane->FileName(), "S:\\IMG\\I0002.JPG");
             EXPECT_FALSE(pane->shownPicture().isNull());
             clickWidget(button(reader, 3));   // Index
         }},
        {"Indice", [](Form &index) { clickWidget(button(index, 3)); }},   // Monography
        {"Viewer",
         then(expectDocument("CONTENTS.RTF"), [](Form &reader) {
             // After seven reader steps and the index screen, still just one modal window is
             // running.
             EXPECT_EQ(Form::modalDepth(), 1);
             clickWidget(button(reader, 5));   // Exit
         })},
    };
    EXPECT_EQ(walkModalWindows(steps, [] { Main::instance().ShowModal(); }), steps.size());
    EXPECT_TRUE(m_hooks.programEnded());
    EXPECT_TRUE(m_hooks.boxes().empty());
}

// The list holds 2 x 2000 + 1 = 4001 windows. If each screen opened the next from inside its own
// modal loop, the depth would grow with every step; it has to stay at 1.
TEST_F(SampleWalk, RoundTripsBetweenCoverAndIndexScreenKeepTheStackDepth)
{
    const int kRoundTrips = 2000;
    int trips = 0;
    int deepest = 0;
    std::vector<ModalStep> steps;
    for (int i = 0; i < kRoundTrips; ++i) {
        steps.push_back({"Copertina", [&](Form &cover) {
                             // Sampled in both screens, so nesting in either direction would raise
                             // the maximum. The captured locals outlive the walk, which makes the
                             // references valid.
                             deepest = std::max(deepest, Form::modalDepth());
                             clickWidget(button(cover, 1));
                         }});
        steps.push_back({"Indice", [&](Form &index) {
                             deepest = std::max(deepest, Form::modalDepth());
                             ++trips;
                             clickWidget(button(index, 0));
                         }});
    }
    // One more cover step is needed to finish: its button 2 ends the program, which the last
    // expectation checks.
    steps.push_back({"Copertina", [](Form &cover) { clickWidget(button(cover, 2)); }});
    EXPECT_EQ(walkModalWindows(steps, [] { Copertina::instance().ShowModal(); }), steps.size());
    EXPECT_EQ(trips, kRoundTrips);
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(m_hooks.programEnded());
}

} // namespace
