/*
 * Runs a window's load steps in order and repeats a failing one until it succeeds or fails with a
 * non-database error.
 */
#include "support/LoadSteps.h"

#include "platform/base/RuntimeError.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Screen.h"
#include "support/CheckCD.h"
#include "support/frmCD.h"

bool GestisciErroreCD(const std::vector<LoadStep> &steps)
{
    for (const LoadStep &step : steps) {
        // Only the failing step runs again, so each step must bear being repeated after a partial
        // run; earlier steps keep their effect.
        for (;;) {
            try {
                step();
                break;
            } catch (const RuntimeError &e) {
                Screen::setMousePointer(Screen::vbDefault);
                if (!isDatabaseError(e.Number())) {
                    MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
                    return false;
                }
                if (MsgBox(wrongDiscMessage(), 17) == MsgBoxAnswer::Cancel) {
                    frmCD::instance().ShowModal();
                    Screen::setMousePointer(Screen::vbHourglass);
                }
            }
        }
    }
    return true;
}
