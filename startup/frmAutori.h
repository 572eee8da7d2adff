#pragma once

#include "platform/toolkit/Form.h"

class ImageBox;
class Label;

// The credits window: a picture with the editors' and authors' names, and in Italian a
// heading and the authors' affiliations beside it. A click anywhere closes it. Nothing in
// the program opens it; a plain modal show does.
class frmAutori : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmAutori)
public:
    frmAutori();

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
    ImageBox *CmdUscita = nullptr;

    // Event handlers.
    void Form_Load() override;
    void Form_Click() override;
    void Form_MouseMove() override;
    void CmdUscita_Click();
    void CmdUscita_MouseMove();

    // Helpers.
    void createControls();
    void wireEvents();
};
