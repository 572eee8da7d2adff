/*
 * Reads RTF's two ways of numbering paragraphs and produces their label text. List tables and
 * overrides arrive as words, bytes and characters and fill lists and instances; a paragraph's own
 * older numbering gathers in m_reading and is filed by finishLegacy, which returns the index that
 * nextLabel takes. nextLabel picks the list or the older definition, advances its counters and
 * builds the label, so it has to be called in paragraph order. While reading, words choose the
 * field that later text goes into, so their order matters too.
 */
#include "RtfLists.h"

#include "RtfNotes.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBulletFormat = 23;
constexpr int kNoNumberFormat = 255;

QString ordinal(int n)
{
    // 11 to 13 take "th" despite their last digit: 112 gives 112th, but 122 gives 122nd.
    const int tens = n % 100, ones = n % 10;
    const char *suffix = (tens >= 11 && tens <= 13) ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return QString::number(n) + QLatin1StringView(suffix);
}

// A number in a \levelnfc style; styles without a rendering here are shown in digits.
QString formatNumber(int n, int format)
{
    switch (format) {
    case 1: return RtfNotes::format(n, RtfNotes::UpperRoman);
    case 2: return RtfNotes::format(n, RtfNotes::LowerRoman);
    case 3: return RtfNotes::format(n, RtfNotes::UpperAlpha);
    case 4: return RtfNotes::format(n, RtfNotes::LowerAlpha);
    case 5: return ordinal(n);
    case 22: return n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
    case kNoNumberFormat: return {};
    default: return QString::number(n);
    }
}

QString follower(int follow)
{
    // 1 is a space and 2 is nothing; other values, 0 included, give a tab.
    return follow == 1 ? QStringLiteral(" ") : follow == 2 ? QString() : QStringLiteral("\t");
}

} // namespace

bool RtfLists::Legacy::operator==(const Legacy &o) const
{
    // With both end iterators equal compares the lengths too, so a text is not matched by its own
    // beginning.
    auto same = [](const std::vector<Unit> &a, const std::vector<Unit> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](Unit x, Unit y) { return x.value == y.value && x.raw == y.raw; });
    };
    return level == o.level && bullet == o.bullet && noNumber == o.noNumber && format == o.format
        && startAt == o.startAt && font == o.font && same(before, o.before) && same(after, o.after);
}

RtfLists::Level *RtfLists::currentLevel()
{
    if (m_inOverride) {
        if (m_instances.empty() || m_instances.back().overrides.empty())
            return nullptr;
        return &m_instances.back().overrides.back().level;
    }
    if (m_lists.empty() || m_lists.back().levels.empty())
        return nullptr;
    return &m_lists.back().levels.back();
}

const RtfWordTable<RtfLists::TableWord> &RtfLists::tableWords()
{
    using W = TableWord;
    static const RtfWordTable<TableWord> words = {
        {"list", W::List}, {"listoverride", W::Override}, {"listlevel", W::Level}, {"listid", W::ListId},
        {"ls", W::Instance}, {"lfolevel", W::OverrideLevel}, {"listoverridestartat", W::OverrideStart},
        {"listsimple", W::Simple}, {"listname", W::Name}, {"leveltext", W::LevelText},
        {"levelnumbers", W::LevelNumbers}, {"levelnfc", W::Format}, {"levelnfcn", W::Format},
        {"levelstartat", W::StartAt}, {"levelfollow", W::Follow}, {"levellegal", W::Legal},
        {"levelnorestart", W::NoRestart}, {"f", W::Font},
    };
    return words;
}

