#include "reader/Velsino.h"

#include "platform/toolkit/ImageBox.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

namespace {

const QString kDedication = QStringLiteral("L9000.RTF");

// Print stays hidden: this window offers no printing.
const PopupDesign kDesign = {
    "Velsino", 10830, 8520, Qt::white, 180, 4650, 10575, 3255, Qt::white, 8580, 8040, 9660, 8040, false,
};

} // namespace

Velsino::Velsino() : PopupDocument(kDesign)
{
    Picture1 = new ImageBox(this, QStringLiteral("Picture1"));
    Picture1->setPlace(2280, 150, 6585, 4395);
    Picture1->setPicture(Artwork::picture(QStringLiteral("dedicatee")));
}

void Velsino::Apri()
{
    loadDocument(kDedication);
    ShowModal();
}

// No fit: the window keeps its designed size and is only centred.
void Velsino::fitWindow() { CentraForm(*this); }
