#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

#include <functional>

class Label;
class VideoControl;

// The video window: one clip of the video folder on its first frame, the window fitted round
// it, with first frame, stop, play, last frame and exit beside it. Exit unloads the window and
// the clip with it. For the foreword's clip it also offers a link to the foreword.
class frmVideo : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmVideo)
public:
    frmVideo();

    // Opens PathVideo & NomeFile and shows the window modally; returns when it closes.
    void ApriForm(const QString &NomeFile);
    // Fits the window round the video, centres it by its inner height, places the buttons.
    void DimensioniFinestra();

private:
    // Controls.
    VideoControl *Video = nullptr;
    Label *lbl26 = nullptr;
    ControlArray<Label> CmdV;
    CaptionButtons m_hover{CmdV, {1, 2, 3, 4, 5}};

    // Event handlers.
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void CmdV_Click(int Index);
    void CmdV_MouseMove(int Index);
    void lbl26_Click();

    // Helpers.
    void createControls();
    void wireEvents();

protected:
};
