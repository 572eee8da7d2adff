/*
 * Checks the two reader buttons that act on the figure in its pane, one opening it in the zoom
 * window and the other printing it. withFigure opens the reader modally, follows the link that
 * fills the pane, runs the test's check while the reader is up and then unloads it, so that Apri
 * returns. Hooks for windows opened by the buttons must be registered before that call, since
 * those windows open inside the check.
 */
#include "platform/hyperview/HyperView.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "reader/Viewer.h"
#include "support/AppSupport.h"
#include "tests/media/ZoomTestSupport.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Button numbers of the reader, as button() takes them; PrintFigure is a number here, not the
// printing function.
enum { Zoom = 4, PrintFigure = 10 };

// The reader on chapter 3 of the sample edition, its figure pane showing Fig. 3.2a.
class ReaderFigure : public ZoomTest
{
protected:
    void SetUp() override
    {
        ZoomTest::SetUp();
        useSampleEdition();
        PathTesti = "S:\\DOC\\";
    }

    void withFigure(const std::function<void(Form &)> &check)
    {
        // Becomes true only inside the hook. Without the check at the end, a reader that never
        // opened would let the test pass with nothing checked.
        bool shown = false;
        m_hooks.onModal("Viewer", [&](Form &reader) {
            shown = true;
            ASSERT_TRUE(clickHotSpot(*view(reader), 7003));
            ASSERT_TRUE(button(reader, Zoom)->isVisibleTo(&reader));
            check(reader);
            reader.Unload();
        });
        Viewer::instance().Apri("L1107.RTF");
        EXPECT_TRUE(shown);
    }
};

TEST_F(ReaderFigure, ZoomOpensTheFigureOfThePaneAndThePointerIsNormalAfter)
{
    std::vector<QString> seen;
    m_hooks.onModal("frmImgZoom", [&](Form &zoom) {
        seen.push_back(picture(zoom)->PictureFile());
        seen.push_back(captionDocument(zoom));
        // Closes the zoom window, without which the click on Zoom would not return.
        cmdT(zoom, 1)->click();
    });
    withFigure([&](Form &reader) {
        button(reader, Zoom)->click();
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
        EXPECT_FALSE(reader.isUnloaded());
    });
    EXPECT_EQ(seen, (std::vector<QString>{"S:\\IMG\\I0003.BMP", "D0003.RTF"}));
}

TEST_F(ReaderFigure, FigurePrintPrintsThePaneFigureAndScaleExitPrintsNothing)
{
    const QString pdf = m_config.root() + "/reader.pdf";
    CommonDialog::setPrinterHook([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // Captured by reference, so one hook serves both prints: null presses the exit, and the "3"
    // set between the clicks is typed in and confirmed.
    const char *answer = nullptr;
    m_hooks.onModal("frmZoomStampa", [&](Form &dialog) {
        if (answer) {
            dialog.findChild<QLineEdit *>("ScalaX")->setText(answer);
            dialog.findChild<QPushButton *>("Command1")->click();
        } else {
            dialog.findChild<QPushButton *>("CmdUscita")->click();
        }
    });
    withFigure([&](Form &reader) {
        PictureControl *hidden = reader.findChild<PictureControl *>("ImgPic");
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisibleTo(&reader));
        button(reader, PrintFigure)->click();
        // No file yet, so the one found at the end can only come from the second print.
        EXPECT_FALSE(QFile::exists(pdf));
        answer = "3";
        button(reader, PrintFigure)->click();
        EXPECT_EQ(hidden->PictureFile(), "S:\\IMG\\I0003.BMP");
    });
    // The static hook refers to the local pdf and must not outlive it.
    CommonDialog::setPrinterHook({});
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(m_hooks.modalShows(), (std::vector<QString>{"Viewer", "frmZoomStampa", "frmZoomStampa"}));
}

} // namespace
