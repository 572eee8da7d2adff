#include "media/frmImgZoom.h"
#include "platform/hyperview/HyperView.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"
#include "tests/media/ZoomTestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

enum { Print = 0, Exit = 1, Previous = 2, Next = 3 };

bool shown(Form &form, int index) { return cmdT(form, index)->isVisibleTo(&form); }

std::vector<int> bordered(Form &form)
{
    std::vector<int> on;
    for (int i = 0; i <= 3; ++i)
        if (cmdT(form, i)->BorderStyle() == 1)
            on.push_back(i);
    return on;
}

class ZoomWindow : public ZoomTest
{
protected:
    // Opens the picture; the check runs while the window is up, then Exit closes it.
    // Returns whether the window was shown.
    bool open(const QString &path, const std::function<void(Form &)> &check = {})
    {
        bool wasShown = false;
        m_hooks.onModal("frmImgZoom", [&](Form &form) {
            wasShown = true;
            form.show();   // laid out as on the screen
            if (check)
                check(form);
            cmdT(form, Exit)->click();
            EXPECT_TRUE(form.isUnloaded());
        });
        frmImgZoom::instance().ApriForm(path);
        return wasShown;
    }
};

TEST_F(ZoomWindow, FigureKeyFindsTheRowTheCaptionAndTheImageNumber)
{
    useSampleEdition();
    const struct
    {
        const char *path;
        bool row;
        const char *caption;   // "" when the strip stays empty
        const char *number;
    } cases[] = {
        {"S:\\IMG\\I0003.BMP", true, "D0003.RTF", "Image #3"},     // 9 characters: 30000 + 3
        {"S:\\IMG\\I0012E.BMP", true, "D0012E.RTF", "Image #2"},   // language letter: 300000 + 12
        {"S:\\IMG\\I10020.JPG", true, "D10020.RTF", "Image #0"},   // five digits: 300000 + 10020
        {"S:\\IMG\\I0009.JPG", true, "", "Image #9"},              // caption file missing
        {"S:\\IMG\\I0012.BMP", false, "", "Image #2"},             // key 30012 has no row
        {"S:\\IMG\\I12345.BMP", false, "", "Image #5"},            // key 312345 has no row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const bool wasShown = open(c.path, [&](Form &form) {
            EXPECT_EQ(label(form, "CurrentImage")->Caption(), c.number);
            EXPECT_EQ(captionDocument(form), c.caption);
            // The strip is enabled only by a caption that loaded.
            EXPECT_EQ(caption(form)->isEnabled(), *c.caption != 0);
            EXPECT_EQ(picture(form)->PictureFile(), c.path);
            EXPECT_TRUE(picture(form)->hasPicture());
            EXPECT_EQ(picture(form)->ZoomFactor(), 1.0f);
            EXPECT_EQ(label(form, "ShowZoom")->Caption(), " Zoom Factor: 1");
        });
        EXPECT_EQ(wasShown, c.row);
        if (!c.row) {
            // Loaded and hidden, with the number already set; the next zoom uses it as it is.
            ASSERT_TRUE(DefaultInstance<frmImgZoom>::exists());
            Form &hidden = frmImgZoom::instance();
            EXPECT_FALSE(hidden.isVisible());
            EXPECT_EQ(label(hidden, "CurrentImage")->Caption(), c.number);
        }
    }
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(ZoomWindow, PreviousAndNextWalkASeriesAndKeepTheFirstCaption)
{
    useSampleEdition();
    EXPECT_TRUE(open("S:\\IMG\\I0003.BMP", [](Form &form) {
        EXPECT_FALSE(shown(form, Previous));
        EXPECT_TRUE(shown(form, Next));
        zoomBar(form)->setValue(35);
        cmdT(form, Next)->click();
        EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I0004.JPG");
        EXPECT_EQ(label(form, "CurrentImage")->Caption(), "Image #4");
        EXPECT_EQ(zoomBar(form)->value(), 10);
        EXPECT_EQ(picture(form)->ZoomFactor(), 1.0f);
        EXPECT_EQ(label(form, "ShowZoom")->Caption(), " Zoom Factor: 1");
        EXPECT_TRUE(shown(form, Previous));
        EXPECT_TRUE(shown(form, Next));
        cmdT(form, Next)->click();
        EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I0005.BMP");
        EXPECT_TRUE(shown(form, Previous));
        EXPECT_FALSE(shown(form, Next));
        cmdT(form, Previous)->click();
        EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I0004.JPG");
        EXPECT_EQ(captionDocument(form), "D0003.RTF");
    }));
    // A picture alone in its series shows neither button.
    EXPECT_TRUE(open("S:\\IMG\\I0006.JPG", [](Form &form) {
        EXPECT_FALSE(shown(form, Previous));
        EXPECT_FALSE(shown(form, Next));
    }));
}

