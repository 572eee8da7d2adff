/*
 * Turns a clicked tag into a call on one of the window's targets. The tag is tried as the
 * foreword's, then as a bibliography group's, then in the HotSpot table, and the first that
 * answers ends the search. A row's Tipo letter picks the target from kLinkKinds, and its FileName
 * becomes the argument. windowTargets builds such a set of targets, and the recordsets belong to
 * the window's connection.
 */
#include "reader/HotSpots.h"

#include "media/frmVideo.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Screen.h"
#include "reader/foreword.h"
#include "reader/frmBiblio.h"
#include "reader/frmJump.h"
#include "support/ContentDatabase.h"
#include "support/AppSupport.h"
#include "support/ShellSupport.h"

#include <QScopeGuard>

namespace {

// The last four characters of a picture name are its dot and three-letter extension.
constexpr int kExtensionLength = 4;

// The bibliography viewer's modes: one entry by its path, or a group by its tag.
constexpr short kEntryMode = 1;
constexpr short kGroupMode = 2;

// Passes the name on unchanged; it exists so that each row of the table can hold a function of the
// same signature.
QString asNamed(const QString &name) { return name; }

QString inBiblioFolder(const QString &name) { return PathBiblio + name; }

// Each Tipo letter, matched with its case, the target it calls and what the target gets.
struct LinkKind
{
    const char *tipo;
    // A pointer to a member, not a target: follow applies it to its own m_targets, so one constant
    // table serves each window's set.
    std::function<void(const QString &)> HotSpotTargets::*target;
    QString (*argument)(const QString &name);
};

const LinkKind kLinkKinds[] = {
    {"J", &HotSpotTargets::jump, asNamed},
    {"T", &HotSpotTargets::chapter, asNamed},
    {"B", &HotSpotTargets::biblio, inBiblioFolder},
    {"I", &HotSpotTargets::figure, HotSpots::figurePath},
    {"A", &HotSpotTargets::video, asNamed},
    {"F", &HotSpotTargets::video, asNamed},
    {"V", &HotSpotTargets::video, asNamed},
    {"W", &HotSpotTargets::document, asNamed},
};

} // namespace

// Without its flag, the foreword or group target stays empty, and follow takes an empty one as the
// sign to leave out that test.
HotSpotTargets windowTargets(HotSpotWindowSteps steps)
{
    HotSpotTargets targets;
    if (steps.foreword)
        targets.foreword = [] { foreword::instance().Apri(); };
    if (steps.groups)
        targets.group = [](const QString &tag) { frmBiblio::instance().ApriForm(tag, kGroupMode); };
    targets.jump = [](const QString &name) { frmJump::instance().Apri(name); };
    targets.chapter = std::move(steps.chapter);
    targets.biblio = [](const QString &path) { frmBiblio::instance().ApriForm(path, kEntryMode); };
    targets.figure = std::move(steps.figure);
    targets.video = [](const QString &name) { frmVideo::instance().ApriForm(name); };
    targets.document = [](const QString &name) { ApriDocumento(name); };
    return targets;
}

Recordset &openedRecordset(const std::unique_ptr<Recordset> &rs)
{
    if (!rs)
        throw RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *rs;
}

// Only a reference to the connection is kept, so the connection must outlive this object; its
// tables may be opened later.
HotSpots::HotSpots(const ContentConnection &db, HotSpotTargets targets) : m_db(db), m_targets(std::move(targets))
{
}

QString HotSpots::figurePath(const QString &name)
{
    const QString path = PathImg + name;
    if (WindowsPath::isReadableFile(path))
        return path;
    // For a four-character ending the letter goes before the dot: with the letter X, "fig1.jpg"
    // becomes "fig1X.jpg". The variant is returned without a check that it exists.
    return path.left(path.size() - kExtensionLength) + LanguageLetter + path.right(kExtensionLength);
}

bool HotSpots::followGroup(long tag)
{
    Recordset &groups = openedRecordset(m_db.rsGruppiBiblio);
    groups.Seek(QStringLiteral(">="), QVariant::fromValue<qint32>(qint32(tag)));
    if (groups.NoMatch())
        return false;
    // The seek may land on the next higher group; only the tag's own group opens.
    const QString found = groups.Fields(ContentSchema::Tag).toString();
    // With groups 100 and 150, tag 120 lands on 150 and is refused here, so follow goes on to the
    // HotSpot table. A tag text that is not a number is refused through ok.
    bool ok = false;
    if (found.trimmed().toLongLong(&ok) != tag || !ok)
        return false;
    m_targets.group(found);
    return true;
}

bool HotSpots::seekLink(Recordset &links, long tag)
{
    links.Seek(QStringLiteral("="), QVariant::fromValue<qint32>(qint32(tag)));
    if (!links.NoMatch())
        return true;
    // The second key is asked for only after the first lookup has missed; without one the search
    // ends as not found.
    const std::optional<qint32> second = m_targets.secondKey ? m_targets.secondKey(tag) : std::nullopt;
    if (!second)
        return false;
    links.Seek(QStringLiteral("="), QVariant::fromValue<qint32>(*second));
    return !links.NoMatch();
}

void HotSpots::follow(long tag, HyperView &view)
{
    // This test comes before any table is touched. With an empty foreword target the same tag goes
    // on through the ordinary lookups.
    if (m_targets.foreword && tag == kForewordTag) {
        m_targets.foreword();
        return;
    }
    if (tag <= 0)
        return;
    // Groups are tried first, so a group's tag wins over a HotSpot row with the same number.
    if (m_targets.group && followGroup(tag))
        return;

    Recordset &links = openedRecordset(m_db.rsHotSpot);
    if (!seekLink(links, tag)) {
        if (m_targets.notFound)
            m_targets.notFound();
        return;
    }

    // Kept in a member rather than a local so that a running target can read it through
    // savedHotPointer.
    SavedHotPointer = view.MouseHPointer();
    view.setMouseHPointer(Screen::vbHourglass);
    // A target that fails still gives the view its pointer back before the message shows.
    auto restore = qScopeGuard([&] { view.setMouseHPointer(SavedHotPointer); });

    const QVariant tipo = links.Fields(QStringLiteral("Tipo"));
    // A null Tipo becomes an empty text, which matches no letter; like an unknown letter, it runs
    // no target and the pointer is restored.
    const QString kind = tipo.isNull() ? QString() : tipo.toString();
    const QString name = trimBlanks(links.Fields(QStringLiteral("FileName")).toString());
    for (const LinkKind &link : kLinkKinds) {
        if (kind != QLatin1String(link.tipo))
            continue;
        const std::function<void(const QString &)> &target = m_targets.*link.target;
        if (target)
            target(link.argument(name));
        return;
    }
}
