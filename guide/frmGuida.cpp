/*
 * Builds the reader's help window: panels stacked at one place, of which the front one is the
 * current page, with a page counter above and the buttons for leaving and turning pages below.
 * Constant tables hold the design, in twips, and the constructor turns them into controls once.
 * The texts come later: Form_Load fills them in the current language through setTexts, which works
 * from the list that createPageControls left in m_pageTexts. Page turns go through showPage, which
 * sets Pagina, raises the panel and lets CheckPulsanti bring the counter and the buttons into
 * line. Pages count from 0 in the code and from 1 on the screen.
 */
#include "guide/frmGuida.h"

#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The sample colours must agree with the explanations beside them, whose Italian texts name them:
// VERDE for a reference, BLU for a figure, ROSSO for a video clip.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kCream(0xFF, 0xEC, 0xB7);

QFont designFont(const char *family, double points, bool bold, bool underline = false)
{
    QFont f = Fonts::font(QString::fromLatin1(family), points, bold);
    f.setUnderline(underline);
    return f;
}

// A label sized to its caption grows from its corner; it never wraps.
void autoSize(Label *label)
{
    // Wrapping goes off first because adjustSize works from the label's size hint, which depends
    // on it.
    label->setWordWrap(false);
    label->adjustSize();
}

// Chooses font and colour in the switch of createPageControls; a new style needs a case there or
// its labels keep the default look. Heading also decides the sizing: it alone follows its text,
// while the others keep the place given in the table.
enum class Style { Heading, SubHeading, Explanation, LinkSample, FigureSample, VideoSample };

// Both texts are decoded as UTF-8, which accented words such as "può" need. The name is decoded as
// Latin-1, so it should stay plain ASCII.
struct PageLabel
{
    int page;   // 0 to 4
    const char *name;
    Style style;
    double left, top, width, height;   // a heading is sized to its text
    const char *english;
    const char *italian;   // null: the English text is the design text of both languages
};

// The Italian explanation of the zoom bar, on pages 3 and 4 alike.
constexpr const char *kItalianZoomBar =
    "INGRANDIMENTO dell'immagine. Spostando il cursore a sinistra (\"click\" su freccia di sinistra) l'immagine "
    "viene ridotta. Spostando il cursore a destra (\"click\" su freccia di destra) l'immagine viene ingrandita.";

