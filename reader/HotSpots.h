#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HyperView;
class Recordset;
struct ContentConnection;

// A recordset of a window's connection; error 91 when the window's load ended before it
// was opened, so a later click shows a message instead of reaching a missing table.
Recordset &openedRecordset(const std::unique_ptr<Recordset> &rs);

// What a window does with each kind of link. An empty target makes that kind of link do
// nothing; an empty foreword or group target also leaves out its test, for windows that
// give the foreword's tag no case of its own or do not look up bibliography groups.
struct HotSpotTargets
{
    std::function<void()> foreword;                      // tag 11118
    std::function<void(const QString &tag)> group;       // a bibliography group, its tag as text
    std::function<void(const QString &name)> jump;       // "J": a pop-up document
    std::function<void(const QString &name)> chapter;    // "T": a chapter in the window itself
    std::function<void(const QString &path)> biblio;     // "B": PathBiblio & name
    std::function<void(const QString &path)> figure;     // "I": the picture, or its language variant
    std::function<void(const QString &name)> video;      // "A", "F", "V": a clip
    std::function<void(const QString &name)> document;   // "W": handed to the desktop

    // A tag without a HotSpot row: the key of one more lookup (none when no key can be
    // made), and what to do when no lookup found a row. Empty: nothing more happens.
    std::function<std::optional<qint32>(long tag)> secondKey;
    std::function<void()> notFound;
};

// What a window that follows links does itself: it shows a chapter and a figure in its own
// way, and says whether the foreword's tag and bibliography groups have tests of their own.
struct HotSpotWindowSteps
{
    bool foreword = false;   // tag 11118 opens the foreword before any lookup
    bool groups = false;     // a bibliography group's tag opens the group
    std::function<void(const QString &name)> chapter;
    std::function<void(const QString &path)> figure;
};

// The targets of the program's windows: the window's own steps for chapters and figures;
// every other kind of link opens its window (foreword, bibliography viewer, pop-up
// document, video) modally, or hands its name to the desktop.
HotSpotTargets windowTargets(HotSpotWindowSteps steps);

// The hot-spot dispatch: finds a clicked tag in the window's content connection and calls
// the window's target for it. It owns no window and opens none itself.
class HotSpots
{
public:
    static constexpr long kForewordTag = 11118;

    HotSpots(const ContentConnection &db, HotSpotTargets targets);

    // Follows the hot spot of a click in the view; the view's hot-spot pointer is the
    // hourglass while a link row's target runs.
    void follow(long tag, HyperView &view);

    // PathImg & name, or its language variant (the letter before the extension) when no
    // file answers to it.
    static QString figurePath(const QString &name);

    // The view's hot-spot pointer as it was before the link being followed turned it to
    // the hourglass; for a target that gives it back before opening its window.
    int savedHotPointer() const { return SavedHotPointer; }

private:
    bool followGroup(long tag);
    bool seekLink(Recordset &links, long tag);

    const ContentConnection &m_db;
    HotSpotTargets m_targets;
    int SavedHotPointer = 0;
};
