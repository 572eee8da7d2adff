/*
 * Plays one video clip in a modal window that takes its size from the clip. ApriForm drives the
 * sequence: it opens the clip in the video control, has DimensioniFinestra lay out window and
 * buttons round it, then blocks in ShowModal. While the window is up, the caption buttons turn
 * clicks into commands to the same control, and the last of them unloads the window, which closes
 * the clip.
 */
#include "media/frmVideo.h"

#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "platform/video/VideoControl.h"
#include "reader/foreword.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

namespace {

constexpr double kButtonWidth = 1095;
constexpr double kButtonHeight = 375;

// The clip that carries the foreword's link; compared exactly, letter case included.
const QString kForewordClip = QStringLiteral("F0026.AVI");

// Qt reports widget sizes in pixels while the layout here is reckoned in twips, so button sizes
// are converted before they enter a sum.
double twipsWidth(const QWidget *w) { return Twips::fromPixels(w->width()); }
double twipsHeight(const QWidget *w) { return Twips::fromPixels(w->height()); }

} // namespace

frmVideo::frmVideo()
{
    setObjectName(QStringLiteral("frmVideo"));
    setCaption(QString());
    setDesignSize(6225, 5325, Frame::Thin);
    setBackColor(QColor(235, 216, 199));
    createControls();
    wireEvents();
}

void frmVideo::createControls()
{
    Video = new VideoControl(this, QStringLiteral("Video"));
    Video->setPlace(120, 360, 4860, 3660);

    lbl26 = new Label(this, QStringLiteral("lbl26"));
    lbl26->setPlace(120, 60, 3915, 255);
    lbl26->setCaption(QStringLiteral("Foreword by Orvald: Text"));
    QFont linkFont = Fonts::font(QStringLiteral("MS Sans Serif"), 9.75);
    linkFont.setUnderline(true);
    lbl26->setFont(linkFont);
    lbl26->setMouseIcon(Artwork::pagesPointer());
    // Hidden until ApriForm has compared the clip's name.
    lbl26->setVisible(false);

    // Placed by DimensioniFinestra once the clip's size is known.
    createCaptionButtons(this, QStringLiteral("CmdV"), CmdV,
                         {{1, "<<", 0, 0, kButtonWidth, kButtonHeight},
                          {2, "Stop", 0, 0, kButtonWidth, kButtonHeight},
                          {3, "Play", 0, 0, kButtonWidth, kButtonHeight},
                          {4, ">>", 0, 0, kButtonWidth, kButtonHeight},
                          {5, "Exit", 0, 0, kButtonWidth, kButtonHeight}});
    for (const auto &[index, button] : CmdV)
        button->setForeColor(QColor(64, 64, 64));
}

void frmVideo::wireEvents()
{
    wireButtons(CmdV, [this](int i) { CmdV_Click(i); }, [this](int i) { CmdV_MouseMove(i); });
    on(lbl26, &Label::Click, [this] { lbl26_Click(); });
}

void frmVideo::Form_Load() { CentraForm(*this); }

// Whatever is playing goes with the window, before the object itself is freed.
void frmVideo::Form_Unload() { Video->close(); }

void frmVideo::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void frmVideo::CmdV_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void frmVideo::CmdV_Click(int Index)
{
    switch (Index) {
    case 1:
        Video->setClipCommand(VideoControl::FirstFrame);
        break;
    case 2:
        Video->setClipCommand(VideoControl::Stop);
        break;
    case 3:
        Video->setClipCommand(VideoControl::Play);
        break;
    case 4:
        Video->setClipCommand(VideoControl::LastFrame);
        break;
    case 5:
        Unload();
        break;
    default:
        break;
    }
}

void frmVideo::lbl26_Click() { foreword::instance().Apri(); }

// The file must be set before OpenClip, and the clip must be open before DimensioniFinestra, which
// reads the control's size. The control stays hidden until the first frame has been asked for. The
// link's visibility is set on every call, so a window used again does not keep the state of its
// previous clip.
void frmVideo::ApriForm(const QString &NomeFile)
{
    Video->setClipFile(PathVideo + NomeFile);
    Video->setVisible(false);
    Video->setClipCommand(VideoControl::OpenClip);
    Video->setClipCommand(VideoControl::FirstFrame);
    Video->setVisible(true);
    DimensioniFinestra();
    lbl26->setVisible(NomeFile == kForewordClip);
    ShowModal();
}

void frmVideo::DimensioniFinestra()
{
    const double h1 = twipsHeight(CmdV[1]);
    // With the design values (video at 120, 360, sized 4860 by 3660, buttons 1095 by 375) the
    // height is 360 + 3660 + 375 = 4395 and the width 240 + 4860 + 1095 = 6195. Counting the left
    // margin twice leaves the same 120 twips to the right of the buttons.
    setHeight(Video->Top() + Video->Height() + h1);
    setWidth(2 * Video->Left() + Video->Width() + twipsWidth(CmdV[1]));
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - ScaleHeight()) / 2);
    const double right = Video->Left() + Video->Width();
    for (int i = 1; i <= 4; ++i)
        CmdV[i]->move(Twips::toPixels(right), Twips::toPixels(Video->Top() + (i - 1) * h1));
    // Exit stands apart from the other four, its bottom edge level with the video's: 360 + 3660 -
    // 375 = 3645 in the design.
    CmdV[5]->move(Twips::toPixels(right),
                  Twips::toPixels(Video->Top() + Video->Height() - twipsHeight(CmdV[5])));
    Video->setVisible(true);
    update();
}
