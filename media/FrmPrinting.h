#pragma once

#include "platform/toolkit/Form.h"

class Label;

// The notice that a print is under way: a small borderless window with one line of text.
// Nothing shows it; the reader's figure print closes it when it ends.
class FrmPrinting : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(FrmPrinting)
public:
    FrmPrinting();

private:
    // Controls.
    Label *Label1 = nullptr;

    // Event handlers.
    void Form_Load() override;
    void Form_CloseRequest() override;
};
