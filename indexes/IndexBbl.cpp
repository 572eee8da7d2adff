/*
 * Lets the reader search the bibliography and open an entry. The list is bound to Data1, so a
 * search never touches the list's rows: it gives Data1 another query and refreshes it. Form_Load
 * opens the window's own connection first, then names the data source's file and refreshes it,
 * which fills the list. A double click, Enter in the list and the Open button all end in Apribbl,
 * which turns the bound value of the selected row into a file name and hands its path to the
 * bibliography viewer.
 */
#include "indexes/IndexBbl.h"

#include "guide/frmGuida.h"
#include "platform/database/Recordset.h"
#include "platform/database/widgets/BoundList.h"
#include "platform/base/RuntimeError.h"
#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "reader/frmBiblio.h"
#include "support/LoadSteps.h"
#include "support/AppSupport.h"

#include <QLineEdit>

namespace {

// The values are the buttons' indexes in CmdT and also the numbers listed for m_hover in the
// header, so a button added or renumbered here has to be changed there too. 8 and 9 are not used.
enum Button { Back = 1, Next = 2, Index = 3, Find = 4, Exit = 5, Open = 6, Help = 7, Print = 10 };

constexpr int kEnter = 13;
constexpr int kNumberedCharacters = 3;
const QString kDescriptionField = QStringLiteral("Descrizione");
const QString kNameField = QStringLiteral("Nome");
// Joined to PathMdb with no separator between, so that path has to bring its own.
const QString kDataSourceFile = QStringLiteral("GAD.mdb");

const QString kHelpText = QStringLiteral(
    "Set Search Text to nothing and press FIND, to select entire list. For multiple search, enter parameters "
    "with comma separator (i.e.: SearchString1,SearchString2, ...) and press FIND.");

} // namespace

IndexBbl::IndexBbl()
{
    setObjectName(QStringLiteral("IndexBbl"));
    setCaption(QString());
    setDesignSize(11670, 8085, Frame::Thin);
    setBackColor(QColor(235, 216, 199));
    // The data source only reads, and it is opened shared because the window keeps a second
    // connection to the content database while loaded. The whole table is the starting query, so
    // the first Refresh lists every entry.
    Data1.setExclusive(false);
    Data1.setReadOnly(true);
    Data1.setRecordSource(Query::Table(ContentSchema::Bibliografia));
    createControls();
    wireEvents();
}

IndexBbl::~IndexBbl() = default;

void IndexBbl::createControls()
{
    const auto label = [this](const char *name, const QString &caption, double left, double top, double width,
                              double height) {
        auto *control = new Label(this, QString::fromLatin1(name));
        control->setCaption(caption);
        control->setPlace(left, top, width, height);
        control->setAlignment(0);
        return control;
    };
    Label1 = label("Label1", QStringLiteral("Bibliography"), 120, 60, 10035, 495);
    Label1->setFontSpec(QStringLiteral("MS Sans Serif"), 18, true);
    Label2 = label("Label2", QStringLiteral("Search Text:"), 150, 540, 1455, 255);
    Label2->setFontSpec(QStringLiteral("Arial"), 12, true);
    Label3 = label("Label3", kHelpText, 1650, 990, 9855, 555);
    Label3->setFontSpec(QStringLiteral("MS Sans Serif"), 9.75, false, true);
    Label4 = label("Label4", QStringLiteral("Current Selection:"), 180, 6660, 2445, 315);
    Label4->setFontSpec(QStringLiteral("Arial"), 12, true);
    TitoloIntero = label("TitoloIntero", QString(), 180, 6960, 11355, 615);
    TitoloIntero->setFontSpec(QStringLiteral("MS Sans Serif"), 9.75);
    TitoloIntero->setBorderStyle(1);
    TitoloIntero->setMargin(2);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips::rect(1650, 540, 8745, 390));
    Text1->setFont(Fonts::font(QStringLiteral("Arial"), 12));
    Text1->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));

    DBList1 = new BoundList(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setGeometry(Twips::rect(180, 1560, 11355, 5070));
    DBList1->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 9.75));
    // A description longer than the list is read whole in the current-selection label.
    DBList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list shows the description but is bound to the name: SelectedText fills the
    // current-selection label, while SelectedValue gives Apribbl the text from which it builds the
    // file name.
    DBList1->setDataSource(&Data1);
    DBList1->setListField(kDescriptionField);
    DBList1->setBoundColumn(kNameField);

    createButtons();
}

void IndexBbl::createButtons()
{
    // Each row gives index, caption, left, top, width and height; a closing false creates the
    // button hidden. The hidden ones still exist, so CmdT has an element for each index that
    // m_hover lists.
    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {
                             {Find, "Find", 10530, 540, 975, 375},
                             {Open, "Open", 7980, 7620, 1095, 375},
                             {Exit, "Exit", 10440, 7620, 1095, 375},
                             {Index, "Index", 60, 7620, 1095, 375, false},
                             {Back, "Back", 1080, 7620, 1095, 375, false},
                             {Next, "Next", 2160, 7620, 1095, 375, false},
                             {Help, "Help", 5160, 7620, 1095, 375, false},
                             {Print, "Print", 6600, 7620, 1095, 375, false},
                         });
}