// Rows become widgets in this order, and a later Qt sibling lies over an earlier one. That matters
// where places overlap: Label12 reaches down to 2340 + 675 = 3015, while Label14 starts at 2940
// and so covers its last 75 twips.
const PageLabel kPageLabels[] = {
    {0, "Label1", Style::Heading, 180, 315, 0, 0, "General Commands", "Comandi Generali"},
    {0, "Label4", Style::Explanation, 900, 1020, 5595, 315, "Help file", "Richiama questa guida"},
    {0, "Label5", Style::Explanation, 900, 1800, 5595, 315, "Exits the current window", "Chiude la maschera visualizzata"},
    {0, "Label6", Style::Explanation, 900, 2580, 6255, 315, "Prints the current document", "Stampa"},

    {1, "Label7", Style::Heading, 180, 60, 0, 0, "Viewing the monography", "Consulazione della monografia"},
    {1, "Label8", Style::SubHeading, 180, 360, 5595, 315, "LINKS", "Richiami all'interno del testo"},
    {1, "Label9", Style::LinkSample, 180, 660, 975, 315, "\"Text\"", "\"Testo\""},
    {1, "Label3", Style::Explanation, 1260, 660, 5595, 855, "Link to the underlined reference",
     "La dicitura rappresentata in colore VERDE con carattere sottolineato da accesso alla consultazione del "
     "documento bibliografico collegato"},
    {1, "Label11", Style::FigureSample, 120, 1500, 975, 315, "Fig. XX", nullptr},
    {1, "Label10", Style::Explanation, 1260, 1500, 5595, 855, "Link to a figure",
     "La dicitura rappresentata in colore BLU produce la visualizzazione di un'immagine collegata nella porzione "
     "superiore destra dello schermo"},
    {1, "Label13", Style::VideoSample, 180, 2340, 975, 315, "VIDEO #", nullptr},
    {1, "Label12", Style::Explanation, 1260, 2340, 5595, 675, "Link to a video clip",
     "Il richiamo di colore ROSSO da accesso alla maschera di riproduzione di un video clip"},
    {1, "Label14", Style::SubHeading, 120, 2940, 5595, 315, "Keys fot text scrolling:",
     "Comandi per la consultazione del testo:"},
    {1, "Label15", Style::Explanation, 1200, 3480, 5595, 315, "Back to index",
     "Riposiziona l'ipertesto al documento INDICE"},
    {1, "Label16", Style::Explanation, 1200, 4140, 5595, 315, "Previous paragraph",
     "Sposta l'ipertesto al paragrafo PRECEDENTE"},
    {1, "Label17", Style::Explanation, 1200, 4800, 5595, 315, "Next paragraph",
     "Sposta l'ipertesto al paragrafo SUCCESSIVO"},
    {1, "Label18", Style::Explanation, 1200, 5400, 5895, 615, "Zoom the figure in the upper right corner of the screen",
     "Permette L'INGRANDIMENTO dell'immagine visualizzata nella porzione superiore destra dello schermo"},

    {2, "Label22", Style::Heading, 120, 300, 0, 0, "Viewing the references", "Consultazione della Bibliografia"},
    {2, "Label21", Style::Explanation, 1800, 840, 5000, 555, "Shows the first frame",
     "Mostra la PRIMA immagine del testo in corso di consultazione"},
    {2, "Label23", Style::Explanation, 1800, 1620, 4995, 435, "Shows previous frame", "Mostra l'immagine PRECEDENTE"},
    {2, "Label24", Style::Explanation, 1800, 2460, 4995, 375, "Shows next frame", "Mostra l'immagine SUCCESSIVA"},
    {2, "Label25", Style::Explanation, 1800, 3300, 4995, 555, "Shows last frame",
     "Mostra l'ULTIMA immagine del testo in corso di consultazione"},
    {2, "Label26", Style::Explanation, 1800, 4320, 4995, 1455,
     "Enlarges/reduces the frame by clicking on the left/right arrow.", kItalianZoomBar},

    {3, "Label32", Style::Heading, 120, 315, 0, 0, "Zooming function", "Ingrandimento delle immagini"},
    {3, "Label28", Style::Explanation, 120, 1080, 5355, 1875,
     "You might enlarge the picture window by dragging its border. To view the window in full screen mode click on "
     "the upper right border of the window",
     "La finestra utilizzata per l'ingrandimento dell'immagine può essere ridemensionata nella sua dimensione "
     "trascinandone i bordi. L'ingrandimento a tutto schermo si realizza utilizzando il tasto di controllo "
     "posizionato sul bordo superiore destro della finestra stessa"},
    {3, "Label27", Style::Explanation, 1800, 3420, 4995, 1455,
     "Enlarges/reduces the frame by clicking on the left/right arrow", kItalianZoomBar},

    {4, "Label33", Style::Heading, 120, 300, 0, 0, "Playing function", "Riproduzione Video_Clip"},
    {4, "Label31", Style::Explanation, 900, 1080, 5595, 315, "PLAY", "Inizia la riproduzione (PLAY) del video-clip"},
    {4, "Label30", Style::Explanation, 900, 1920, 5595, 315, "STOP", "Interrompe (STOP) la riproduzione del video-clip"},
    {4, "Label29", Style::Explanation, 900, 2760, 6255, 315, "Last frame",
     "Posiziona il video-clip all'ULTIMO fotogramma"},
    {4, "Label34", Style::Explanation, 900, 3600, 6255, 315, "First Frame",
     "Posiziona il video-clip al PRIMO fotogramma"},
};

// A picture has no text, so a change of language leaves it alone. The last field is the name under
// which Artwork is asked for the image.
struct PagePicture
{
    int page;
    const char *name;
    double left, top, width, height;
    const char *picture;
};

// Page index 2 has no row here: its illustrations are real buttons and a scroll bar, made at the
// end of createPageControls.
const PagePicture kPagePictures[] = {
    {0, "cmdT_8", 120, 840, 675, 675, "guide_help"},    {0, "cmdT_10", 120, 1620, 735, 720, "button_exit"},
    {0, "cmdT_9", 120, 2400, 705, 690, "guide_printer"}, {0, "Image1", 120, 3420, 2205, 2460, "developer_logo"},
    {1, "cmdT_3", 300, 3240, 675, 675, "guide_index"},   {1, "cmdT_1", 300, 3900, 675, 675, "guide_back"},
    {1, "cmdT_2", 300, 4560, 675, 675, "guide_next"},    {1, "cmdT_4", 300, 5220, 735, 735, "guide_zoom"},
    {3, "cmdT_0", 6300, 120, 735, 735, "guide_zoom"},    {4, "cmdV_3", 60, 900, 735, 705, "guide_play"},
    {4, "cmdV_2", 60, 1680, 735, 735, "guide_stop"},     {4, "cmdV_4", 60, 2520, 735, 735, "guide_last"},
    {4, "cmdV_1", 60, 3360, 735, 765, "guide_first"},
};

