/*
 * Draws the menu screen and sends its buttons to the reader, the cover or one of the index
 * windows. Clicks go through CmdT_Click, which treats them in two ways: Previous, Next and
 * Monography unload the menu before showing the next screen, while the five index windows open
 * modally over the loaded menu and return to it. A close request takes the same path as Exit.
 */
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
#include "support/Artwork.h"
#include "startup/Copertina.h"
#include "support/AppSupport.h"
#include "support/ScreenLoad.h"

Indice::Indice()
{
    setObjectName(QStringLiteral("Indice"));
    setCaption(QStringLiteral("QOR"));
    setDesignSize(11850, 8325, Frame::None);
    setUserResizable(true);
    setBackColor(Qt::black);
    setScaleMode(ScalePixels);
    setPicture(Artwork::picture(QStringLiteral("index")));
    createControls();
    wireEvents();
}

void Indice::createControls()
{
    // The tree that links Monography to the five index buttons: Line1 leads out of it, Line2 is
    // the trunk at x 6120, and the rest branch off to 6540, the buttons' left edge. Each branch
    // lies 240 below its button's top (2640 + 240 = 2880 for Tables), so a button and its line
    // have to be moved together.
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

    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {
                             {0, "Previous", 120, 7860, 1095, 375},
                             {1, "Next", 1260, 7860, 1095, 375},
                             {2, "Exit", 10680, 7860, 1095, 375},
                             {3, "Monography", 1680, 4440, 2835, 555, true, 18},
                             {4, "Tables", 6540, 2640, 2835, 555, true, 18},
                             {5, "Video Clips", 6540, 3540, 2835, 555, true, 18},
                             {6, "Animation 3d", 6540, 4440, 2835, 555, true, 18},
                             {7, "Figures", 6540, 5280, 2835, 555, true, 18},
                             {8, "Bibliography", 6540, 6120, 2835, 555, true, 18},
                         });
}

void Indice::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
}

void Indice::Form_Load() { loadNavigationScreen(*this); }

void Indice::Form_Resize() { keepMinimumSize(*this); }

void Indice::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void Indice::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

// A close request is the Exit button.
void Indice::Form_CloseRequest() { CmdT_Click(2); }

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
        // No break follows: this relies on EndProgram not returning, or control would run on into
        // case 4 and open the tables index.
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
