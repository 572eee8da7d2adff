#include "reader/HotSpots.h"

#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Screen.h"
#include "support/ContentDatabase.h"
#include "support/AppSupport.h"

#include <QScopeGuard>

namespace {

// The last four characters of a picture name are its dot and three-letter extension.
constexpr int kExtensionLength = 4;

} // namespace

Recordset &openedRecordset(const std::unique_ptr<Recordset> &rs)
{
    if (!rs)
        throw RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *rs;
}

HotSpots::HotSpots(const ContentConnection &db, HotSpotTargets targets) : m_db(db), m_targets(std::move(targets))
{
}

QString HotSpots::figurePath(const QString &name)
{
    const QString path = PathImg + name;
    if (WindowsPath::isReadableFile(path))
        return path;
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
    const std::optional<qint32> second = m_targets.secondKey ? m_targets.secondKey(tag) : std::nullopt;
    if (!second)
        return false;
    links.Seek(QStringLiteral("="), QVariant::fromValue<qint32>(*second));
    return !links.NoMatch();
}

void HotSpots::follow(long tag, HyperView &view)
{
    if (m_targets.foreword && tag == kForewordTag) {
        m_targets.foreword();
        return;
    }
    if (tag <= 0)
        return;
    if (m_targets.group && followGroup(tag))
        return;

    Recordset &links = openedRecordset(m_db.rsHotSpot);
    if (!seekLink(links, tag)) {
        if (m_targets.notFound)
            m_targets.notFound();
        return;
    }

    SavedHotPointer = view.MouseHPointer();
    view.setMouseHPointer(Screen::vbHourglass);
    // A target that fails still gives the view its pointer back before the message shows.
    auto restore = qScopeGuard([&] { view.setMouseHPointer(SavedHotPointer); });

    const QVariant tipo = links.Fields(QStringLiteral("Tipo"));
    const QString kind = tipo.isNull() ? QString() : tipo.toString();
    const QString name = trimBlanks(links.Fields(QStringLiteral("FileName")).toString());
    const auto call = [](const std::function<void(const QString &)> &target, const QString &argument) {
        if (target)
            target(argument);
    };
    if (kind == QLatin1String("J"))
        call(m_targets.jump, name);
    else if (kind == QLatin1String("T"))
        call(m_targets.chapter, name);
    else if (kind == QLatin1String("B"))
        call(m_targets.biblio, PathBiblio + name);
    else if (kind == QLatin1String("I"))
        call(m_targets.figure, figurePath(name));
    else if (kind == QLatin1String("A") || kind == QLatin1String("F") || kind == QLatin1String("V"))
        call(m_targets.video, name);
    else if (kind == QLatin1String("W"))
        call(m_targets.document, name);
}
