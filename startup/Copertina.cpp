/*
 * Puts the cover picture on the screen and turns areas of it into links. The table in hotLabels()
 * drives them: createControls makes a label from each row, wireEvents ties its click to the same
 * row, and HotLabel_Click opens what the row's target says. Pop-ups, child readers and clips open
 * while the cover stays loaded, but Previous, Next and the title unload it before showing another
 * screen. To move a link or change its document, editing the table is enough.
 */
#include "startup/Copertina.h"

#include "media/frmVideo.h"
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "reader/Viewer.h"
#include "reader/frmJump.h"
#include "support/Artwork.h"
#include "startup/Indice.h"
#include "startup/Main.h"
#include "support/AppSupport.h"
#include "support/ShellSupport.h"

// Places are in design units, like the 12000 by 9000 window: the title, number 2, starts at 360
// and ends at 360 + 11475 = 11835. The number must be unique, since it names the control and is
// its key in HotLabels; the rows need not be in its order. The name stays empty for MainReader and
// Sponsor, whose cases do not read it.
const std::vector<Copertina::HotLabel> &Copertina::hotLabels()
{
    static const std::vector<HotLabel> labels = {
        {2, 360, 1740, 11475, 495, Target::MainReader, ""},
        {3, 960, 3120, 2055, 255, Target::Jump, "L1130.RTF"},
        {4, 4800, 3120, 2475, 255, Target::Jump, "L1117.RTF"},
        {6, 9060, 3120, 2055, 255, Target::ChildReader, "L9999.RTF"},
        {22, 5160, 4860, 1815, 255, Target::Jump, "L1134.RTF"},
        {7, 1140, 5460, 1695, 255, Target::Jump, "L1126.RTF"},
        {8, 1140, 5820, 1695, 255, Target::Jump, "L1116.RTF"},
        {9, 720, 6120, 2535, 255, Target::Jump, "L1121.RTF"},
        {10, 1020, 6480, 1935, 255, Target::Jump, "L1119.RTF"},
        {12, 4920, 5460, 2295, 255, Target::Jump, "L1122.RTF"},
        {13, 5220, 5760, 1695, 255, Target::Jump, "L1130.RTF"},
        {14, 4920, 6120, 2235, 255, Target::Jump, "L1114.RTF"},
        {15, 5340, 6420, 1395, 255, Target::Jump, "L1120.RTF"},
        {16, 5160, 6780, 1815, 255, Target::Jump, "L1131.RTF"},
        {17, 9060, 5460, 2055, 255, Target::Jump, "L1124.RTF"},
        {11, 9000, 5760, 2175, 315, Target::Jump, "L1123.RTF"},
        {18, 9120, 6120, 1875, 255, Target::Jump, "L1125.RTF"},
        {19, 9420, 6420, 1335, 255, Target::Jump, "L1115.RTF"},
        {20, 9060, 6780, 2055, 255, Target::Jump, "L1132.RTF"},
        {5, 4080, 7860, 1275, 315, Target::Video, "F0026.AVI"},
        {1, 5760, 7860, 2235, 315, Target::ChildReader, "L1113.RTF"},
        {21, 10680, 540, 1155, 615, Target::ChildReader, "L1133.RTF"},
        {23, 330, 7410, 1515, 765, Target::Sponsor, ""},
    };
    return labels;
}

Copertina::Copertina()
{
    setObjectName(QStringLiteral("Copertina"));
    setCaption(QStringLiteral("QOR"));
    setDesignSize(12000, 9000, Frame::None);
    setBackColor(Qt::black);
    setScaleMode(ScalePixels);
    setPicture(Artwork::picture(QStringLiteral("cover")));
    // The order matters: wireEvents looks up the labels and buttons that createControls has made.
    createControls();
    wireEvents();
}

void Copertina::createControls()
{
    Image1 = new ImageBox(this, QStringLiteral("Image1"));
    Image1->setPlace(10680, 540, 1155, 615);
    Image1->setStretch(true);
    Image1->setPicture(Artwork::picture(QStringLiteral("cover_logo")));
    // Created after Image1, so Label21 lies above the logo and takes its clicks.
    for (const HotLabel &hot : hotLabels()) {
        auto *label = new Label(this, QStringLiteral("Label%1").arg(hot.number));
        label->setPlace(hot.left, hot.top, hot.width, hot.height);
        label->setMouseIcon(hot.target == Target::MainReader ? Artwork::folderPointer() : Artwork::pagesPointer());
        HotLabels.add(hot.number, label);
    }
    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {{0, "Previous", 120, 8520, 1095, 375},
                          {1, "Next", 1200, 8520, 1095, 375},
                          {2, "Exit", 10680, 8520, 1095, 375}});
}

void Copertina::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
    // The click handlers keep a reference to the row, which stays valid because hotLabels()
    // returns a static vector that is not changed once built. Looping over a local copy of the
    // table would leave them dangling.
    for (const HotLabel &hot : hotLabels())
        on(HotLabels[hot.number], &Label::Click, [this, &hot] { HotLabel_Click(hot); });
}

void Copertina::Form_Load() { CentraForm(*this); }

void Copertina::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void Copertina::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

// A close request is the Exit button.
void Copertina::Form_CloseRequest() { CmdT_Click(2); }

void Copertina::CmdT_Click(int Index)
{
    switch (Index) {
    case 0:
        // ShowModal returns when the next screen has closed, so unloading first keeps the cover
        // from staying open underneath it.
        Unload();
        Main::instance().ShowModal();
        break;
    case 1:
        Unload();
        Indice::instance().ShowModal();
        break;
    case 2:
        EndProgram();
    }
}

void Copertina::HotLabel_Click(const HotLabel &hot)
{
    switch (hot.target) {
    case Target::MainReader:
        Unload();
        // Cleared before the reader is shown, so that it comes up as the main reader and not as a
        // child window.
        ChildMode = false;
        Viewer::instance().ShowModal();
        break;
    case Target::Jump:
        frmJump::instance().Apri(QString::fromLatin1(hot.name));
        break;
    case Target::ChildReader:
        Viewer::instance().Apri(QString::fromLatin1(hot.name));
        break;
    case Target::Sponsor:
        ApriDocumento(sponsorAddress());
        break;
    case Target::Video:
        frmVideo::instance().ApriForm(QString::fromLatin1(hot.name));
        break;
    }
}
