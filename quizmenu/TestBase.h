#pragma once

#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

class ImageBox;
class Label;

// The test menu: six picture buttons in two columns under the title "Tests", laid out in
// proportion to the window, and an exit button. The test windows that its buttons would
// show are not part of this program, so a test button opens nothing.
class TestBase : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(TestBase)
public:
    TestBase();

private:
    // Controls.
    ControlArray<Label> Titolo;
    ControlArray<ImageBox> cmdTest;   // 1 to 6; 0 is hidden and takes no part
    ImageBox *CmdUscita = nullptr;

    // Event handlers.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseMove() override;
    void cmdTest_MouseMove(int Index);
    void CmdUscita_MouseMove();
    void cmdTest_Click(int Index);
    void CmdUscita_Click();

    // Helpers.
    void createControls();
    void wireEvents();
    void layOut();
};
