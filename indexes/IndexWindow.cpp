/*
 * Runs the index windows: a hypertext document whose hot spots lead to chapters, figures or, in
 * the tables index, bibliography groups. The IndexDesign given by the subclass decides the texts,
 * the layout, the visible buttons and which lookups are made. Form_Load opens the tables the hot
 * spots need and then loads the index document. A click passes its tag to m_hotSpots, which calls
 * back into followChapter or the subclass's followFigure. A chapter replaces the index in the same
 * view, and Back loads the index again.
 */
#include "indexes/IndexWindow.h"

#include "guide/frmGuida.h"
#include "media/frmImgZoom.h"
#include "platform/database/Recordset.h"
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/DocumentLoading.h"
#include "support/LoadSteps.h"
#include "support/AppSupport.h"

#include <limits>

namespace {

enum Button { Back = 1, Next = 2, Index = 3, Zoom = 4, Exit = 5, Print = 6, Help = 7, PrintFigure = 10 };

// The figures index tries an unknown tag once more with a 1 written after its digits.
std::optional<qint32> tagFollowedByOne(long tag)
{
    // Worked out in 64 bits because long may have only 32, and the product could overflow before
    // the test. Tag 214 gives 2141; 214748364 gives 2147483641, which still fits, but 214748365
    // gives 2147483651 and so no second key.
    const long long key = 10LL * tag + 1;
    if (key > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(key);
}

} // namespace

// hotSpotTargets() reads m_design, so m_design has to be declared before m_hotSpots: members are
// initialised in the order of their declaration. The design is moved from, so the body reads
// m_design and not the parameter. No control exists yet at that point, which is harmless as the
// callbacks only run on a click.
IndexWindow::IndexWindow(IndexDesign design) : m_design(std::move(design)), m_hotSpots(m_connection, hotSpotTargets())
{
    setObjectName(m_design.name);
    setCaption(QString());
    setDesignSize(10455, 7695, Frame::Thin);
    setBackColor(QColor(235, 216, 199));
    createControls();
    wireEvents();
}

IndexWindow::~IndexWindow() = default;

void IndexWindow::createControls()
{
    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setCaption(m_design.title);
    Label1->setPlace(120, 60, 10035, m_design.titleHeight);
    Label1->setAlignment(0);
    Label1->setFontSpec(QStringLiteral("MS Sans Serif"), 18, true);

    alltext1 = new HyperView(this);
    alltext1->setObjectName(QStringLiteral("alltext1"));
    // The QRect merely carries four numbers in twips; they become pixels in the call below.
    const QRect &place = m_design.viewPlace;
    alltext1->setGeometry(Twips::rect(place.x(), place.y(), place.width(), place.height()));

    // Back and Print start visible in the tables index only. In the others Print stays hidden and
    // Back appears once a chapter is opened.
    const bool tables = m_design.tablesIndex;
    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {
                             {Index, "Index", 60, 7200, 1095, 375, false},
                             {Back, "Back", 1080, 7200, 1095, 375, tables},
                             {Next, "Next", 2160, 7200, 1095, 375, false},
                             {Help, "Help", 5160, 7200, 1095, 375, false},
                             {Print, "Print", 7800, 7200, 1095, 375, tables},
                             {Exit, "Exit", 9240, 7200, 1095, 375},
                             {Zoom, "Zoom", 11040, 7620, 975, 375, false},
                             {PrintFigure, "Print", 10080, 7620, 975, 375, false},
                         });
}

void IndexWindow::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
    on(alltext1, &HyperView::Click, [this] { alltext1_Click(); });
    on(alltext1, &HyperView::MouseMove, [this] { alltext1_MouseMove(); });
}

HotSpotTargets IndexWindow::hotSpotTargets()
{
    // The callbacks capture this and call followFigure through the object, so the subclass's
    // override runs although the targets are built during the base constructor.
    HotSpotTargets targets = windowTargets({
        .foreword = false,
        .groups = m_design.tablesIndex,
        .chapter = [this](const QString &name) { followChapter(name); },
        .figure = [this](const QString &path) { followFigure(path); },
    });
    // Without a second lookup, secondKey and notFound keep whatever windowTargets put there.
    if (m_design.secondLookup) {
        targets.secondKey = tagFollowedByOne;
        targets.notFound = [] { MsgBox(QStringLiteral("Error reading CD-Rom."), 0); };
    }
    return targets;
}

