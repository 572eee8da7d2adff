#pragma once

#include "platform/toolkit/Form.h"

class QTimer;

// The start-up backdrop: a borderless dark-grey window over the whole screen that stays
// behind every other window for the whole run. Three seconds after start it shows the
// title screen, once.
class frmSfondo : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmSfondo)
public:
    frmSfondo();

    static constexpr int kTimerInterval = 3000;

private:
    // Controls.
    QTimer *Timer1 = nullptr;

    // Event handlers.
    void Form_Load() override;
    void Form_CloseRequest() override;
    void Timer1_Timer();

    // Helpers.
    void wireEvents();
};
