/*
 * Builds the credits window in the constructor and gives it its language when it loads. The
 * constructor sets the picture, the ground colour and the controls; Form_Load then places the
 * window and picks the captions by isEnglish(), so the language letter must be set before the
 * window loads. The labels are created without a size and measured only once their captions are
 * in. A click on the window or on CmdUscita unloads it.
 */
#include "startup/frmAutori.h"

#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/Artwork.h"
#include "support/AppSupport.h"

frmAutori::frmAutori()
{
    setObjectName(QStringLiteral("frmAutori"));
    setCaption(QStringLiteral("Credits"));
    setDesignSize(5970, 5175, Frame::FixedDialog);
    // A picture that cannot be loaded comes back null with width and height 0, and its last pixel
    // would lie at (-1, -1); the check below then leaves the ground colour alone.
    const QPixmap picture = Artwork::picture(QStringLiteral("credits"));
    setPicture(picture);
    // Maximised on a screen larger than the picture, the rest of the window takes its ground.
    if (!picture.isNull())
        setBackColor(picture.toImage().pixelColor(picture.width() - 1, picture.height() - 1));
    createControls();
    wireEvents();
}

// Each row of the table carries the address of a pointer member, so one loop both creates a label
// and fills the member that Form_Load uses later. wireEvents needs CmdUscita, so this runs first.
void frmAutori::createControls()
{
    const struct
    {
        Label **label;
        const char *name;
        double top, points;
        bool italic;
    } labels[] = {
        {&Label7, "Label7", 240, 12.75, true}, {&Label3, "Label3", 960, 14.25, false},
        {&Label4, "Label4", 1320, 12, true},   {&Label1, "Label1", 2040, 14.25, false},
        {&Label2, "Label2", 2400, 12, true},   {&Label5, "Label5", 3120, 14.25, false},
        {&Label6, "Label6", 3480, 12, true},   {&Label8, "Label8", 3720, 12, true},
    };
    for (const auto &l : labels) {
        auto *label = new Label(this, QString::fromLatin1(l.name));
        label->setPlace(300, l.top, 0, 0);
        label->setFontSpec(QStringLiteral("Times New Roman"), l.points, true, l.italic);
        label->setWordWrap(false);
        // The labels answer no event: a click on their text is a click on the window.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        *l.label = label;
    }

    CmdUscita = new ImageBox(this, QStringLiteral("CmdUscita"));
    CmdUscita->setPlace(5280, 7800, 735, 720);
    CmdUscita->setPicture(Artwork::picture(QStringLiteral("button_exit")));
    CmdUscita->setCursor(Qt::UpArrowCursor);
    CmdUscita->setVisible(false);
}

void frmAutori::wireEvents()
{
    on(CmdUscita, &ImageBox::Click, [this] { CmdUscita_Click(); });
    on(CmdUscita, &ImageBox::MouseMove, [this] { CmdUscita_MouseMove(); });
}

void frmAutori::Form_Load()
{
    CentraForm(*this);
    // Designed maximised. A move ends a maximised state, so the window is maximised after
    // centring: the centred place is where it comes back to when restored.
    setWindowState(windowState() | Qt::WindowMaximized);
    Screen::setMousePointer(Screen::vbDefault);
    if (isEnglish()) {
        setCaption(QStringLiteral("The Authors"));
        Label8->setCaption(QString());
    } else {
        setCaption(QStringLiteral("Gli Autori"));
        Label7->setCaption(QStringLiteral("Gli Autori :"));
        Label4->setCaption(QStringLiteral("Cattedra di Urologia - Università di Castelmora"));
        Label2->setCaption(QStringLiteral("Dipartimento di Urologia - Università di Pontevalle"));
        Label6->setCaption(QStringLiteral("Divisione di Urologia"));
        Label8->setCaption(QStringLiteral("Ospedale Generale di Rivabella"));
    }
    // Created 0 by 0 and with word wrap off, the labels take their size from their text, so they
    // are measured here, after the last caption change.
    for (Label *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8})
        label->adjustSize();
}

void frmAutori::Form_Click() { Unload(); }

void frmAutori::Form_MouseMove() { CmdUscita->setBorderStyle(0); }

void frmAutori::CmdUscita_Click() { Unload(); }

// Border style 1 marks the image under the mouse; it goes back to 0 when the mouse next moves over
// the window itself.
void frmAutori::CmdUscita_MouseMove() { CmdUscita->setBorderStyle(1); }
