#pragma once

#include "platform/toolkit/CaptionButtons.h"
#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Form.h"

class ImageBox;
class Label;

// The cover: the monograph's cover as one picture with hot labels over the painted names.
// The title enters the main reader; names open pages; Previous, Next and Exit lead on.
class Copertina : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(Copertina)
public:
    Copertina();

    // What a hot label opens.
    enum class Target { MainReader, Jump, ChildReader, Video, Sponsor };
    struct HotLabel
    {
        int number;   // LabelN
        double left, top, width, height;
        Target target;
        const char *name;   // the document or clip, bare
    };
    static const std::vector<HotLabel> &hotLabels();

private:
    // Controls.
    ImageBox *Image1 = nullptr;
    ControlArray<Label> HotLabels;   // Label1 to Label23, by their numbers
    ControlArray<Label> CmdT;
    CaptionButtons m_hover{CmdT, {0, 1, 2}};

    // Event handlers.
    void Form_Load() override;
    void Form_MouseMove() override;
    void Form_CloseRequest() override;
    void CmdT_Click(int Index);
    void CmdT_MouseMove(int Index);
    void HotLabel_Click(const HotLabel &hot);

    // Helpers.
    void createControls();
    void wireEvents();
};
