/*
 * Shows bibliography entries in a hypertext view, either one file or the entries of a group paged
 * back and forth. ApriForm fills the window before showing it: readGroup copies the group's file
 * names from the table that Form_Load opens, and showEntry loads one of them. GroupCount and
 * GroupPos hold the paging state; both are 0 without a group, otherwise GroupPos runs from 1 to
 * GroupCount. After a change to either, CheckBottoni has to run so that Back and Next match.
 */
#include "reader/frmBiblio.h"

#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/base/Twips.h"
#include "support/DocumentLoading.h"
#include "support/AppSupport.h"
#include "support/ShellSupport.h"

namespace {

constexpr short kSingleEntry = 1;
// readGroup depends on this index: Seek compares with its key, and rows with equal tags follow one
// another in its order.
const QString kGroupIndex = QStringLiteral("TAG");
const QString kFileNameField = QStringLiteral("FileName");

// The entry's path with its last three characters replaced: the full text beside it.
QString fullTextName(const QString &entryPath)
{
    // "B12.RTF" gives "B12.PDF". Under three characters the count would go negative and left()
    // would return the whole string; the floor of 0 makes the result plain "PDF".
    return entryPath.left(std::max<qsizetype>(0, entryPath.size() - 3)) + QStringLiteral("PDF");
}

} // namespace

frmBiblio::frmBiblio()
{
    setObjectName(QStringLiteral("frmBiblio"));
    setCaption(QString());
    setDesignSize(11535, 7965, Frame::Thin);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackColor(QColor(235, 216, 199));
    createControls();
    wireEvents();
}

frmBiblio::~frmBiblio() = default;

void frmBiblio::createControls()
{
    alltext1 = new HyperView(this);
    alltext1->setObjectName(QStringLiteral("alltext1"));
    alltext1->setGeometry(Twips::rect(120, 180, 11295, 7215));
    alltext1->setEnabled(false);

    createCaptionButtons(this, QStringLiteral("CmdT"), CmdT,
                         {
                             {4, "Back", 1500, 7500, 1095, 375},
                             {5, "Next", 2580, 7500, 1095, 375},
                             {3, "Full Text", 5520, 7500, 1095, 375, false},
                             {2, "Exit", 7740, 7500, 1095, 375, false},
                             {0, "Print", 9240, 7500, 1095, 375},
                             {1, "Exit", 10320, 7500, 1095, 375},
                         });
}

void frmBiblio::wireEvents()
{
    wireButtons(CmdT, [this](int i) { CmdT_Click(i); }, [this](int i) { CmdT_MouseMove(i); });
    on(alltext1, &HyperView::MouseMove, [this] { alltext1_MouseMove(); });
}

void frmBiblio::Form_Load()
{
    CentraForm(*this);
    try {
        m_connection.open();
        m_connection.rsGruppiBiblio = m_connection.openTable(ContentSchema::GruppiBiblio, kGroupIndex);
    } catch (const RuntimeError &e) {
        // The viewer still opens: an empty view with Print and Exit.
        m_connection.close();
        MsgBox(ErrorMessageText(e.Number(), e.Description()), 0);
    }
}

void frmBiblio::Form_Unload() { m_connection.close(); }

void frmBiblio::Form_MouseMove() { m_hover.SpegniPulsanti(); }

void frmBiblio::alltext1_MouseMove() { m_hover.SpegniPulsanti(); }

void frmBiblio::CmdT_MouseMove(int Index) { m_hover.EvidenziaPulsante(Index); }

void frmBiblio::ApriForm(const QString &NomeFile, short Modo)
{
    // readGroup counts up from the current GroupCount, so it must be cleared before a new group is
    // read; for a single entry the zeros keep Back and Next hidden.
    GroupCount = 0;
    GroupPos = 0;
    if (Modo == kSingleEntry) {
        showEntry(NomeFile);
    } else {
        readGroup(NomeFile);
        if (GroupCount > 0) {
            GroupPos = 1;
            showEntry(PathBiblio + QLatin1Char('\\') + GroupFiles[1]);
        }
    }
    CheckBottoni();
    ShowModal();
}

void frmBiblio::CheckBottoni()
{
    // With GroupPos 0 the comparison with 1 below would show Back, so the empty case is settled
    // first. With three entries, position 1 shows Next, 2 shows both and 3 shows Back; a group of
    // one shows neither.
    if (GroupCount == 0) {
        CmdT[4]->setVisible(false);
        CmdT[5]->setVisible(false);
        return;
    }
    CmdT[5]->setVisible(GroupPos != GroupCount);
    CmdT[4]->setVisible(GroupPos != 1);
}

void frmBiblio::CmdT_Click(int Index)
{
    switch (Index) {
    case 0:
        PrintHypertext(*this, *alltext1, CommonDialog1);
        break;
    case 1:
        Unload();
        break;
    case 3:
        if (!trimBlanks(PdfFile).isEmpty())
            ApriDocumento(PdfFile);
        break;
    case 4:
        pageTo(short(GroupPos - 1));
        break;
    case 5:
        pageTo(short(GroupPos + 1));
        break;
    default:
        break;
    }
}

// The rows of the group in the index's order, up to the slots there are; rows beyond them
// are left unread.
void frmBiblio::readGroup(const QString &tag)
{
    Recordset *rs = m_connection.rsGruppiBiblio.get();
    if (!rs)
        return;
    // Lands on the first row whose key is not below the tag, which may belong to another group,
    // hence the comparison inside the loop. With rows 11, 12, 12, 13 the tag 12 yields two
    // entries; with 11 and 13 it yields none.
    rs->Seek(QStringLiteral(">="), tag);
    while (!rs->NoMatch() && !rs->Eof() && GroupCount < kGroupSlots) {
        if (rs->Fields(ContentSchema::Tag).toString() != tag)
            break;
        // Slots start at 1, so the count goes up before the write; the loop's limit keeps it
        // within 50, the last of the 51 slots.
        ++GroupCount;
        GroupFiles[GroupCount] = rs->Fields(kFileNameField).toString();
        rs->MoveNext();
    }
}

// Loads the entry from its path without blanks; the full-text name comes from the path as given.
void frmBiblio::showEntry(const QString &path)
{
    DocumentLoadSteps steps;
    steps.enableView = true;
    CaricaDocumento(*alltext1, trimBlanks(path), kRtfDataType, steps);
    PdfFile = fullTextName(path);
    // The button and PdfFile both follow this check, so an entry without a full text cannot open
    // the one belonging to the entry shown before.
    const bool exists = WindowsPath::isReadableFile(PdfFile);
    CmdT[3]->setVisible(exists);
    if (!exists)
        PdfFile.clear();
}

void frmBiblio::pageTo(short position)
{
    // Back and Next show only while there is an entry that way.
    if (position < 1 || position > GroupCount)
        return;
    GroupPos = position;
    BiblioPath = PathBiblio + QLatin1Char('\\') + GroupFiles[GroupPos];
    showEntry(BiblioPath);
    CheckBottoni();
}
