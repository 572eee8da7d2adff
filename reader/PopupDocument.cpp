/*
 * Gives pop-up document windows their shared view, buttons and loading, and leaves the fit to each
 * derived class through fitWindow. The constructor builds the controls from a PopupDesign with the
 * view disabled; loadDocument later fills the view, sets its wrap width and enables it. A resize
 * leads to fitWindow either through Form_Resize or, when the height is changed by setFormHeight,
 * from there. m_settingHeight keeps both from running it for the same change.
 */
#include "reader/PopupDocument.h"

#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/base/Twips.h"
#include "support/DocumentLoading.h"
#include "support/AppSupport.h"

#include <QScopedValueRollback>

namespace {

constexpr double kButtonWidth = 1095;
constexpr double kButtonHeight = 375;
// The share of the view's width at which text wraps: a width of 10000 wraps at 9500.
constexpr double kWrapShare = 0.95;
constexpr int kTabKey = 9;
constexpr long kFindNextHotSpot = 5;
constexpr int kNoticeStyle = 64;

} // namespace

PopupDocument::PopupDocument(const PopupDesign &design)
{
    setObjectName(QString::fromLatin1(design.name));
    setCaption(QString());
    setDesignSize(design.width, design.height, Frame::Thin);
    // A tool window: no title bar, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setBackColor(design.backColor);
    setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    createControls(design);
    wireEvents();
}

void PopupDocument::createControls(const PopupDesign &design)
{
    alltext1 = new HyperView(this);
    alltext1->setObjectName(QStringLiteral("alltext1"));
    alltext1->setGeometry(Twips::rect(design.viewLeft, design.viewTop, design.viewWidth, design.viewHeight));
    alltext1->setBackColor(design.pageColor);
    // The fits make the view as tall as its document: a frame would push the last line out.
    alltext1->setFrameShape(QFrame::NoFrame);
    // Only a load that finds its document enables the view.
    alltext1->setEnabled(false);

    // Print is created even when the design hides it, because setCaptionButtonsTop moves both
    // elements without asking which are visible.
    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {{0, "Exit", design.exitLeft, design.exitTop, kButtonWidth, kButtonHeight},
                          {1, "Print", design.printLeft, design.printTop, kButtonWidth, kButtonHeight,
                           design.printVisible}});
}

void PopupDocument::wireEvents()
{
    on(alltext1, &HyperView::Click, [this] { alltext1_Click(); });
    on(alltext1, &HyperView::KeyPress, [this](int KeyAscii) { alltext1_KeyPress(KeyAscii); });
    on(alltext1, &HyperView::MouseMove, [this] { alltext1_MouseMove(); });
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
}

QString PopupDocument::linkNotice()
{
    return isEnglish() ? QStringLiteral("To consult links return to the monography.")
                       : QStringLiteral("Per consultare i riferimenti ipertestuali tornare alla monografia.");
}

void PopupDocument::Form_Load()
{
    HV_TABLESTATUS(*alltext1, 1);
    alltext1->setPopupOption(true);
}

void PopupDocument::Form_Resize()
{
    // The fit's own height changes run the fit from setFormHeight, in their place.
    if (!m_settingHeight)
        fitWindow();
}

void PopupDocument::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void PopupDocument::alltext1_Click()
{
    // A tag of 0 means the click hit no hot spot, so no notice is shown.
    if (alltext1->htag() != 0)
        MsgBox(linkNotice(), kNoticeStyle);
}

void PopupDocument::alltext1_KeyPress(int KeyAscii)
{
    // Tab is the only key handled here; it goes to the hot-spot search of the view.
    if (KeyAscii == kTabKey)
        FIND_HTAG(*alltext1, kFindNextHotSpot, 1);
}

void PopupDocument::alltext1_MouseMove() { m_hover.SpegniPulsanti(); }

void PopupDocument::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void PopupDocument::CmdT_Click(int Index)
{
    switch (Index) {
    case 0:
        Unload();
        break;
    case 1:
        PrintHypertext(*this, *alltext1, CommonDialog1);
        break;
    default:
        break;
    }
}

void PopupDocument::Command1_Click() { MsgBox(QString::number(alltext1->DocHeight()), 0); }

// Blanks around the name are dropped before the path is built, so " L9000.RTF " loads
// PathTesti\L9000.RTF. The wrap width is set in a step of the load, from the width the view has at
// that moment.
void PopupDocument::loadDocument(const QString &name)
{
    DocumentLoadSteps steps;
    steps.afterFileLoad = [this] { alltext1->setWrapWidth(kWrapShare * alltext1->Width()); };
    steps.enableView = true;
    CaricaDocumento(*alltext1, PathTesti + QLatin1Char('\\') + trimBlanks(name), kRtfDataType, steps);
}

// While setHeight runs, the flag makes Form_Resize skip its fit; the fit then runs once from here.
// When fitWindow itself calls this method, the calls nest until a request leaves the height as it
// is: from 6000, a request for 4500 runs the fit again, and that run's request for 4500 changes
// nothing and returns. A fit must therefore settle on a height, or the nesting would not end.
void PopupDocument::setFormHeight(double height)
{
    const double before = Height();
    {
        // The inner block ends before fitWindow is called, so the flag is back to its former value
        // by then, also when setHeight throws.
        QScopedValueRollback<bool> own(m_settingHeight, true);
        setHeight(height);
    }
    // Compares the heights read back from the window, not the one asked for, so a request that has
    // no effect starts no new fit.
    if (Height() != before)
        fitWindow();
}

double PopupDocument::topOf(const QWidget &control) { return Twips::fromPixels(control.y()); }

double PopupDocument::heightOf(const QWidget &control) { return Twips::fromPixels(control.height()); }

// The control moves in whole pixels, so a top read back through topOf can differ slightly from the
// one set. The x stays in pixels and is not converted, so repeated moves cannot shift it sideways.
void PopupDocument::setTopOf(QWidget &control, double top) { control.move(control.x(), Twips::toPixels(top)); }

void PopupDocument::setCaptionButtonsTop(double top)
{
    setTopOf(*CmdT[0], top);
    setTopOf(*CmdT[1], top);
}

void PopupDocument::makeOpaque(Label &label, const QColor &color)
{
    label.setBackStyle(1);
    label.setBackColor(color);
    // A label starts transparent, which also turns off its background painting; undo both.
    label.setAttribute(Qt::WA_NoSystemBackground, false);
}