void RtfLists::tableWord(QByteArrayView word, bool hasParam, int param)
{
    const TableWord *w = tableWords().find(word);
    if (!w)
        return;
    const bool on = !hasParam || param != 0;
    // At most one of the two pointers is set. \listid occurs in both tables: in a list it is the
    // list's own id, in an override it refers to a list.
    Instance *instance = m_inOverride && !m_instances.empty() ? &m_instances.back() : nullptr;
    List *list = !m_inOverride && !m_lists.empty() ? &m_lists.back() : nullptr;
    switch (*w) {
    case TableWord::List:
        m_inOverride = false;
        if (int(m_lists.size()) < kMaxLists)
            m_lists.emplace_back();
        return;
    case TableWord::Override:
        m_inOverride = true;
        if (int(m_instances.size()) < kMaxLists)
            m_instances.emplace_back();
        return;
    case TableWord::Level:
        // Text that follows must not run on into the field of the level before.
        m_field = Field::None;
        if (m_inOverride) {
            if (!m_instances.empty() && !m_instances.back().overrides.empty()) {
                Override &o = m_instances.back().overrides.back();
                // A level inside an override replaces the list's whole level, and the flag makes
                // levelOf prefer it. Without the flag the override can still change the start
                // number.
                o.level = Level();
                o.format = true;
            }
        } else if (!m_lists.empty() && m_lists.back().levels.size() < kLevels) {
            m_lists.back().levels.emplace_back();
        }
        return;
    case TableWord::ListId:
        if (instance) {
            instance->listId = param;
        } else if (list) {
            list->id = param;
            // The map holds an index, not a pointer, as m_lists may move its elements when it
            // grows. The first list with an id keeps it, and a later duplicate is not found.
            m_listIndex.try_emplace(param, m_lists.size() - 1);
        }
        return;
    case TableWord::Instance:
        if (instance) {
            instance->number = param;
            m_instanceIndex.try_emplace(param, m_instances.size() - 1);
        }
        return;
    case TableWord::OverrideLevel:
        if (instance && instance->overrides.size() < kLevels)
            instance->overrides.emplace_back();
        return;
    case TableWord::OverrideStart:
        if (instance && !instance->overrides.empty())
            instance->overrides.back().start = true;
        return;
    case TableWord::Simple:
        if (list)
            list->simple = on;
        return;
    case TableWord::Name:
        m_field = Field::None;
        return;
    default:
        break;
    }
    Level *level = currentLevel();
    if (!level)
        return;
    switch (*w) {
    case TableWord::LevelText:
        m_field = Field::LevelText;
        level->text.clear();
        break;
    case TableWord::LevelNumbers:
        m_field = Field::LevelNumbers;
        level->numbers.clear();
        break;
    case TableWord::Format: level->format = param; break;
    case TableWord::StartAt: level->startAt = param; break;
    case TableWord::Follow: level->follow = param; break;
    case TableWord::Legal: level->legal = on; break;
    case TableWord::NoRestart: level->noRestart = on; break;
    case TableWord::Font: level->font = param; break;
    default: break;
    }
}

void RtfLists::tableText(QByteArrayView bytes)
{
    Level *level = currentLevel();
    if (!level)
        return;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (m_field == Field::LevelNumbers) {
            // Each byte is a position in the level text. Position 0 holds the length, so a 0 is
            // not stored.
            if (b == ';')
                m_field = Field::None;
            else if (b > 0 && level->numbers.size() < kLevels)
                level->numbers.push_back(b);
        } else if (m_field == Field::LevelText) {
            // The first character is the text's length: a ';' within that length is text.
            const bool complete = !level->text.empty() && level->text.size() > level->text.front().value;
            // With the bytes 2, 0, '.' and ';' the length is 2, so the text is complete at three
            // units and the semicolon ends it.
            if (b == ';' && complete)
                m_field = Field::None;
            else if (level->text.size() < 64)
                level->text.push_back({b, true});
        }
    }
}

void RtfLists::tableChar(char16_t c)
{
    Level *level = currentLevel();
    if (level && m_field == Field::LevelText && level->text.size() < 64)
        level->text.push_back({c, false});
}

const RtfWordTable<RtfLists::LegacyWord> &RtfLists::legacyWords()
{
    using W = LegacyWord;
    static const RtfWordTable<LegacyWord> words = {
        {"pnlvlblt", W::Bullet}, {"pnlvlbody", W::Body}, {"pnlvlcont", W::NoNumber}, {"pnlvl", W::Level},
        {"pndec", W::Decimal}, {"pnucrm", W::UpperRoman}, {"pnlcrm", W::LowerRoman}, {"pnucltr", W::UpperLetter},
        {"pnlcltr", W::LowerLetter}, {"pnord", W::Ordinal}, {"pnstart", W::StartAt}, {"pnf", W::Font},
        {"pntxtb", W::TextBefore}, {"pntxta", W::TextAfter},
    };
    return words;
}

