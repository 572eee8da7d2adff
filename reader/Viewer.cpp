/*
 * Shows documents in a hypertext view, with a figure beside it when a link asks for one, and moves
 * between them. Form_Load opens the connection and its tables and loads the contents page; goBack,
 * goNext and followChapter then choose further documents, record them in History and load them.
 * Two positions run side by side: HistoryPos, which Back steps through, and the current row of
 * Testi, from which Next goes on. Both decide which buttons show. Clicks in the view go to
 * m_hotSpots, which calls back followChapter or showFigure.
 */
#include "reader/Viewer.h"

#include "guide/frmGuida.h"
#include "media/FigurePrinting.h"
#include "media/frmImgZoom.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"
#include "platform/picture/FigureView.h"
#include "platform/picture/PictureControl.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/DocumentLoading.h"
#include "support/LoadSteps.h"
#include "support/Artwork.h"
#include "startup/Indice.h"
#include "support/AppSupport.h"

namespace {

// The contents page's entry in History; Form_Load itself loads the page through kContentsFile. The
// two names differ only in case.
const QString kContentsSlot = QStringLiteral("Contents.rtf");
const QString kContentsFile = QStringLiteral("CONTENTS.RTF");
const QString kFileNameField = QStringLiteral("FileName");
const QString kIdField = QStringLiteral("IdTesto");

// The values are the indices in CmdT. Where a parameter is called Index, or a function PrintFigure
// exists, the enumerator needs its Button:: prefix and the function its :: prefix.
enum Button { Back = 1, Next = 2, Index = 3, Zoom = 4, Exit = 5, Print = 6, Help = 7, PrintFigure = 10 };

} // namespace

// m_hotSpots keeps a reference to m_connection, which is still closed here; Form_Load opens it
// before a click can find anything.
Viewer::Viewer() : m_hotSpots(m_connection, hotSpotTargets())
{
    setObjectName(QStringLiteral("Viewer"));
    setDesignSize(11850, 8325, Frame::None);
    setBackColor(Qt::black);
    setScaleMode(ScalePixels);
    setPicture(Artwork::picture(QStringLiteral("viewer")));
    createControls();
    wireEvents();
}

Viewer::~Viewer() = default;

void Viewer::createControls()
{
    alltext1 = new HyperView(this);
    alltext1->setObjectName(QStringLiteral("alltext1"));
    alltext1->setGeometry(Twips::rect(0, 0, 11835, 7575));

    Img = new FigureView(this, QStringLiteral("Img"));
    Img->setPlace(9930, 0, 1935, 1455);

    // Used only by the figure's Print, which loads the pane's picture into it.
    ImgPic = new PictureControl(this, QStringLiteral("ImgPic"));
    ImgPic->setPlace(9330, 7740, 555, 375);
    ImgPic->setVisible(false);

    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {
                             {Index, "Index", 0, 7680, 1095, 375},
                             {Back, "Back", 1080, 7680, 1095, 375},
                             {Next, "Next", 2160, 7680, 1095, 375},
                             {Help, "Help", 5160, 7680, 1095, 375, false},
                             {Print, "Print", 7800, 7680, 1095, 375},
                             {Exit, "Exit", 10620, 7680, 1095, 375},
                             {Button::PrintFigure, "Print", 9960, 1440, 975, 375},
                             {Zoom, "Zoom", 10920, 1440, 975, 375},
                         });
}

void Viewer::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
    on(alltext1, &HyperView::Click, [this] { alltext1_Click(); });
    on(alltext1, &HyperView::MouseMove, [this] { alltext1_MouseMove(); });
    on(Img, &FigureView::MouseMove, [this] { Img_MouseMove(); });
}

// The two steps capture this window, so they may run only while it exists; m_hotSpots, which holds
// them, is its own member.
HotSpotTargets Viewer::hotSpotTargets()
{
    return windowTargets({
        .foreword = true,
        .groups = true,
        .chapter = [this](const QString &name) { followChapter(name); },
        .figure = [this](const QString &path) { showFigure(path); },
    });
}