TEST_F(ZoomWindow, BlankNeighbourNamesAndNeighboursWithoutARow)
{
    useOwnPictures();
    writePicture("I0001.BMP", {300, 200});
    writePicture("I0002.BMP", {300, 200});
    writePicture("I0004.BMP", {300, 200});
    writePicture("I0013.BMP", {300, 200});
    writePicture("I0013E.BMP", {200, 100});
    EXPECT_TRUE(open("S:\\IMG\\I0001.BMP", [](Form &form) {
        EXPECT_FALSE(shown(form, Previous));   // stored as blanks
        EXPECT_TRUE(shown(form, Next));
        // I0013.BMP has no row (key 30013): it shows, and the neighbours stay those of I0001.
        for (int step = 0; step < 2; ++step) {
            cmdT(form, Next)->click();
            EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I0013.BMP");
            EXPECT_EQ(label(form, "CurrentImage")->Caption(), "Image #3");
            EXPECT_TRUE(shown(form, Next));
            EXPECT_FALSE(shown(form, Previous));
        }
    }));
    // A stored name of 10 characters gives key 300000 + 13, which has a row.
    EXPECT_TRUE(open("S:\\IMG\\I0002.BMP", [](Form &form) {
        cmdT(form, Next)->click();
        EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I0013E.BMP");
        EXPECT_EQ(picture(form)->PictureWidth(), 200);
        EXPECT_TRUE(shown(form, Previous));
        EXPECT_FALSE(shown(form, Next));
    }));
    // A number past the range of a key (cut to 32 bits it would be 13, whose row exists) has
    // no row: the neighbours stay, and the image number is its own last digit.
    EXPECT_TRUE(open("S:\\IMG\\I0004.BMP", [](Form &form) {
        cmdT(form, Next)->click();
        EXPECT_EQ(picture(form)->PictureFile(), "S:\\IMG\\I4294967309.BMP");
        EXPECT_EQ(label(form, "CurrentImage")->Caption(), "Image #9");
        EXPECT_FALSE(shown(form, Previous));
        EXPECT_TRUE(shown(form, Next));
    }));
}

TEST_F(ZoomWindow, AZoomAfterAHiddenOneShowsOnlyItsOwnCaption)
{
    useOwnPictures();
    writePicture("I0003.BMP", {300, 200});   // key 30003 has no row
    writePicture("I0021.PNG", {300, 200});   // a row, and no caption file
    m_config.writeFile("IMG/D0003.RTF", "{\\rtf1 Caption of I0003\\par}");
    EXPECT_FALSE(open("S:\\IMG\\I0003.BMP"));
    ASSERT_TRUE(caption(frmImgZoom::instance())->toPlainText().contains("Caption of I0003"));
    EXPECT_TRUE(open("S:\\IMG\\I0021.PNG", [](Form &form) {
        EXPECT_EQ(caption(form)->toPlainText(), "");
        EXPECT_FALSE(caption(form)->isEnabled());
    }));
}

TEST_F(ZoomWindow, ZoomBarSetsTheFactorAndItsTextAndEscapeGoesBackToOne)
{
    useSampleEdition();
    EXPECT_TRUE(open("S:\\IMG\\I0001.BMP", [](Form &form) {
        const struct
        {
            int bar;
            float factor;
            const char *text;
        } cases[] = {{5, 0.5f, " Zoom Factor: .5"}, {25, 2.5f, " Zoom Factor: 2.5"}, {100, 10.0f, " Zoom Factor: 10"},
                     {1, 0.1f, " Zoom Factor: .1"}, {33, 3.3f, " Zoom Factor: 3.3"}, {10, 1.0f, " Zoom Factor: 1"}};
        QScrollBar *bar = zoomBar(form);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.bar);
            bar->setValue(c.bar);
            EXPECT_EQ(picture(form)->ZoomFactor(), c.factor);
            EXPECT_EQ(label(form, "ShowZoom")->Caption(), c.text);
        }
        // The arrows step by a tenth, the track by one; Escape on the bar goes back to 1.
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 10);
        bar->setValue(70);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &right);
        EXPECT_EQ(picture(form)->ZoomFactor(), 7.1f);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &escape);
        EXPECT_EQ(bar->value(), 10);
        EXPECT_EQ(label(form, "ShowZoom")->Caption(), " Zoom Factor: 1");
        EXPECT_FALSE(form.isUnloaded());
    }));
}

