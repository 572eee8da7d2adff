/*
 * Builds the drive dialog in code and turns the chosen drive into the program's content paths. The
 * constructor creates and wires the controls but gives them no texts; Form_Load adds those in the
 * current language, centres the form and fills the list. Confirming stores the paths in shared
 * variables, then in the settings, and closes the dialog.
 */
#include "support/frmCD.h"

#include "platform/files/DriveMap.h"
#include "platform/toolkit/Fonts.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "platform/base/Twips.h"
#include "support/AppSupport.h"

#include <QComboBox>
#include <QPushButton>

frmCD::frmCD()
{
    setObjectName(QStringLiteral("frmCD"));
    setDesignSize(5355, 2625, Frame::FixedDialog);
    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setPlace(480, 420, 4515, 435);
    Label1->setAlignment(2);
    Label1->setFontSpec(QStringLiteral("Arial"), 12);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(Twips::rect(780, 1020, 4035, 315));
    CmdUscita = new QPushButton(this);
    CmdUscita->setObjectName(QStringLiteral("CmdUscita"));
    CmdUscita->setGeometry(Twips::rect(180, 1980, 1215, 495));
    // In a Qt dialog, push buttons are automatic defaults that Enter can press; this turns that
    // off, as for CmdOk below.
    CmdUscita->setAutoDefault(false);
    CmdOk = new QPushButton(this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setGeometry(Twips::rect(4080, 1980, 1215, 495));
    CmdOk->setAutoDefault(false);
    wireEvents();
}

void frmCD::wireEvents()
{
    on(CmdUscita, &QPushButton::clicked, [this] { CmdUscita_Click(); });
    on(CmdOk, &QPushButton::clicked, [this] { CmdOk_Click(); });
}

void frmCD::Form_Load()
{
    if (isEnglish()) {
        setCaption(QStringLiteral("Select CD-ROM drive"));
        Label1->setCaption(QStringLiteral("Indicate the CD-ROM drive"));
    } else {
        setCaption(QStringLiteral("Selezione unità CD-ROM"));
        Label1->setCaption(QStringLiteral("Indicare l'unità di lettura del CD-Rom"));
    }
    CmdUscita->setText(CapExit);
    CmdOk->setText(CapConfirm);
    CentraForm(*this);
    fillDriveList();
}

void frmCD::fillDriveList()
{
    // The list starts on its own first drive; nothing is preselected from the settings.
    const DriveMap drives = DriveMap::current();
    // Each item has to begin with the drive letter and colon, because CmdOk_Click reads the drive
    // back from the item's text.
    for (const Drive &drive : drives.drives())
        Drive1->addItem(DriveMap::displayName(drive));
}

void frmCD::CmdOk_Click()
{
    // An item that starts with "s:" gives "s:", so the MDB entry below becomes s:\MDB\.
    const QString drive = fixedString(Drive1->currentText().left(2), 2);
    const struct
    {
        QString *value;
        const char *key;
        const char *folder;
    } folders[] = {
        {&PathTesti, "PATHTESTI", "DOC"}, {&PathMdb, "PATHMDB", "MDB"},       {&PathImg, "PATHIMG", "IMG"},
        {&PathVideo, "PATHVIDEO", "AVI"}, {&PathBiblio, "PATHBIBLIO", "BBL"},
    };
    for (const auto &f : folders)
        *f.value = trimBlanks(drive + QLatin1Char('\\') + QLatin1String(f.folder) + QLatin1Char('\\'));
    // A second loop, so that all five variables hold their new values before the first is written
    // out.
    for (const auto &f : folders)
        ScriviIni(kOptionsSection, QString::fromLatin1(f.key), *f.value);
    Unload();
}

void frmCD::CmdUscita_Click() { EndProgram(); }