void Viewer::Form_Load()
{
    HV_TABLESTATUS(*alltext1, 1);
    HistoryPos = 1;
    GoingBack = 0;
    History[1] = kContentsSlot;
    // The order of the steps matters: the tables need the open connection, MoveFirst needs Testi,
    // and CheckPulsanti needs both a current row and the HistoryPos set above. With HistoryPos at
    // 1 it leaves Back hidden.
    GestisciErroreCD({
        [this] {
            Screen::setMousePointer(Screen::vbHourglass);
            CentraForm(*this);
        },
        [this] { m_connection.open(); },
        [this] { m_connection.rsTesti = m_connection.openTable(ContentSchema::Testi, ContentSchema::PrimaryKey); },
        [this] { m_connection.rsHotSpot = m_connection.openTable(ContentSchema::HotSpot, ContentSchema::Tag); },
        [this] {
            m_connection.rsGruppiBiblio = m_connection.openTable(ContentSchema::GruppiBiblio, ContentSchema::Tag);
        },
        [this] { m_connection.rsTest = m_connection.openTable(ContentSchema::Test, ContentSchema::Documento); },
        [this] { rsTesti().MoveFirst(); },
        [this] {
            // The view is hidden during the first load and shown again once the document is in it.
            alltext1->hide();
            CaricaDocumento(PathTesti + kContentsFile);
            alltext1->show();
        },
        [this] { CheckPulsanti(); },
        [] { Screen::setMousePointer(Screen::vbDefault); },
    });
}

void Viewer::Form_Unload() { m_connection.close(); }

void Viewer::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void Viewer::alltext1_MouseMove() { m_hover.SpegniPulsanti(); }

void Viewer::Img_MouseMove() { m_hover.SpegniPulsanti(); }

void Viewer::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void Viewer::alltext1_Click() { m_hotSpots.follow(alltext1->htag(), *alltext1); }

// A close request is the Exit button, as the reader's mode gives it.
void Viewer::Form_CloseRequest() { CmdT_Click(Exit); }

void Viewer::CmdT_Click(int Index)
{
    switch (Index) {
    case Back:
        goBack();
        break;
    case Next:
        goNext();
        break;
    case Button::Index:
        Unload();
        Indice::instance().ShowModal();
        break;
    case Zoom:
        ZoomImmagine();
        break;
    case Exit:
        // The window closes in either mode; the program ends only when the viewer was not opened
        // through Apri, which sets ChildMode.
        Unload();
        if (!ChildMode)
            EndProgram();
        break;
    case Print:
        PrintHypertext(*this, *alltext1, CommonDialog1);
        break;
    case Help:
        frmGuida::instance().ShowModal();
        break;
    case Button::PrintFigure:
        ::PrintFigure(*ImgPic, CommonDialog1, Img->FileName(), *alltext1);
        break;
    default:
        break;
    }
}

// Opens one document for another window: the buttons for moving through the texts are hidden, and
// Exit closes just this window.
void Viewer::Apri(const QString &Jump)
{
    for (int index : {Back, Next, Index, Help})
        setButtonVisible(index, false);
    ChildMode = true;
    CaricaDocumento(PathTesti + QLatin1Char('\\') + trimBlanks(Jump));
    ShowModal();
}

void Viewer::ZoomImmagine()
{
    Screen::setMousePointer(Screen::vbHourglass);
    frmImgZoom::instance().ApriForm(Img->FileName());
    Screen::setMousePointer(Screen::vbDefault);
}

Recordset &Viewer::rsTesti() const { return openedRecordset(m_connection.rsTesti); }

// Looks at the recordset directly instead of through rsTesti(), so a table that is not open gives
// an empty text rather than error 91. So does a position before the first or after the last row.
QString Viewer::readingPosition() const
{
    const Recordset *rs = m_connection.rsTesti.get();
    if (!rs || rs->Bof() || rs->Eof())
        return {};
    return rs->Fields(kFileNameField).toString();
}

void Viewer::setButtonVisible(int index, bool visible) { CmdT[index]->setVisible(visible); }

void Viewer::setReadingButtons(bool back, bool next, bool index)
{
    setButtonVisible(Back, back);
    setButtonVisible(Next, next);
    setButtonVisible(Index, index);
}

void Viewer::CaricaDocumento(const QString &path)
{
    DocumentLoadSteps steps;
    // Each load first takes away the figure of the previous document: the view gets the full width
    // back, and the figure's file name and its two buttons go.
    steps.beforeFileCheck = [this] {
        // The form's scale is in pixels and the view's width is set in twips: at 15 twips a pixel,
        // 790 pixels give 11850.
        alltext1->setWidth(int(Twips::fromPixels(int(ScaleWidth()))));
        Img->setFileName(QString());
        setButtonVisible(Zoom, false);
        setButtonVisible(Button::PrintFigure, false);
    };
    ::CaricaDocumento(*alltext1, path, kRtfDataType, steps);
}

// Leaves HistoryPos and GoingBack alone; callers set them as they need.
void Viewer::resetHistory()
{
    History.fill(QString());
    History[1] = kContentsSlot;
}

// Must run before HistoryPos is raised, or the next write would go past the last slot. From the
// last slot the position returns to 1, and the caller's increment puts the new document in slot 2,
// after the contents page.
void Viewer::restartHistoryWhenFull()
{
    if (HistoryPos != kHistorySlots)
        return;
    resetHistory();
    HistoryPos = 1;
    GoingBack = 0;
}