void RtfLists::legacyWord(QByteArrayView word, bool hasParam, int param)
{
    const LegacyWord *w = legacyWords().find(word);
    if (!w)
        return;
    Legacy &n = m_reading;
    switch (*w) {
    case LegacyWord::Bullet: n.bullet = true; break;
    case LegacyWord::Body: n.level = 0; break;
    case LegacyWord::NoNumber: n.noNumber = true; break;
    // Levels count from 1 in the file and from 0 here; the clamp keeps them valid as an index into
    // the counters.
    case LegacyWord::Level: n.level = std::clamp(param - 1, 0, kLevels - 1); break;
    // These are the numbers that formatNumber takes, so both kinds of numbering share it.
    case LegacyWord::Decimal: n.format = 0; break;
    case LegacyWord::UpperRoman: n.format = 1; break;
    case LegacyWord::LowerRoman: n.format = 2; break;
    case LegacyWord::UpperLetter: n.format = 3; break;
    case LegacyWord::LowerLetter: n.format = 4; break;
    case LegacyWord::Ordinal: n.format = 5; break;
    case LegacyWord::StartAt: n.startAt = hasParam ? param : 1; break;
    case LegacyWord::Font: n.font = param; break;
    case LegacyWord::TextBefore:
        m_field = Field::Before;
        n.before.clear();
        break;
    case LegacyWord::TextAfter:
        m_field = Field::After;
        n.after.clear();
        break;
    }
}

void RtfLists::legacyText(QByteArrayView bytes)
{
    if (m_field != Field::Before && m_field != Field::After)
        return;
    std::vector<Unit> &text = m_field == Field::Before ? m_reading.before : m_reading.after;
    for (char ch : bytes)
        if (text.size() < 64)
            text.push_back({static_cast<unsigned char>(ch), true});
}

void RtfLists::legacyChar(char16_t c)
{
    if (m_field != Field::Before && m_field != Field::After)
        return;
    std::vector<Unit> &text = m_field == Field::Before ? m_reading.before : m_reading.after;
    if (text.size() < 64)
        text.push_back({c, false});
}

int RtfLists::finishLegacy()
{
    m_field = Field::None;
    const Legacy read = std::exchange(m_reading, Legacy());
    // Paragraphs that repeat the same definition in a row share one entry. Index 0 is left out, as
    // it means no numbering.
    if (m_legacy.size() > 1 && m_legacy.back() == read)
        return int(m_legacy.size()) - 1;
    // When the table is full the new definition is given up, and the paragraph has no numbering of
    // this kind.
    if (int(m_legacy.size()) >= kMaxLegacyNumberings)
        return 0;
    m_legacy.push_back(read);
    return int(m_legacy.size()) - 1;
}

const RtfLists::List *RtfLists::list(int id) const
{
    auto found = m_listIndex.find(id);
    return found == m_listIndex.end() ? nullptr : &m_lists[found->second];
}

const RtfLists::Level &RtfLists::levelOf(const Instance &instance, const List &list, int level) const
{
    if (size_t(level) < instance.overrides.size() && instance.overrides[level].format)
        return instance.overrides[level].level;
    // A level deeper than the list has uses the last one. The list must not be empty, or size() -
    // 1 would wrap around; nextLabel checks this.
    return list.levels[std::min<size_t>(level, list.levels.size() - 1)];
}

int RtfLists::startOf(const Instance &instance, const List &list, int level) const
{
    // The start number can be overridden alone, with the format still coming from the list.
    if (size_t(level) < instance.overrides.size() && instance.overrides[level].start)
        return instance.overrides[level].level.startAt;
    return levelOf(instance, list, level).startAt;
}

QString RtfLists::decoded(const std::vector<Unit> &units, size_t from, size_t to, int font) const
{
    QString out;
    QByteArray bytes;
    for (size_t i = from; i < std::min(to, units.size()); ++i) {
        // Bytes are gathered and decoded together, as a multi-byte character can span several
        // units. A Unicode unit flushes them first, which keeps the order.
        if (units[i].raw) {
            bytes.append(char(units[i].value));
            continue;
        }
        if (!bytes.isEmpty())
            m_decode(font, bytes, out), bytes.clear();
        out.append(QChar(units[i].value));
    }
    if (!bytes.isEmpty())
        m_decode(font, bytes, out);
    return out;
}

// A bullet is one sign: the level's own character when it gives one, else the common bullet.
QString RtfLists::bulletOf(const QString &text)
{
    const QString sign = text.trimmed();
    if (sign.size() == 1 && sign[0].isPrint())
        return sign;
    if (sign.size() == 2 && sign[0].isHighSurrogate())
        return sign;
    return QStringLiteral("\u2022");
}

