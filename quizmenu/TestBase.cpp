/*
 * Builds a fixed-size menu window of picture buttons and places them in proportion to the window.
 * The constructor creates the controls before it connects their events, since the connections need
 * the controls to exist. Positions come from layOut, which Form_Resize runs, so the controls are
 * created without a place of their own. The highlight is a border that a control's mouse move
 * turns on and the form's own mouse move clears.
 */
#include "quizmenu/TestBase.h"

#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

#include <cmath>

namespace {

void moveTo(QWidget *control, double left, double top)
{
    control->move(Twips::toPixels(left), Twips::toPixels(top));
}

double widthOf(const QWidget *control) { return Twips::fromPixels(control->width()); }

} // namespace

TestBase::TestBase()
{
    setObjectName(QStringLiteral("TestBase"));
    setCaption(QStringLiteral("KAL"));
    setDesignSize(10230, 6735, Frame::FixedDialog);
    setPicture(Artwork::picture(QStringLiteral("tests_background")));
    createControls();
    wireEvents();
}

void TestBase::createControls()
{
    auto *title = new Label(this, QStringLiteral("Titolo_0"));
    title->setCaption(QStringLiteral("Tests"));
    title->setAlignment(2);
    title->setFontSpec(QStringLiteral("Times New Roman"), 32.25, true);
    title->setForeColor(QColor(0x00, 0x00, 0xC0));
    title->setWordWrap(false);
    title->adjustSize();
    Titolo.add(0, title);

    for (int i = 0; i <= 6; ++i) {
        auto *button = new ImageBox(this, QStringLiteral("cmdTest_%1").arg(i));
        button->setPlace(0, 0, 2655, 1215);
        button->setPicture(Artwork::picture(i == 0 ? QStringLiteral("test_italiano") : QStringLiteral("test_%1").arg(i)));
        button->setCursor(Qt::UpArrowCursor);
        cmdTest.add(i, button);
    }
    // Element 0 gets no handler and no place: the wiring, the layout and the border clearing all
    // run from 1 to 6.
    cmdTest[0]->setVisible(false);

    CmdUscita = new ImageBox(this, QStringLiteral("CmdUscita"));
    CmdUscita->setPlace(0, 0, 735, 720);
    CmdUscita->setPicture(Artwork::picture(QStringLiteral("button_exit")));
    CmdUscita->setCursor(Qt::UpArrowCursor);
}

void TestBase::wireEvents()
{
    for (int i = 1; i <= 6; ++i) {
        on(cmdTest[i], &ImageBox::MouseMove, [this, i] { cmdTest_MouseMove(i); });
        on(cmdTest[i], &ImageBox::Click, [this, i] { cmdTest_Click(i); });
    }
    on(CmdUscita, &ImageBox::MouseMove, [this] { CmdUscita_MouseMove(); });
    on(CmdUscita, &ImageBox::Click, [this] { CmdUscita_Click(); });
}

void TestBase::Form_Load() { CentraForm(*this); }

void TestBase::Form_Resize()
{
    // A minimised window is not laid out, but the pointer is still reset.
    if (!isMinimized())
        layOut();
    Screen::setMousePointer(Screen::vbDefault);
}

// Works in twips, which moveTo turns into pixels. With W = 10200 and H = 6480, row is 270 and the
// buttons' tops are 1620, 3240 and 4860; the left column starts at 1700 and the right one, for a
// button 2655 wide, at 10200 - 1700 - 2655 = 5845.
void TestBase::layOut()
{
    const double W = ScaleWidth();
    const double H = ScaleHeight();
    // The tops are not rounded: H / 24 first, then the multiple.
    const double row = H / 24;
    const double leftColumn = std::floor(W / 6);
    const double rightColumn = W - std::floor(W / 6) - widthOf(cmdTest[1]);
    moveTo(Titolo[0], std::floor((W - widthOf(Titolo[0])) / 2), row * 1);
    const double tops[] = {row * 6, row * 12, row * 18};
    for (int i = 0; i < 3; ++i) {
        // Buttons 1 to 3 fill the left column and 4 to 6 the right, so 1 and 4 share a row.
        moveTo(cmdTest[1 + i], leftColumn, tops[i]);
        moveTo(cmdTest[4 + i], rightColumn, tops[i]);
    }
    moveTo(CmdUscita, 200, H - 800);
}

void TestBase::Form_MouseMove()
{
    CmdUscita->setBorderStyle(0);
    for (int i = 1; i <= 6; ++i)
        cmdTest[i]->setBorderStyle(0);
}

void TestBase::cmdTest_MouseMove(int Index) { cmdTest[Index]->setBorderStyle(1); }

void TestBase::CmdUscita_MouseMove() { CmdUscita->setBorderStyle(1); }

void TestBase::cmdTest_Click(int Index)
{
    // Each number would show its own test window modally; none is part of this program, so
    // the menu stays as it is.
    Q_UNUSED(Index);
}

void TestBase::CmdUscita_Click() { Unload(); }
