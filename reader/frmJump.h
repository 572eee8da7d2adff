#pragma once

#include "reader/PopupDocument.h"

class QPushButton;

// The pop-up document window: shows the document its caller names, fitted to the document's
// height. For the page about the dedicatee it offers the dedication label, which opens Velsino.
class frmJump : public PopupDocument
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(frmJump)
public:
    frmJump();

    // Jump: a bare document file name of the documents folder ("L1115.RTF"). Loads it and
    // shows the window modally; returns when the user has closed it.
    void Apri(const QString &Jump);

private:
    // Controls.
    Label *lblVelsino = nullptr;
    QPushButton *Command1 = nullptr;

    // Event handlers.
    void lblVelsino_Click();
    void lblVelsino_MouseMove();

    // Helpers.
    void createControls();
    void wireEvents();
    void fitWindow() override;
};