// Left edge and width are the same for all the boxes and stand in createPageControls. Where
// darkBlue is false the text keeps the palette's own colour.
struct CreditsBox
{
    const char *name;
    double top, height;
    const char *family;
    double points;
    bool darkBlue;
    const char *text;
};

// The developer's credits beside the logo; the same in both languages.
const CreditsBox kCreditsBoxes[] = {
    {"Text4", 4260, 435, "Times New Roman", 12, false, "Sviluppato da /Developed by"},
    {"Text1", 4740, 375, "Arial", 15.75, true, "Lumetra Multimedia"},
    {"Text2", 5160, 435, "Times New Roman", 12, true, "Via dei Tessitori 21"},
    {"Text3", 5460, 375, "Times New Roman", 12, true, "Castelmora, Italy"},
};

// The caption is left to the caller: setTexts gives it to the three working buttons,
// createPageControls to the pictured ones. The parent widget owns the button.
QPushButton *commandButton(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(Twips::rect(left, top, width, height));
    // An auto-default button in a dialog can be pressed by Enter while it has the focus; this
    // turns that off.
    button->setAutoDefault(false);
    // The buttons' design font when a form names none.
    button->setFont(designFont("MS Sans Serif", 8.25, false));
    return button;
}

// The zoom bar as the picture window shows it; here only its own thumb moves.
void zoomBarPicture(QWidget *page, const char *name, double left, double top)
{
    auto *bar = new QScrollBar(Qt::Horizontal, page);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(Twips::rect(left, top, 1515, 375));
    // With the value at 6 the thumb stands near the left end of 1 to 100. A click on the trough
    // moves it by the page step, from 6 to 16.
    bar->setRange(1, 100);
    bar->setPageStep(10);
    bar->setValue(6);
}

} // namespace

frmGuida::frmGuida()
{
    setObjectName(QStringLiteral("frmGuida"));
    setDesignSize(7380, 6795, Frame::FixedDialog);
    // The order matters: createPageControls uses the panels as parents, so they must exist, and
    // wireEvents needs the buttons that createHeader makes.
    createPages();
    createPageControls();
    createHeader();
    wireEvents();
}

// Makes the title and counter labels and also the three buttons at the bottom. All are created
// without text, because the language is looked up when the form loads.
void frmGuida::createHeader()
{
    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->move(Twips::toPixels(120), 0);
    Label2->setFont(designFont("Arial", 12.75, true, true));
    Label2->setForeColor(kGreen);

    // Each row points at the member to fill, so the loop creates the label and stores it in one
    // step. From left to right the four read "Page n° ", the current page, "of", the number of
    // pages.
    const struct
    {
        Label **label;
        const char *name;
        double left;
        bool centred;
    } counter[] = {
        {&Label19, "Label19", 5775, true},
        {&lblPagina, "lblPagina", 6750, true},
        {&Label20, "Label20", 6900, false},
        {&lblPagine, "lblPagine", 7170, true},
    };
    for (const auto &c : counter) {
        *c.label = new Label(this, QString::fromLatin1(c.name));
        (*c.label)->move(Twips::toPixels(c.left), 0);
        (*c.label)->setFont(designFont("Arial", 9.75, true));
        (*c.label)->setForeColor(kGreen);
        if (c.centred)
            (*c.label)->setAlignment(2);
    }

    CmdUscita = commandButton(this, "CmdUscita", 60, 6300, 1635, 495);
    CmdIndietro = commandButton(this, "CmdIndietro", 3900, 6300, 1635, 495);
    // The start state for page 0, which has no page before it. Form_Load does not touch the
    // buttons' visibility; after the first page turn CheckPulsanti decides it.
    CmdIndietro->setVisible(false);
    CmdAvanti = commandButton(this, "CmdAvanti", 5640, 6300, 1635, 495);
}