TEST_F(ZoomWindow, MouseDownPointerTellsWhichWaysThePictureIsLargerAndDragDoesNotPan)
{
    useOwnPictures();
    writePicture("I0021.PNG", {1024, 768});
    writePicture("I0022.PNG", {2000, 300});
    const struct
    {
        const char *path;
        int bar;
        int pointer;   // the view is some 755 x 395 pixels inside its scroll bars
    } cases[] = {
        {"S:\\IMG\\I0021.PNG", 10, 5},   // 1024 x 768: larger both ways
        {"S:\\IMG\\I0021.PNG", 6, 7},    // 614 x 461: only taller
        {"S:\\IMG\\I0022.PNG", 5, 9},    // 1000 x 150: only wider
        {"S:\\IMG\\I0022.PNG", 3, 0},    // 600 x 90: fits, the pointer is left as it is
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " bar " + std::to_string(c.bar));
        EXPECT_TRUE(open(c.path, [&](Form &form) {
            PictureControl *pic = picture(form);
            zoomBar(form)->setValue(c.bar);
            const int scrollX = pic->ScrollX(), scrollY = pic->ScrollY();
            QWidget *area = pic->viewport();
            sendMouse(area, QEvent::MouseButtonPress, {300, 200}, Qt::RightButton);
            EXPECT_EQ(pic->PicturePointer(), c.pointer);
            sendMouse(area, QEvent::MouseMove, {100, 50}, Qt::RightButton);
            sendMouse(area, QEvent::MouseButtonRelease, {100, 50}, Qt::RightButton);
            EXPECT_EQ(pic->PicturePointer(), c.pointer);   // nothing sets it back
            EXPECT_EQ(pic->ScrollX(), scrollX);
            EXPECT_EQ(pic->ScrollY(), scrollY);
        }));
    }
}

TEST_F(ZoomWindow, HoverMarksOneOfTheFourButtonsAndThePictureClears)
{
    useSampleEdition();
    EXPECT_TRUE(open("S:\\IMG\\I0004.JPG", [](Form &form) {
        sendMouse(cmdT(form, Previous), QEvent::MouseMove, {2, 2}, Qt::NoButton);
        EXPECT_EQ(bordered(form), std::vector<int>{Previous});
        sendMouse(cmdT(form, Print), QEvent::MouseMove, {2, 2}, Qt::NoButton);
        EXPECT_EQ(bordered(form), std::vector<int>{Print});
        sendMouse(zoomBar(form), QEvent::MouseMove, {2, 2}, Qt::NoButton);
        EXPECT_EQ(bordered(form), std::vector<int>{Print});   // the bar handles no mouse event
        sendMouse(picture(form)->viewport(), QEvent::MouseMove, {5, 5}, Qt::NoButton);
        EXPECT_TRUE(bordered(form).empty());
        sendMouse(cmdT(form, Exit), QEvent::MouseMove, {2, 2}, Qt::NoButton);
        sendMouse(&form, QEvent::MouseMove, {400, 500}, Qt::NoButton);
        EXPECT_TRUE(bordered(form).empty());
    }));
}

TEST_F(ZoomWindow, ADatabaseThatCannotBeOpenedIsReportedAndTheNextZoomTriesAgain)
{
    useSampleEdition();
    const QString mdb = PathMdb;
    PathMdb = mdb + "gone/";
    EXPECT_FALSE(open("S:\\IMG\\I0003.BMP"));
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_TRUE(m_hooks.boxes()[0].text.startsWith("Error n. "));
    EXPECT_FALSE(DefaultInstance<frmImgZoom>::exists());
    PathMdb = mdb;
    EXPECT_TRUE(open("S:\\IMG\\I0003.BMP"));
}

} // namespace