void IndexBbl::wireEvents()
{
    // The line edit reports Enter as a signal without a key, so the code is supplied here and the
    // handler can test it as the list's handler does.
    on(Text1, &QLineEdit::returnPressed, [this] { Text1_KeyPress(kEnter); });
    on(DBList1, &BoundList::Click, [this] { DBList1_Click(); });
    on(DBList1, &BoundList::DblClick, [this] { DBList1_DblClick(); });
    on(DBList1, &BoundList::KeyPress, [this](int key) { DBList1_KeyPress(key); });
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
}

void IndexBbl::Form_Load()
{
    // The steps run in this order because the hot-spot table can only be opened on an open
    // connection. The pointer is given back in the last step, once both have succeeded.
    GestisciErroreCD({
        [this] {
            Screen::setMousePointer(Screen::vbHourglass);
            CentraForm(*this);
        },
        [this] { m_connection.open(); },
        [this] { m_connection.rsHotSpot = m_connection.openTable(ContentSchema::HotSpot, ContentSchema::Tag); },
        [] { Screen::setMousePointer(Screen::vbDefault); },
    });
    // The data source opens its own connection once the window has loaded. Its file is named
    // only now, so that a drive picked while a failing step was retried holds for it too.
    Data1.setDatabaseName(PathMdb + kDataSourceFile);
    Data1.Refresh();
}

// Only the window's own connection is closed here; Data1 is a member with a connection of its own.
void IndexBbl::Form_Unload() { m_connection.close(); }

void IndexBbl::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void IndexBbl::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void IndexBbl::Text1_KeyPress(int KeyAscii)
{
    if (KeyAscii == kEnter)
        search();
}

void IndexBbl::DBList1_Click() { TitoloIntero->setCaption(DBList1->SelectedText()); }

void IndexBbl::DBList1_DblClick() { Apribbl(); }

void IndexBbl::DBList1_KeyPress(int KeyAscii)
{
    if (KeyAscii == kEnter)
        Apribbl();
}

void IndexBbl::CmdT_Click(int Index)
{
    switch (Index) {
    case Find:
        search();
        break;
    case Open:
        Apribbl();
        break;
    case Exit:
        Unload();
        break;
    case Help:
        frmGuida::instance().ShowModal();
        break;
    default:
        // Back, Next, Index and Print are never shown in this window.
        break;
    }
}

// Blanks are trimmed for the emptiness test alone, not from the terms. "rete, nodo" gives "rete"
// and " nodo" with its leading space, and "a,,b" gives three terms, the middle one empty.
QStringList IndexBbl::searchTerms(const QString &text)
{
    if (trimBlanks(text).isEmpty())
        return {};
    return text.split(QLatin1Char(','));
}

// Takes the last three characters and, if all are digits, pads them to four: "X012" gives "012",
// then "0012" and "B0012.RTF". A shorter name is used whole, so "7" gives "B0007.RTF", while "12a"
// stays as it is and gives "B12a.RTF".
QString IndexBbl::entryFileName(const QString &Nome)
{
    const QString last = Nome.right(kNumberedCharacters);
    // Starts false for an empty name; otherwise the loop would not run, the name would pass as a
    // number and padding would make it "B0000.RTF".
    bool digits = !last.isEmpty();
    // Compared with 0 to 9 directly because QChar::isDigit also accepts the digits of other
    // scripts.
    for (QChar c : last)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Characters that are no number are named as they stand.
    const QString number = digits ? last.rightJustified(4, QLatin1Char('0')) : last;
    return QStringLiteral("B") + number + QStringLiteral(".RTF");
}

void IndexBbl::search()
{
    Screen::setMousePointer(Screen::vbHourglass);
    // Both building the query and running it are inside the try, so a pattern rejected at either
    // point ends in the same message.
    try {
        // Each term is wrapped in asterisks to match anywhere in the description: "rete,nodo"
        // becomes "*rete*" and "*nodo*", and an entry is listed if it matches either one.
        QStringList patterns;
        for (const QString &term : searchTerms(Text1->text()))
            patterns << QLatin1Char('*') + term + QLatin1Char('*');
        // The terms are values of the query, never its text.
        Data1.setRecordSource(patterns.isEmpty()
                                  ? Query::Table(ContentSchema::Bibliografia)
                                  : Query::LikeAny(ContentSchema::Bibliografia, kDescriptionField, patterns));
        Data1.Refresh();
        // With results the focus moves to the list, where Enter opens the selected entry; with
        // none it goes to the search box for another try.
        if (Data1.HoldsRows())
            DBList1->SetFocus();
        else
            Text1->setFocus(Qt::OtherFocusReason);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const RuntimeError &) {
        // Reset before the message box, which waits for an answer and would otherwise be shown
        // under the hourglass.
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox(QStringLiteral("Invalid search string."), 16);
        Text1->clear();
        Text1->setFocus(Qt::OtherFocusReason);
    }
}

void IndexBbl::Apribbl()
{
    const QString value = DBList1->SelectedValue();
    // The value is empty when no row is selected. Without this return entryFileName would still
    // produce a name, "B.RTF" for an empty value, and the viewer would be asked to open it.
    if (trimBlanks(value).isEmpty())
        return;
    frmBiblio::instance().ApriForm(PathBiblio + entryFileName(value), 1);
}