void frmGuida::createPages()
{
    // The panels share one rectangle, so the one in front hides the rest. The index is also the
    // key in Pnl, which showPage uses as its range check, and kPageCount must exceed the highest
    // page number in the tables, 4, since their controls are parented to Pnl[page].
    for (int i = 0; i < kPageCount; ++i) {
        auto *page = new Panel(this, QStringLiteral("Pnl_%1").arg(i));
        page->setPlace(60, 300, 7215, 6015);
        Pnl.add(i, page);
    }
}

void frmGuida::createPageControls()
{
    for (const PageLabel &p : kPageLabels) {
        auto *label = new Label(Pnl[p.page], QString::fromLatin1(p.name));
        label->setAlignment(0);
        switch (p.style) {
        case Style::Heading:
            label->setFont(designFont("Arial", 12.75, true));
            label->setForeColor(kDarkRed);
            break;
        case Style::SubHeading:
            label->setFont(designFont("Arial", 11.25, false, true));
            break;
        case Style::Explanation:
            label->setFont(designFont("Arial", 12, false));
            break;
        case Style::LinkSample:
            label->setFont(designFont("Arial", 9.75, false, true));
            label->setForeColor(kGreen);
            break;
        case Style::FigureSample:
            label->setFont(designFont("Arial", 11.25, true));
            label->setForeColor(kBlue);
            break;
        case Style::VideoSample:
            label->setFont(designFont("Arial", 11.25, true));
            label->setForeColor(kRed);
            break;
        }
        const bool heading = p.style == Style::Heading;
        // Headings have width and height 0 in the table, so they are only moved; setPlace would
        // give them that empty size. Their real size comes from autoSize in setTexts, once a
        // caption is there.
        if (heading)
            label->move(Twips::toPixels(p.left), Twips::toPixels(p.top));
        else
            label->setPlace(p.left, p.top, p.width, p.height);
        // A label without Italian text gets its caption now and stays out of m_pageTexts, so
        // setTexts never changes it. "Fig. XX" and "VIDEO #" are such labels. A heading needs both
        // texts, because it is sized through that list.
        if (!p.italian) {
            label->setCaption(QString::fromUtf8(p.english));
            continue;
        }
        // The entry keeps the label's pointer without owning it; the panel is its parent. The last
        // value tells setTexts to size the label again after each change of caption.
        m_pageTexts.push_back({label, QString::fromUtf8(p.english), QString::fromUtf8(p.italian), heading});
    }

    for (const PagePicture &p : kPagePictures) {
        auto *picture = new ImageBox(Pnl[p.page], QString::fromLatin1(p.name));
        picture->setPlace(p.left, p.top, p.width, p.height);
        picture->setPicture(Artwork::picture(QString::fromLatin1(p.picture)));
        // The cursor is the picture's whole reaction to the mouse here: wireEvents connects no
        // handler to it.
        picture->setCursor(Qt::UpArrowCursor);
    }

    for (const CreditsBox &c : kCreditsBoxes) {
        auto *box = new QLineEdit(QString::fromUtf8(c.text), Pnl[0]);
        box->setObjectName(QString::fromLatin1(c.name));
        box->setGeometry(Twips::rect(3120, c.top, 3735, c.height));
        box->setFrame(false);
        // Read-only, a line edit still lets the user select and copy its text.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setFont(designFont(c.family, c.points, true));
        // palette() gives read-only access, so the colours are changed in a copy that is then set
        // back. Base is the background behind the text.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, kCream);
        if (c.darkBlue)
            palette.setColor(QPalette::Text, kDarkBlue);
        box->setPalette(palette);
    }

    // Page 3 pictures the zoom window's controls with real ones that answer nothing.
    const struct
    {
        const char *name;
        double top;
        const char *caption;
    } pictureButtons[] = {{"Cmd_1", 840, "|<"}, {"Cmd_2", 1620, "&<"}, {"Cmd_3", 2460, "&>"}, {"Cmd_4", 3300, ">|"}};
    for (const auto &b : pictureButtons) {
        QPushButton *button = commandButton(Pnl[2], b.name, 120, b.top, 555, 375);
        // In a button's text "&" makes the next character its Alt shortcut and is not drawn
        // itself, so "&<" shows as "<".
        button->setText(QString::fromLatin1(b.caption));
        button->setFont(designFont("MS Sans Serif", 8.25, true));
    }
    // Pnl[2] and Pnl[3] are the pages the counter shows as 3 and 4.
    zoomBarPicture(Pnl[2], "Zoombar", 120, 4320);
    zoomBarPicture(Pnl[3], "HScroll1", 120, 3420);
}

