#pragma once

#include "platform/toolkit/Form.h"

class Label;
class QLineEdit;
class QPushButton;

// The print-scale dialog: one box for a whole-number scale from 1 to 9, "4" when it opens.
// The caller shows it modally, reads the box once the dialog has hidden itself, and unloads
// it; leaving it with the exit button answers "100", which prints nothing.
class frmZoomStampa : public Form
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmZoomStampa)
public:
    frmZoomStampa();

    // The text of the box as the dialog leaves it.
    QString ScalaXText() const;

    static constexpr short kExitAnswer = 100;

private:
    // Controls.
    Label *Label5 = nullptr;
    QLineEdit *ScalaX = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *CmdUscita = nullptr;

    // Event handlers.
    void Form_Load() override;
    void Command1_Click();
    void CmdUscita_Click();
    void Form_CloseRequest() override;

    // Helpers.
    void createControls();
    void wireEvents();
};

// The number with which a text begins: leading blanks skipped, then a sign, digits, a decimal
// point and an exponent; 0 when the text does not begin with a number.
double leadingNumber(const QString &text);
// The print scale that a text of the box gives: its leading number rounded to the nearest
// integer, halves to the even one.
short printScale(const QString &text);