void IndexWindow::Form_Load()
{
    HV_TABLESTATUS(*alltext1, 1);
    std::vector<LoadStep> steps = {
        [this] {
            Screen::setMousePointer(Screen::vbHourglass);
            CentraForm(*this);
        },
        [this] { m_connection.open(); },
        [this] { m_connection.rsHotSpot = m_connection.openTable(ContentSchema::HotSpot, ContentSchema::Tag); },
    };
    // The groups table is opened only where the targets include groups. It goes in before the
    // document step, so every table is ready by the time a hot spot can be clicked.
    if (m_design.tablesIndex)
        steps.push_back([this] {
            m_connection.rsGruppiBiblio = m_connection.openTable(ContentSchema::GruppiBiblio, ContentSchema::Tag);
        });
    steps.push_back([this] { loadIndexDocument(); });
    steps.push_back([] { Screen::setMousePointer(Screen::vbDefault); });
    GestisciErroreCD(steps);
}

void IndexWindow::Form_Unload()
{
    // The tables index closes its groups before its hot spots.
    m_connection.rsGruppiBiblio.reset();
    m_connection.close();
}

void IndexWindow::Form_MouseMove() { m_hover.SpegniPulsanti(); }

// The view reports pointer moves through its own signal, so the highlight has to be cleared here
// as well as in the form's handler.
void IndexWindow::alltext1_MouseMove() { m_hover.SpegniPulsanti(); }

void IndexWindow::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void IndexWindow::alltext1_Click() { m_hotSpots.follow(alltext1->htag(), *alltext1); }

void IndexWindow::CmdT_Click(int Index)
{
    switch (Index) {
    case Exit:
        Unload();
        break;
    // Goes straight to the index however many chapters were followed, since no history is kept.
    // Back then hides itself until followChapter shows it again; in the tables index, where it is
    // visible from the start, the first click simply reloads the index and hides it.
    case Back:
        loadIndexDocument();
        CmdT[Back]->setVisible(false);
        break;
    case Print:
        PrintHypertext(*this, *alltext1, CommonDialog1);
        break;
    case Help:
        frmGuida::instance().ShowModal();
        break;
    default:
        // Next, Index, Zoom and the figure's Print are never shown in an index.
        break;
    }
}

// Hides the two figure buttons through a hook that runs before the file check, then leaves the
// loading to the free function of the same name. The leading :: is needed because this member
// hides that function.
void IndexWindow::CaricaDocumento(const QString &path)
{
    DocumentLoadSteps steps;
    steps.beforeFileCheck = [this] {
        CmdT[Zoom]->setVisible(false);
        CmdT[PrintFigure]->setVisible(false);
    };
    ::CaricaDocumento(*alltext1, path, kRtfDataType, steps);
}

void IndexWindow::loadIndexDocument()
{
    // Hidden during the load so that the change of document is not seen in the view.
    alltext1->hide();
    CaricaDocumento(PathTesti + m_design.document);
    alltext1->show();
}

void IndexWindow::followChapter(const QString &name)
{
    CmdT[Back]->setVisible(true);
    CaricaDocumento(PathTesti + QLatin1Char('\\') + name);
}

void IndexWindow::zoom(const QString &path)
{
    // ApriForm returns when the zoom window is closed, so the default pointer is set only then.
    Screen::setMousePointer(Screen::vbHourglass);
    frmImgZoom::instance().ApriForm(path);
    Screen::setMousePointer(Screen::vbDefault);
}

// Puts back the hot-spot pointer that m_hotSpots had saved; the tables index calls this before it
// zooms.
void IndexWindow::restoreHotPointer() { alltext1->setMouseHPointer(m_hotSpots.savedHotPointer()); }

void FigureIndexWindow::ZoomImmagine() { zoom(ImmagineCorrente); }

void FigureIndexWindow::followFigure(const QString &path)
{
    // Has to be stored first: ZoomImmagine takes no argument and opens whatever path is held here.
    // The path stays after the zoom window closes, so a later call shows the same figure.
    ImmagineCorrente = path;
    ZoomImmagine();
}
