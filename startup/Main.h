#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

class Label;

// The title screen: the first screen of the navigation chain. Its loading fixes the
// language, reads the content folders and runs the CD check; its hot labels open the
// editors' pages, the foreword, its clip, the dedication and the sponsor's site.
class Main : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(Main)
public:
    Main();

private:
    // Controls.
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    Label *Label6 = nullptr;
    Label *Label7 = nullptr;
    Label *Label8 = nullptr;
    ControlArray<Label> CmdT;
    CaptionButtons m_hover{CmdT, {0, 1, 2}};

    // Event handlers.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseMove() override;
    void Form_CloseRequest() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    void Label1_Click();
    void Label7_Click();

    // Helpers.
    void createControls();
    void wireEvents();
    void goToCover();
};
