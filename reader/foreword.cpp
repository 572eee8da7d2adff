#include "reader/foreword.h"

#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

#include <QPushButton>

namespace {

const QString kForeword = QStringLiteral("L1118.RTF");

const PopupDesign kDesign = {
    "foreword", 10830, 8520, QColor(0xE0, 0xE0, 0xE0), 120, 2220, 10575, 4755, Qt::white,
    8580,       8040,  9660, 8040, true,
};

ImageBox *whitePictureBox(QWidget *parent, const QString &name, const QString &picture)
{
    auto *box = new ImageBox(parent, name);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    box->setAutoFillBackground(true);
    box->setPicture(Artwork::picture(picture));
    return box;
}

} // namespace

foreword::foreword() : PopupDocument(kDesign)
{
    createControls();
    wireEvents();
}

void foreword::createControls()
{
    Picture1 = whitePictureBox(this, QStringLiteral("Picture1"), QStringLiteral("letterhead"));
    Picture1->setPlace(120, 0, 10575, 2235);

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setPlace(120, 6960, 7215, 915);
    makeOpaque(*Label1, Qt::white);

    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(4560, 7920, 1215, 495));

    // Over the right end of Label1: the two make one strip.
    Picture2 = whitePictureBox(this, QStringLiteral("Picture2"), QStringLiteral("signature"));
    Picture2->setPlace(7020, 6960, 3675, 915);

    // The text lies over the button where they meet; the button over the signature strip.
    alltext1->raise();
}

void foreword::wireEvents() { on(Command1, &QPushButton::clicked, [this] { Command1_Click(); }); }

void foreword::Apri()
{
    loadDocument(kForeword);
    ShowModal();
}

void foreword::setSignatureTop(double top)
{
    setTopOf(*Picture2, top);
    setTopOf(*Label1, top);
}

// Fit B: letterhead, text, signature strip, buttons. The test measures the view's height as
// the run finds it, so the nested runs that the height changes start decide the layout.
void foreword::fitWindow()
{
    const double S = Screen::Height();
    const double V = alltext1->Height();
    const double D = alltext1->DocHeight();
    const double h = heightOf(*CmdT[0]);
    const double T = alltext1->Top();
    const double P1 = heightOf(*Picture1);
    const double P2 = heightOf(*Picture2);
    if (V + T + h + h + P2 / 2 > S) {
        setFormHeight(S);
        setCaptionButtonsTop(Height() - h - h / 2);
        setSignatureTop(Height() - h - h / 2 - P2);
        alltext1->setHeight(int(Height() - h - h / 2 - P1 - P2));
    } else {
        alltext1->setHeight(int(D));
        setSignatureTop(T + alltext1->Height());
        setCaptionButtonsTop(T + alltext1->Height() + P2);
        setFormHeight(T + alltext1->Height() + P2 + h + h / 2);
    }
    CentraForm(*this);
}
