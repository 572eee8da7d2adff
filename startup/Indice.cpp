#include "startup/Indice.h"

#include "indexes/IndexAnim.h"
#include "indexes/IndexBbl.h"
#include "indexes/IndexImages.h"
#include "indexes/IndexTables.h"
#include "indexes/IndexVideo.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/LineControl.h"
#include "platform/toolkit/Program.h"
#include "reader/Viewer.h"
#include "startup/Artwork.h"
#include "startup/Copertina.h"
#include "startup/support/AppSupport.h"
#include "startup/support/ScreenLoad.h"

Indice::Indice()
{
    setObjectName(QStringLiteral("Indice"));
    setCaption(QStringLiteral("QOR"));
    setDesignSize(11850, 8325, Frame::None);
    setBackColor(Qt::black);
    setScaleMode(ScalePixels);
    setPicture(Artwork::picture(QStringLiteral("index")));
    createControls();
    wireEvents();
}

void Indice::createControls()
{
    const struct
    {
        const char *name;
        double x1, y1, x2, y2;
    } lines[] = {
        {"Line1", 4500, 4680, 6120, 4680}, {"Line2", 6120, 2880, 6120, 6360}, {"Line7", 6120, 2880, 6540, 2880},
        {"Line3", 6120, 3780, 6540, 3780}, {"Line4", 6120, 4680, 6540, 4680}, {"Line5", 6120, 5520, 6540, 5520},
        {"Line6", 6120, 6360, 6540, 6360},
    };
    for (const auto &l : lines)
        new LineControl(this, QString::fromLatin1(l.name), l.x1, l.y1, l.x2, l.y2);

    const struct
    {
        const char *caption;
        double left, top, width, height, points;
    } entries[] = {
        {"Previous", 120, 7860, 1095, 375, 12},      {"Next", 1260, 7860, 1095, 375, 12},
        {"Exit", 10680, 7860, 1095, 375, 12},        {"Monography", 1680, 4440, 2835, 555, 18},
        {"Tables", 6540, 2640, 2835, 555, 18},       {"Video Clips", 6540, 3540, 2835, 555, 18},
        {"Animation 3d", 6540, 4440, 2835, 555, 18}, {"Figures", 6540, 5280, 2835, 555, 18},
        {"Bibliography", 6540, 6120, 2835, 555, 18},
    };
    int index = 0;
    for (const auto &e : entries) {
        auto *label = new Label(this, QStringLiteral("CmdT_%1").arg(index));
        label->setCaption(QString::fromLatin1(e.caption));
        label->setPlace(e.left, e.top, e.width, e.height);
        label->setAlignment(2);
        label->setFontSpec(QStringLiteral("MS Sans Serif"), e.points, true);
        CmdT.add(index++, label);
    }
}

void Indice::wireEvents()
{
    for (const auto &[index, button] : CmdT) {
        const int i = index;
        on(button, &Label::Click, [this, i] { CmdT_Click(i); });
        on(button, &Label::MouseMove, [this, i] { CmdT_MouseMove(i); });
    }
}

void Indice::Form_Load() { loadNavigationScreen(*this); }

void Indice::Form_Resize() { keepMinimumSize(*this); }

void Indice::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void Indice::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void Indice::CmdT_Click(int Index)
{
    switch (Index) {
    case 0:
        Unload();
        Copertina::instance().ShowModal();
        break;
    case 1:
    case 3:
        Unload();
        ChildMode = false;
        Viewer::instance().ShowModal();
        break;
    case 2:
        EndProgram();
    case 4:
        IndexTables::instance().ShowModal();
        break;
    case 5:
        IndexVideo::instance().ShowModal();
        break;
    case 6:
        IndexAnim::instance().ShowModal();
        break;
    case 7:
        IndexImages::instance().ShowModal();
        break;
    case 8:
        IndexBbl::instance().ShowModal();
        break;
    default:
        break;
    }
}
