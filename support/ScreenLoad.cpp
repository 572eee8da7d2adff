/*
 * Gives the navigation screens their shared loading sequence and minimum size.
 */
#include "support/ScreenLoad.h"

#include "platform/toolkit/Form.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Program.h"
#include "support/AppSupport.h"
#include "support/CheckCD.h"

namespace {
constexpr double kMinWidth = 9700;
constexpr double kMinHeight = 7000;
} // namespace

void loadNavigationScreen(Form &screen)
{
    setEnglishLanguage();
    CentraForm(screen);
    // Must come before CheckCD, which tests the PathTesti read here.
    LeggiOpzioni();
    if (!CheckCD())
        EndProgram();
}

void keepMinimumSize(Form &screen)
{
    if (screen.isMinimized())
        return;
    if (screen.Width() < kMinWidth) {
        MsgBox(MsgNoResize, 0);
        // Exactly 9700 is allowed, so a resize event raised by this call shows no second message
        // for the width.
        screen.setWidth(kMinWidth);
    }
    if (screen.Height() < kMinHeight) {
        MsgBox(MsgNoResize, 0);
        screen.setHeight(kMinHeight);
    }
}
