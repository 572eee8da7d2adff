#include "reader/frmJump.h"

#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "reader/Velsino.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

#include <QPushButton>

namespace {

// The page about the dedicatee, as the cover names it.
const QString kDedicateePage = QStringLiteral("L1131.RTF");

const PopupDesign kDesign = {
    "frmJump",  10830, 7665, QColor(0xE0, 0xE0, 0xE0), 120, 120, 10575, 6855, QColor(235, 216, 199),
    8520,       7080,  9600, 7080, true,
};

} // namespace

frmJump::frmJump() : PopupDocument(kDesign)
{
    createControls();
    wireEvents();
}

void frmJump::createControls()
{
    lblVelsino = new Label(this, QStringLiteral("lblVelsino"));
    lblVelsino->setCaption(QStringLiteral("Dedicated to Emrano Velsino"));
    lblVelsino->setPlace(120, 7110, 3765, 345);
    makeOpaque(*lblVelsino, QColor(0xC0, 0xC0, 0xC0));
    lblVelsino->setForeColor(Qt::white);
    lblVelsino->setAlignment(1);
    lblVelsino->setFontSpec(QStringLiteral("MS Sans Serif"), 13.5, false, true);
    lblVelsino->setMouseIcon(Artwork::pagesPointer());
    lblVelsino->setVisible(false);

    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(4560, 7080, 1215, 495));
    // Where the fitted view reaches the button, the text lies over it.
    Command1->lower();
}

void frmJump::wireEvents()
{
    on(lblVelsino, &Label::Click, [this] { lblVelsino_Click(); });
    on(lblVelsino, &Label::MouseMove, [this] { lblVelsino_MouseMove(); });
    on(Command1, &QPushButton::clicked, [this] { Command1_Click(); });
}

void frmJump::Apri(const QString &Jump)
{
    loadDocument(Jump);
    lblVelsino->setVisible(Jump == kDedicateePage);
    ShowModal();
}

void frmJump::lblVelsino_Click() { Velsino::instance().Apri(); }

void frmJump::lblVelsino_MouseMove() { m_hover.SpegniPulsanti(); }

// Fit A: the window as tall as the document and the buttons below it, or as tall as the
// screen with the view shortened. The test leaves out the view's top.
void frmJump::fitWindow()
{
    const double S = Screen::Height();
    const double D = alltext1->DocHeight();
    const double h = heightOf(*CmdT[0]);
    const double T = alltext1->Top();
    if (D + h + h / 2 > S) {
        setFormHeight(S);
        setCaptionButtonsTop(Height() - h - h / 2);
        setTopOf(*lblVelsino, topOf(*CmdT[1]));
        alltext1->setHeight(int(Height() - h - h / 2 - T));
    } else {
        alltext1->setHeight(int(D));
        setCaptionButtonsTop(T + alltext1->Height());
        setTopOf(*lblVelsino, topOf(*CmdT[1]));
        setFormHeight(T + alltext1->Height() + h + h / 2);
    }
    CentraForm(*this);
}
