#pragma once

#include "reader/PopupDocument.h"

class ImageBox;

// The dedication page below the dedicatee's photograph; keeps its designed size.
class Velsino : public PopupDocument
{
    Q_OBJECT
    MIRVA_DEFAULT_INSTANCE(Velsino)
public:
    Velsino();

    // Loads the dedication page and shows the window modally; returns when the user has closed it.
    void Apri();

private:
    // Controls.
    ImageBox *Picture1 = nullptr;

    // Helpers.
    void fitWindow() override;
};
