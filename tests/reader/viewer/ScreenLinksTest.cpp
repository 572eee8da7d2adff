/*
 * Clicks one control at a time on the title, cover and index screens and compares the windows that
 * open with an expected list. clickAndRecord does the work: it hooks the window names, creates the
 * screen, clicks, and returns a description of each window in order of opening. An empty list
 * means that the control must open nothing. ChildMode is global and is read for each description,
 * so the cover and index tests set it before every click.
 */
#include "platform/toolkit/Label.h"
#include "reader/Viewer.h"
#include "startup/Copertina.h"
#include "startup/Indice.h"
#include "startup/Main.h"
#include "support/AppSupport.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Every window that a hot label or button opens is recorded (describe()) and closed.
class ScreenLinks : public SampleEditionTest
{
protected:
    std::vector<QString> clickAndRecord(const std::function<Form &()> &screen, const QString &control)
    {
        // Local to the call, so each click starts with no boxes and no earlier windows on record.
        UiHooks hooks;
        std::vector<QString> opened;
        for (const char *name : {"frmJump", "Velsino", "Viewer", "Copertina", "Indice", "Main"})
            hooks.onModal(name, [&opened](Form &form) {
                // The description must be taken before Unload, while the form still has its
                // document.
                opened.push_back(describe(form));
                form.Unload();
            });
        Form &form = screen();
        Label *label = form.findChild<Label *>(control);
        // This function returns a value, so ASSERT cannot be used here; the null test below guards
        // the click instead.
        EXPECT_NE(label, nullptr) << control.toStdString();
        if (label)
            label->click();
        EXPECT_TRUE(hooks.boxes().empty());
        // The click may already have unloaded the screen. Otherwise it is unloaded here, because
        // instance() hands out a shared form that the next case uses again.
        if (!form.isUnloaded())
            form.Unload();
        // Queued events run while the hooks are still in place, so a window opened from the queue
        // is also recorded and closed.
        QCoreApplication::processEvents();
        return opened;
    }
};

TEST_F(ScreenLinks, TitleScreenLabelsOpenTheirWindows)
{
    const struct
    {
        const char *control;
        std::vector<QString> opened;
    } cases[] = {
        {"Label2", {"frmJump L1130.RTF"}},   {"Label3", {"frmJump L1117.RTF"}},
        {"Label4", {"Viewer L9999.RTF child"}}, {"Label6", {"Viewer L1113.RTF child"}},
        {"Label8", {"Velsino L9000.RTF"}},   {"Label1", {"Copertina"}},
        {"CmdT_1", {"Copertina"}},           {"Label5", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        // The explicit return type matters: without it the lambda would return the form by value
        // instead of a reference to the shared instance.
        EXPECT_EQ(clickAndRecord([]() -> Form & { return Main::instance(); }, c.control), c.opened);
    }
}

TEST_F(ScreenLinks, CoverLabelsOpenTheirWindows)
{
    for (const Copertina::HotLabel &hot : Copertina::hotLabels()) {
        if (hot.target == Copertina::Target::Sponsor)
            continue;   // the desktop's business, tested with the shell
        const QString control = QString("Label%1").arg(hot.number);
        SCOPED_TRACE(control.toStdString());
        // Starts from the wrong value on purpose: the main reader is expected without "child", so
        // opening it has to clear the flag.
        ChildMode = true;
        std::vector<QString> expected;
        switch (hot.target) {
        case Copertina::Target::MainReader: expected = {"Viewer CONTENTS.RTF"}; break;
        case Copertina::Target::Jump: expected = {QString("frmJump %1").arg(hot.name)}; break;
        case Copertina::Target::ChildReader: expected = {QString("Viewer %1 child").arg(hot.name)}; break;
        // Any other kind of target leaves the list empty, meaning that the label must open no
        // window.
        default: break;
        }
        EXPECT_EQ(clickAndRecord([]() -> Form & { return Copertina::instance(); }, control), expected);
    }
}

TEST_F(ScreenLinks, IndexScreenEntersTheMainReaderOrGoesBackToTheCover)
{
    const struct
    {
        const char *control;
        std::vector<QString> opened;
    } cases[] = {
        {"CmdT_1", {"Viewer CONTENTS.RTF"}},
        {"CmdT_3", {"Viewer CONTENTS.RTF"}},
        {"CmdT_0", {"Copertina"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        // Set again for every case because the previous click may have cleared it; both reader
        // buttons must turn it off themselves.
        ChildMode = true;
        EXPECT_EQ(clickAndRecord([]() -> Form & { return Indice::instance(); }, c.control), c.opened);
    }
}

} // namespace