QString RtfLists::listLabel(Instance &instance, int level)
{
    // list() must not return null here; nextLabel has looked up the same id before the call.
    const List &l = *list(instance.listId);
    level = l.simple ? 0 : std::min<int>(level, int(l.levels.size()) - 1);
    const Level &def = levelOf(instance, l, level);
    // The first use takes the start number and each later one adds 1: a start of 3 gives 3, 4, 5.
    instance.counter[level] = instance.started[level] ? instance.counter[level] + 1 : startOf(instance, l, level);
    instance.started[level] = true;
    // A new number restarts the deeper levels: after 1.2, a new 2 makes the next sub-item 2.1. A
    // level marked noRestart counts on.
    for (int k = level + 1; k < kLevels; ++k)
        if (size_t(k) >= l.levels.size() || !levelOf(instance, l, k).noRestart)
            instance.started[k] = false;

    // Unit 0 is the length, so the text lies from 1 up to that length, or up to the last unit if
    // fewer were read.
    const size_t length = def.text.empty() ? 0 : def.text.front().value;
    const size_t end = std::min(def.text.size(), length + 1);
    if (def.format == kBulletFormat) {
        // If the first number position lies in the text, the unit there is a level index and not a
        // sign, so the common bullet is used.
        const bool placeholder = !def.numbers.empty() && size_t(def.numbers.front()) < end;
        return (placeholder ? QStringLiteral("\u2022") : bulletOf(decoded(def.text, 1, end, def.font)))
            + follower(def.follow);
    }
    QString label;
    size_t runStart = 1;
    // A unit whose position is in numbers holds a level index and stands for that level's number;
    // the runs between are plain text. Units 3, 0, '.', 1 with numbers 1 and 3 and counters 2 and
    // 5 give "2.5".
    for (size_t i = 1; i < end; ++i) {
        if (std::find(def.numbers.begin(), def.numbers.end(), int(i)) == def.numbers.end())
            continue;
        label += decoded(def.text, runStart, i, def.font);
        runStart = i + 1;
        const int k = def.text[i].value;
        // The index comes from the file and may name a level the list does not have; its place
        // stays empty.
        if (k >= kLevels || size_t(k) >= l.levels.size())
            continue;
        // A level not used yet shows the number it would start with, without being started.
        const int number = instance.started[k] ? instance.counter[k] : startOf(instance, l, k);
        // Legal numbering shows the other levels in digits: below a Roman II the label reads 2.1,
        // not II.1.
        const int format = def.legal && k != level ? 0 : levelOf(instance, l, k).format;
        label += format == kBulletFormat ? QString() : formatNumber(number, format);
    }
    label += decoded(def.text, runStart, end, def.font);
    return label + follower(def.follow);
}

QString RtfLists::legacyLabel(const Legacy &n)
{
    // The label is empty and the counters stay as they are, so an unnumbered paragraph between 2
    // and 3 does not disturb the count.
    if (n.noNumber)
        return {};
    if (n.bullet)
        return bulletOf(decoded(n.before, 0, n.before.size(), n.font)) + u'\t';
    // When the paragraph before was not numbered this way, each level begins again at its start
    // number.
    if (!m_legacyRunning)
        m_legacyStarted.fill(false);
    m_legacyCounter[n.level] = m_legacyStarted[n.level] ? m_legacyCounter[n.level] + 1 : n.startAt;
    m_legacyStarted[n.level] = true;
    for (int k = n.level + 1; k < kLevels; ++k)
        m_legacyStarted[k] = false;
    return decoded(n.before, 0, n.before.size(), n.font) + formatNumber(m_legacyCounter[n.level], n.format)
        + decoded(n.after, 0, n.after.size(), n.font) + u'\t';
}

std::optional<QString> RtfLists::nextLabel(int instance, int level, int legacy)
{
    if (instance > 0) {
        auto found = m_instanceIndex.find(instance);
        // An unknown instance or a list without levels does not end the search: the older
        // numbering gets its turn.
        if (found != m_instanceIndex.end()) {
            Instance &i = m_instances[found->second];
            const List *l = list(i.listId);
            if (l && !l->levels.empty()) {
                m_legacyRunning = false;
                return listLabel(i, std::clamp(level, 0, kLevels - 1));
            }
        }
    }
    if (legacy > 0 && size_t(legacy) < m_legacy.size()) {
        QString label = legacyLabel(m_legacy[legacy]);
        // This is set after the call because legacyLabel reads it to learn about the paragraph
        // before.
        m_legacyRunning = true;
        return label;
    }
    m_legacyRunning = false;
    // No label at all, which differs from the empty string of an unnumbered paragraph.
    return std::nullopt;
}