// Finds the buttons to show by stepping one row back and then forward again. From row 3 it goes to
// 2 and returns to 3; from row 1 it reaches Bof, hides Back and returns to 1. HistoryPos 1 counts
// as the start too: Back is hidden and the table goes to its first row, whatever row it was on.
void Viewer::CheckPulsanti()
{
    Recordset &rs = rsTesti();
    if (!rs.Bof()) {
        rs.MovePrevious();
        setReadingButtons(true, true, true);
    }
    if (rs.Bof() || HistoryPos == 1) {
        setReadingButtons(false, true, true);
        rs.MoveFirst();
        return;
    }
    rs.MoveNext();
    if (rs.Eof()) {
        setReadingButtons(true, false, true);
        rs.MoveLast();
    }
}

// Steps one row ahead to see whether a next text exists, and returns to the row it came from. It
// must run after CheckPulsanti, which shows Next again even on the last row.
void Viewer::CheckPulsantiNext()
{
    Recordset &rs = rsTesti();
    rs.MoveNext();
    if (!rs.Eof()) {
        rs.MovePrevious();
        return;
    }
    setReadingButtons(true, false, true);
    rs.MoveLast();
}

void Viewer::goBack()
{
    if (HistoryPos > 1) {
        // Tells reload that HistoryPos is already right: from 4 it drops to 3, and slot 3 is
        // reloaded and written back without a step forward.
        GoingBack = -1;
        HistoryPos = HistoryPos - 1;
        reload(History[HistoryPos]);
        return;
    }
    // At slot 1 there is nothing earlier, so the history starts afresh and the first text of Testi
    // is loaded, which reload records in slot 2.
    resetHistory();
    GoingBack = 0;
    Recordset &rs = rsTesti();
    rs.MoveFirst();
    reload(rs.Fields(kFileNameField).toString());
}

// Follows the table's order, not the history: the next row of Testi is loaded and recorded as a
// new step.
void Viewer::goNext()
{
    Recordset &rs = rsTesti();
    rs.MoveNext();
    // Only a Testi of one row shows Next on its last row: there Next does nothing.
    if (rs.Eof()) {
        rs.MoveLast();
        return;
    }
    reload(rs.Fields(kFileNameField).toString());
}

// HistoryPos is settled first because CheckPulsanti tests it and the document is stored under it.
// A forward move from 3 writes slot 4; a move back has already lowered the position and only
// clears GoingBack.
void Viewer::reload(const QString &document)
{
    restartHistoryWhenFull();
    if (GoingBack == 0)
        HistoryPos = HistoryPos + 1;
    else
        GoingBack = 0;
    CheckPulsanti();
    CheckPulsantiNext();
    History[HistoryPos] = document;
    CaricaDocumento(PathTesti + QLatin1Char('\\') + document);
}

void Viewer::followChapter(const QString &name)
{
    Recordset &rs = rsTesti();
    // A chapter that Testi does not list leaves the reading position where it was.
    const QVariant before = rs.Bof() || rs.Eof() ? QVariant() : rs.Fields(kIdField);
    // The name is looked up under its own index, then PrimaryKey is set again below, because Next
    // and the button checks step through the rows in that order.
    rs.SetIndex(ContentSchema::Nome);
    rs.Seek(QStringLiteral("="), name);
    // The row's id is kept to find the row again after the index changes; 0 stands for a name that
    // was not found.
    const long id = rs.NoMatch() ? 0 : rs.Fields(kIdField).toString().toLong();

    restartHistoryWhenFull();
    HistoryPos = HistoryPos + 1;
    // The name is recorded even when Testi has no row for it, since Back reloads from History and
    // not from the table.
    History[HistoryPos] = name;
    CaricaDocumento(PathTesti + QLatin1Char('\\') + name);

    rs.SetIndex(ContentSchema::PrimaryKey);
    rs.Seek(QStringLiteral("="), QVariant::fromValue<qint32>(qint32(id)));
    // Returns to the row held before the click; with no valid row before, there is none to return
    // to.
    if (rs.NoMatch() && before.isValid())
        rs.Seek(QStringLiteral("="), before);
    // Both checks read the current row, so they run only after the seeks have settled it.
    CheckPulsanti();
    CheckPulsantiNext();
}

void Viewer::showFigure(const QString &path)
{
    // Narrows the view by the pane's width so that the figure does not cover text: 790 pixels less
    // a pane of 129 leave 661, or 9915 twips at 15 a pixel. The next document load undoes this.
    alltext1->setWidth(int(Twips::fromPixels(int(ScaleWidth() - Img->width()))));
    Img->setFileName(path);
    setButtonVisible(Zoom, true);
    setButtonVisible(Button::PrintFigure, true);
}
