#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

class Label;

// The index screen: the menu of the monograph. Its loading runs the title screen's whole
// sequence again (language, centring, settings, CD check).
class Indice : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(Indice)
public:
    Indice();

private:
    // Controls.
    ControlArray<Label> CmdT;
    CaptionButtons m_hover{CmdT, {0, 1, 2, 3, 4, 5, 6, 7, 8}};

    // Event handlers.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseMove() override;
    void Form_CloseRequest() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);

    // Helpers.
    void createControls();
    void wireEvents();
};
