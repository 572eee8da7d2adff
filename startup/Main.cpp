/*
 * Runs the title screen: hot labels over its picture, plus Next and Exit. The large Label1 and
 * Next both lead to the cover through goToCover, which unloads this screen; the other labels open
 * a document, a clip, a window or an address and leave it loaded. Loading and resizing are handed
 * to helpers shared with the index screen, and a close request is treated as Exit.
 */
#include "startup/Main.h"

#include "media/frmVideo.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "reader/Velsino.h"
#include "reader/Viewer.h"
#include "reader/frmJump.h"
#include "support/Artwork.h"
#include "startup/Copertina.h"
#include "support/AppSupport.h"
#include "support/ScreenLoad.h"
#include "support/ShellSupport.h"

Main::Main()
{
    setObjectName(QStringLiteral("Main"));
    setCaption(QStringLiteral("QOR"));
    setDesignSize(11835, 9060, Frame::None);
    setUserResizable(true);
    setBackColor(Qt::black);
    setScaleMode(ScalePixels);
    setPicture(Artwork::picture(QStringLiteral("main")));
    createControls();
    wireEvents();
}

void Main::createControls()
{
    // Holds the addresses of the label members, so that the loop can create the controls and fill
    // the pointers in one pass. Label8 gets its caption after the loop because its pointer is not
    // set before.
    const struct
    {
        Label **label;
        const char *name;
        double left, top, width, height;
        bool folder;
    } hot[] = {
        {&Label2, "Label2", 4080, 1080, 2235, 315, false}, {&Label3, "Label3", 6600, 1080, 1935, 315, false},
        {&Label4, "Label4", 8760, 1080, 2295, 315, false}, {&Label1, "Label1", 5040, 4680, 6375, 2535, true},
        {&Label8, "Label8", 7710, 7350, 3765, 345, false}, {&Label7, "Label7", 600, 7830, 1755, 765, false},
        {&Label5, "Label5", 5220, 8340, 1095, 255, false}, {&Label6, "Label6", 6780, 8340, 2055, 255, false},
    };
    for (const auto &h : hot) {
        *h.label = new Label(this, QString::fromLatin1(h.name));
        (*h.label)->setPlace(h.left, h.top, h.width, h.height);
        (*h.label)->setMouseIcon(h.folder ? Artwork::folderPointer() : Artwork::pagesPointer());
    }
    Label8->setCaption(QStringLiteral("Dedicated to Emrano Velsino"));
    Label8->setAlignment(1);
    Label8->setFontSpec(QStringLiteral("MS Sans Serif"), 13.5, false, true);

    // Previous is created hidden, and CmdT_Click has no case of its own for index 0.
    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {{0, "Previous", -60, 8640, 1095, 375, false},
                          {1, "Next", 900, 8640, 1095, 375},
                          {2, "Exit", 10200, 8640, 1095, 375}});
}

void Main::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
    on(Label1, &Label::Click, [this] { Label1_Click(); });
    // These handlers capture nothing, as they work through the shared default instances. The file
    // names also stand in Copertina::hotLabels(), so a document that is renamed has to be changed
    // in both places.
    on(Label2, &Label::Click, [] { frmJump::instance().Apri(QStringLiteral("L1130.RTF")); });
    on(Label3, &Label::Click, [] { frmJump::instance().Apri(QStringLiteral("L1117.RTF")); });
    on(Label4, &Label::Click, [] { Viewer::instance().Apri(QStringLiteral("L9999.RTF")); });
    on(Label5, &Label::Click, [] { frmVideo::instance().ApriForm(QStringLiteral("F0026.AVI")); });
    on(Label6, &Label::Click, [] { Viewer::instance().Apri(QStringLiteral("L1113.RTF")); });
    on(Label7, &Label::Click, [this] { Label7_Click(); });
    on(Label8, &Label::Click, [] { Velsino::instance().Apri(); });
}

void Main::Form_Load() { loadNavigationScreen(*this); }

void Main::Form_Resize() { keepMinimumSize(*this); }

void Main::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void Main::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

// A close request is the Exit button.
void Main::Form_CloseRequest() { CmdT_Click(2); }

void Main::CmdT_Click(int Index)
{
    switch (Index) {
    case 1:
        goToCover();
        break;
    case 2:
        EndProgram();
    default:
        break;
    }
}

void Main::Label1_Click() { goToCover(); }

void Main::Label7_Click() { ApriDocumento(sponsorAddress()); }

void Main::goToCover()
{
    // Unloaded first, because ShowModal does not return until the cover is closed, and this screen
    // would stay up behind it until then.
    Unload();
    Copertina::instance().ShowModal();
}
