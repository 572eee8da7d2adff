#pragma once

#include "platform/toolkit/Form.h"

class Label;
class QComboBox;
class QPushButton;

// The drive dialog: the user picks the CD-ROM drive; confirming rebuilds the five content
// folders on it and writes them to the settings file. Its exit ends the program.
class frmCD : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmCD)
public:
    frmCD();

private:
    // Controls.
    Label *Label1 = nullptr;
    QComboBox *Drive1 = nullptr;
    QPushButton *CmdUscita = nullptr;
    QPushButton *CmdOk = nullptr;

    // Event handlers.
    void Form_Load() override;
    void CmdOk_Click();
    void CmdUscita_Click();

    // Helpers.
    void wireEvents();
    void fillDriveList();
};
