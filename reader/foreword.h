#pragma once

#include "reader/PopupDocument.h"

class ImageBox;
class QPushButton;

// The monograph's foreword laid out as a letter: letterhead above the text, signature strip
// below it, the whole fitted to the document's height.
class foreword : public PopupDocument
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(foreword)
public:
    foreword();

    // Loads the foreword and shows the window modally; returns when the user has closed it.
    void Apri();

private:
    // Controls.
    ImageBox *Picture1 = nullptr;
    Label *Label1 = nullptr;
    ImageBox *Picture2 = nullptr;
    QPushButton *Command1 = nullptr;

    // Helpers.
    void createControls();
    void wireEvents();
    void fitWindow() override;
    void setSignatureTop(double top);
};