// Only the three command buttons are connected; the pictured buttons and scroll bars on the pages
// stay without handlers.
void frmGuida::wireEvents()
{
    on(CmdUscita, &QPushButton::clicked, [this] { CmdUscita_Click(); });
    on(CmdIndietro, &QPushButton::clicked, [this] { CmdIndietro_Click(); });
    on(CmdAvanti, &QPushButton::clicked, [this] { CmdAvanti_Click(); });
}

void frmGuida::Form_Load()
{
    CentraForm(*this);
    // The language is asked for at each load, not in the constructor, so the texts follow the
    // setting in force when the form loads.
    setTexts(isEnglish());
    Screen::setMousePointer(Screen::vbHourglass);
    Pagina = 0;
    lblPagina->setCaption(QStringLiteral("1"));
    lblPagine->setCaption(QString::number(kPageCount));
    autoSize(lblPagina);
    autoSize(lblPagine);
    // Page 0 must be raised explicitly: the panels were created in ascending order, which leaves
    // the last one on top of the others.
    Pnl[0]->ZOrder(0);
    Pnl[0]->Refresh();
    Screen::setMousePointer(Screen::vbDefault);
}

// Sets every text that depends on the language, and can be called again because both versions are
// kept. The two page numbers are not touched, being the same in either language.
void frmGuida::setTexts(bool english)
{
    const auto pick = [english](const char *en, const char *it) { return QString::fromUtf8(english ? en : it); };
    setCaption(pick("How to use this CD Rom", "Comandi per la consultazione del testo"));
    Label2->setCaption(pick("How to use this CD Rom", "Guida all'uso del CD-ROM"));
    Label19->setCaption(pick("Page n° ", "Pagina n° "));
    Label20->setCaption(pick("of", "di"));
    // Sizing comes after the captions, since the widths differ between languages: "Pagina n° " is
    // longer than "Page n° ".
    for (Label *label : {Label2, Label19, Label20})
        autoSize(label);
    CmdUscita->setText(pick("Exit", "Esci dalla Guida"));
    CmdIndietro->setText(pick("Previous page", "Pagina Precedente"));
    CmdAvanti->setText(pick("Next Page", "Pagina Successiva"));
    for (const PageText &t : m_pageTexts) {
        t.label->setCaption(english ? t.english : t.italian);
        if (t.autoSize)
            autoSize(t.label);
    }
}

// No range check is needed here or in CmdIndietro_Click: showPage ignores a page that Pnl does not
// hold, such as -1 before the first or kPageCount after the last.
void frmGuida::CmdAvanti_Click() { showPage(Pagina + 1); }

void frmGuida::CmdIndietro_Click() { showPage(Pagina - 1); }

void frmGuida::CmdUscita_Click() { Unload(); }

void frmGuida::showPage(int page)
{
    // The buttons that would leave the pages are hidden; a click from code stops here too.
    if (!Pnl.contains(page))
        return;
    // The cast to short loses nothing, as page is a key of Pnl by now and so lies between 0 and
    // kPageCount - 1. Pagina must be set before CheckPulsanti, which reads it.
    Pagina = short(page);
    Pnl[Pagina]->ZOrder(0);
    Pnl[Pagina]->Refresh();
    CheckPulsanti();
}

// Brings the counter and the buttons into line with Pagina. Each branch sets both buttons, so the
// result does not depend on the page shown before. With five pages, index 4 shows "5" and hides
// the next button, index 0 hides the previous one, and 1 to 3 show both.
void frmGuida::CheckPulsanti()
{
    lblPagina->setCaption(QString::number(Pagina + 1));
    // The number is sized again because its width can change with the digit.
    autoSize(lblPagina);
    if (Pagina == kPageCount - 1) {
        CmdAvanti->setVisible(false);
        CmdIndietro->setVisible(true);
    } else if (Pagina == 0) {
        CmdAvanti->setVisible(true);
        CmdIndietro->setVisible(false);
    } else {
        CmdAvanti->setVisible(true);
        CmdIndietro->setVisible(true);
    }
}
